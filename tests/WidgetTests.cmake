# SPDX-License-Identifier: MIT
# sorvani_add_widget_test(NAME SOURCES file...
#                         [PLATFORMS plain|scaled|qt6ct|x11...]
#                         [PLAIN_CASES case...] [SCALED_CASES case...]
#                         [QT6CT_CASES case...] [X11_CASES case...]
#                         [OWN_MAIN])
#
# Builds the QTest program NAME from SOURCES against the window's library and
# tests/support, and runs it once on each platform named (plain when none is):
#   plain   Qt's offscreen platform: the test NAME
#   scaled  the same at twice the density (QT_SCALE_FACTOR=2), where pictures
#           must stay sharp and the geometry must not change: NAME_scaled
#   qt6ct   under qt6ct, a platform theme that sets its own font a moment
#           after start-up and puts a proxy of its own round the desktop
#           style; its settings (a larger DejaVu Sans, Fusion) are in
#           tests/qt6ct: NAME_qt6ct
#   x11     on an X server of its own (scripts/with-xvfb.sh), for what the
#           offscreen platform lacks, such as the selection the middle
#           button pastes: NAME_x11
# A platform's CASES, where given, are the only test functions run there.
# The program's main() is the shared one of tests/support/WidgetTestMain.h,
# which runs every class that a source registers, unless OWN_MAIN says that
# the sources bring their own.
function(sorvani_add_widget_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_MAIN" ""
                          "SOURCES;PLATFORMS;PLAIN_CASES;SCALED_CASES;QT6CT_CASES;X11_CASES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE sorvani_test_support)
    if(NOT arg_OWN_MAIN)
        target_link_libraries(${name} PRIVATE sorvani_widget_test_main)
    endif()
    if(NOT arg_PLATFORMS)
        set(arg_PLATFORMS plain)
    endif()
    set(offscreen QT_QPA_PLATFORM=offscreen)
    foreach(platform IN LISTS arg_PLATFORMS)
        string(TOUPPER ${platform} upper)
        set(cases ${arg_${upper}_CASES})
        set(command $<TARGET_FILE:${name}> ${cases})
        if(platform STREQUAL plain)
            set(test ${name})
            set(environment ${offscreen})
        elseif(platform STREQUAL scaled)
            set(test ${name}_scaled)
            set(environment ${offscreen} QT_SCALE_FACTOR=2)
        elseif(platform STREQUAL qt6ct)
            set(test ${name}_qt6ct)
            set(environment ${offscreen} QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=${PROJECT_SOURCE_DIR}/tests/qt6ct)
        elseif(platform STREQUAL x11)
            set(test ${name}_x11)
            set(environment QT_QPA_PLATFORM=xcb)
            list(PREPEND command ${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh --)
        else()
            message(FATAL_ERROR "sorvani_add_widget_test(${name}): no platform '${platform}'")
        endif()
        add_test(NAME ${test} COMMAND ${command})
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
endfunction()

# sorvani_add_program_test(NAME SCRIPT [ARG...] [TIMEOUT seconds] [SERIAL])
#
# Runs the shell test SCRIPT with ARGs, skipped when it exits with 77
# (something it needs is missing); SERIAL where it must have the machine's
# input or screen to itself.
function(sorvani_add_program_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 arg "SERIAL" "TIMEOUT" "")
    add_test(NAME ${name} COMMAND ${script} ${arg_UNPARSED_ARGUMENTS})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${arg_TIMEOUT})
    if(arg_SERIAL)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()
