# Runs a copy of a test program from another directory, with the palette beside it.
# Usage: cmake -DPROGRAM=exe -DPALETTE=file -DDIR=dir [-DEMULATOR=list] [-DARGS=list]
#              -P run_from_directory.cmake
foreach(variable PROGRAM PALETTE DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_from_directory.cmake: ${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(COPY ${PROGRAM} ${PALETTE} DESTINATION ${DIR})
cmake_path(GET PROGRAM FILENAME name)
execute_process(COMMAND ${EMULATOR} ${DIR}/${name} ${ARGS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} failed in ${DIR} (${result})")
endif()
