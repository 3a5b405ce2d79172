#!/bin/sh
# Builds everything and runs every test (a throwaway PostgreSQL server is started for the tests that need one).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; chmod 700 "$XDG_RUNTIME_DIR"
if [ -x scripts/with-postgres.sh ]; then
  exec ./scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j2
fi
exec ctest --test-dir build --output-on-failure -j2
