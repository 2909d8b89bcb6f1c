#!/usr/bin/env bash
# Every C++ source of the repository follows .clang-format.
set -eu
cd "$1"
command -v clang-format > /dev/null || { echo "clang-format missing"; exit 77; }
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "format: every source follows .clang-format"
