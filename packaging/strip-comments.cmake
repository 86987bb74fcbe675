# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS),
# after its own strip: removes the sections that only name the compiler
# (.comment, .note), as Debian's own packages do. They are useless at run
# time, and lintian reports them.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_SORVANI_STRIP} --remove-section=.comment --remove-section=.note ${program}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CPACK_SORVANI_STRIP} could not strip ${program}")
    endif()
endforeach()
