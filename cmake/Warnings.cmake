# SPDX-License-Identifier: MIT
# The warning flags every target of this project is built with: each target
# links sorvani_warnings privately, so no folder repeats the list.
add_library(sorvani_warnings INTERFACE)
target_compile_options(sorvani_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic>)
