#!/bin/sh
# The whole check, as CI runs it:
#  1. the sources follow .clang-format;
#  2. everything (benchmarks included, compiled but not run) builds with warnings as errors (-Wshadow
#     -Wnon-virtual-dtor -Wpedantic besides -Wall -Wextra) and with AddressSanitizer and
#     UndefinedBehaviorSanitizer, into ./build-sanitize;
#  3. every test passes there, PostgreSQL included (a throwaway server is started; a missing one fails
#     the run); a memory error or undefined behaviour stops the test at once.
# NEMOSA_SANITIZE=OFF builds and tests a plain build in ./build instead (quicker to build, the one the
# desktop program runs from); NEMOSA_WERROR=OFF lets warnings pass.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-format.sh

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; chmod 700 "$XDG_RUNTIME_DIR"
# The PostgreSQL tests fail instead of skipping when no server could be started.
export NEMOSA_REQUIRE_PG=1

sanitize=${NEMOSA_SANITIZE:-ON}
dir=build
if [ "$sanitize" = ON ]; then
  dir=build-sanitize
  # Leak detection waits for a suppression list of the Qt and driver leaks (scripts/lsan.supp). Set
  # before the build: the build runs the test binaries (to list their tests) and the template-database
  # tool.
  ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=${NEMOSA_DETECT_LEAKS:-0}"
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEMOSA_WERROR="${NEMOSA_WERROR:-ON}" \
  -DNEMOSA_SANITIZE="$sanitize" -DNEMOSA_BUILD_BENCH=ON >/dev/null
cmake --build "$dir"
./scripts/with-postgres.sh ctest --test-dir "$dir" --output-on-failure -j2
