#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the project's clang-format style.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' 2>/dev/null | grep -v '^cmake/empty.cpp$' || true)
((${#files[@]})) || exit 0
clang-format --dry-run -Werror "${files[@]}"
