#!/bin/sh
# Builds and starts the desktop program on the embedded SQLite database.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "no display: starting under xvfb-run" >&2
  exec xvfb-run -a ./build/bin/nemosa3 "$@"
fi
exec ./build/bin/nemosa3 "$@"
