#!/bin/sh
# Builds everything and runs every test (a throwaway PostgreSQL server is started for the tests that need one).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
# The benchmarks are compiled (not run) so that a change of an interface they use is caught here.
cmake -S . -B build -DNEMOSA_BUILD_BENCH=ON >/dev/null
cmake --build build
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; chmod 700 "$XDG_RUNTIME_DIR"
if [ -x scripts/with-postgres.sh ]; then
  exec ./scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j2
fi
exec ctest --test-dir build --output-on-failure -j2
