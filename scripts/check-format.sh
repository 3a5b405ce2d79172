#!/bin/sh
# Lists the C++ sources that differ from the style of .clang-format; exits 1 when there is any.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
differ=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: \(warning\|error\): .*/\1/p' | sort -u)
if [ -n "$differ" ]; then
  echo "$differ"
  echo "check-format: $(echo "$differ" | wc -l) file(s) differ from .clang-format; run scripts/format.sh" >&2
  exit 1
fi
