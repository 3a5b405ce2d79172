#!/bin/sh
# Formats every C++ source of the tree in place with the style of .clang-format.
set -eu
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
