# A header-only library of this machine, for the target given. A cross compiler must not see this
# machine's /usr/include, whose C library headers would shadow the target's, so it gets a
# directory holding a link to the library's own folder alone. Emscripten's toolchain searches no
# system folder, hence the one where Debian puts them.
function(velloran_use_host_headers target folder probe)
    find_path(VELLORAN_HOST_${folder} ${folder}/${probe} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
              REQUIRED)
    if(CMAKE_CROSSCOMPILING)
        set(only ${CMAKE_BINARY_DIR}/host-headers)
        file(MAKE_DIRECTORY ${only})
        file(CREATE_LINK ${VELLORAN_HOST_${folder}}/${folder} ${only}/${folder} SYMBOLIC)
        target_include_directories(${target} SYSTEM PUBLIC ${only})
    else()
        target_include_directories(${target} SYSTEM PUBLIC ${VELLORAN_HOST_${folder}})
    endif()
endfunction()
