# SPDX-License-Identifier: MIT
# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS),
# after its own strip: removes from every program the sections that only name
# the compiler (.comment, .note), as Debian's own packages do. They are
# useless at run time, and lintian reports them.
file(GLOB_RECURSE staged_files ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(file IN LISTS staged_files)
    file(READ ${file} magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46") # not ELF
        continue()
    endif()
    execute_process(COMMAND ${CPACK_SORVANI_STRIP} --remove-section=.comment --remove-section=.note ${file}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CPACK_SORVANI_STRIP} could not strip ${file}")
    endif()
endforeach()
