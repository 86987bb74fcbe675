# SPDX-License-Identifier: MIT
# The warning flags every target of this project is built with; included by
# the top-level file before any folder, so no folder repeats them.
add_compile_options("$<$<CXX_COMPILER_ID:GNU,Clang>:-Wall;-Wextra;-Wpedantic>")
