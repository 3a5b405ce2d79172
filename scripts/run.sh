#!/bin/sh
# Builds and starts the desktop program on the embedded SQLite database.
# A fresh machine gets its my1.ini (scrambled loopback addresses, the SQLite connection under the
# data root) next to the program first; an existing one is kept.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
./build/bin/nemosa3-cli install-config --program-folder ./build/bin \
  --data-root "${NEMOSA_DATA_ROOT:-$HOME/노무관리}" >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "no display: starting under xvfb-run" >&2
  exec xvfb-run -a ./build/bin/nemosa3 "$@"
fi
exec ./build/bin/nemosa3 "$@"
