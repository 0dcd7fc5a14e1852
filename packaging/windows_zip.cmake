# velloran-cli for Windows as one zip: the program, statically linked so that it needs no
# compiler's DLLs, stripped, with its palette beside it, the README and the licence, in one
# folder. `cmake --build --preset windows --target windows_zip` makes it.
set(name velloran-cli-${PROJECT_VERSION}-windows-x64)
set(stage ${CMAKE_BINARY_DIR}/windows-zip)
set(zip ${CMAKE_BINARY_DIR}/${name}.zip)
file(MAKE_DIRECTORY ${stage})
add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/${name}
    COMMAND ${CMAKE_STRIP} -o ${stage}/${name}/velloran-cli.exe $<TARGET_FILE:velloran-cli>
    COMMAND ${CMAKE_COMMAND} -E copy ${VELLORAN_PALETTE_FILE} ${PROJECT_SOURCE_DIR}/README.md
            ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/${name}
    # Fixed times, so that the same sources make the same zip.
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "--mtime=2026-01-01 00:00:00 UTC" -- ${name}
    WORKING_DIRECTORY ${stage}
    DEPENDS velloran-cli ${VELLORAN_PALETTE_FILE} ${PROJECT_SOURCE_DIR}/README.md
            ${PROJECT_SOURCE_DIR}/LICENSE
    VERBATIM)
add_custom_target(windows_zip DEPENDS ${zip})
