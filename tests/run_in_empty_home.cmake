# Runs PROGRAM with a new, empty home and fails if anything was written there:
# the program keeps no settings or files of its own. Caches of the platform's
# font and graphics libraries go to a separate folder that is not checked.
cmake_path(GET PROGRAM FILENAME name)
set(root "${WORK_DIR}/${name}.home")
set(home "${root}/home")
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${home}" "${root}/cache" "${root}/runtime")
file(CHMOD "${root}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
        HOME=${home} XDG_CONFIG_HOME=${home}/.config XDG_DATA_HOME=${home}/.local/share
        XDG_STATE_HOME=${home}/.local/state XDG_CACHE_HOME=${root}/cache
        XDG_RUNTIME_DIR=${root}/runtime QT_QPA_PLATFORM=offscreen
        ${PROGRAM}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} failed: ${result}")
endif()

file(GLOB_RECURSE written LIST_DIRECTORIES true "${home}/*" "${home}/.*")
if(written)
    message(FATAL_ERROR "${name} wrote into its home folder: ${written}")
endif()
file(REMOVE_RECURSE "${root}")
