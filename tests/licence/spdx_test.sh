#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file tracked by git names its licence in its first line (the
# second after a "#!" line or an XML declaration), so that a file copied out
# of the repository still says under which terms: the MIT licence of LICENSE.
# Sources are C++ (.h, .cpp, .h.in), CMake, shell, Python, Qt Designer forms
# and resource files, and any other file that starts with "#!".
# Usage: spdx_test.sh SOURCE_DIR. Exit 77 ("skipped") outside a git checkout.
set -euo pipefail
source_dir=$1

if ! files=$(git -C "$source_dir" ls-files 2>/dev/null) || [ -z "$files" ]; then
    echo "skipped: $source_dir is not a git checkout, so there is no list of tracked files"
    exit 77
fi
[ -f "$source_dir/LICENSE" ] || { echo "FAIL: there is no LICENSE file" >&2; exit 1; }

is_source() { # PATH
    case "$1" in
        *.h | *.cpp | *.h.in | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | *.ui | *.qrc) return 0 ;;
    esac
    [ "$(head -c 2 "$source_dir/$1" | tr -d '\0')" = '#!' ]
}

tag='SPDX-License-Identifier: MIT([^A-Za-z0-9.+-]|$)'
untagged=()
checked=0
while IFS= read -r path; do
    [ -f "$source_dir/$path" ] || continue # deleted but not yet committed
    is_source "$path" || continue
    checked=$((checked + 1))
    first=$(head -n 1 "$source_dir/$path")
    case "$first" in
        '#!'* | '<?xml'*) lines=$(head -n 2 "$source_dir/$path") ;;
        *) lines=$first ;;
    esac
    grep -qE "$tag" <<<"$lines" || untagged+=("$path")
done <<<"$files"

if [ ${#untagged[@]} -gt 0 ]; then
    echo "FAIL: ${#untagged[@]} of $checked source files lack 'SPDX-License-Identifier: MIT' in their first line:" >&2
    printf '  %s\n' "${untagged[@]}" >&2
    exit 1
fi
echo "spdx: all $checked source files carry the MIT tag"
