# SPDX-License-Identifier: MIT
# Builds that look for memory errors, undefined behaviour and leaks.
#
#   -DSORVANI_SANITIZE=ON  every target with AddressSanitizer (LeakSanitizer
#                          included) and UndefinedBehaviorSanitizer; run the
#                          tests with tests/sanitizers/run.sh
#   -DSORVANI_FUZZ=ON      the same, plus the libFuzzer coverage that the
#                          targets in fuzz/ need; clang only
#
# Included by the top-level CMakeLists.txt before any target is defined, so
# that the libraries under test are instrumented too.

option(SORVANI_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer" OFF)
option(SORVANI_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(SORVANI_SANITIZE OR SORVANI_FUZZ)
    # Every report is a failure: stop at the first instead of logging and going on.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(SORVANI_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "SORVANI_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
