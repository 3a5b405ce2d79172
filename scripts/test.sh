#!/bin/sh
# The whole check, as CI runs it:
#  1. the sources follow .clang-format;
#  2. everything (benchmarks included, compiled but not run) builds, and every test passes, PostgreSQL
#     included (a throwaway server is started; a missing one fails the run);
#  3. with NEMOSA_SANITIZE_RUN=1, everything is built once more with AddressSanitizer and
#     UndefinedBehaviorSanitizer in build-sanitize and the tests run there too (not yet on by default:
#     the whole suite has not yet been seen passing under the sanitizers).
# NEMOSA_WERROR=ON builds step 2 with warnings as errors (-Wshadow -Wnon-virtual-dtor -Wpedantic besides
# -Wall -Wextra).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-format.sh

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; chmod 700 "$XDG_RUNTIME_DIR"
# The PostgreSQL tests fail instead of skipping when no server could be started.
export NEMOSA_REQUIRE_PG=1

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEMOSA_WERROR="${NEMOSA_WERROR:-OFF}" \
  -DNEMOSA_BUILD_BENCH=ON >/dev/null
cmake --build build
./scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j2

if [ "${NEMOSA_SANITIZE_RUN:-0}" = 1 ]; then
  # Leak detection waits for a suppression list of the Qt and driver leaks (scripts/lsan.supp); memory
  # errors and undefined behaviour stop the program at once. Set before the build: the build runs the
  # test binaries (to list their tests) and the template-database tool.
  ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=${NEMOSA_DETECT_LEAKS:-0}"
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEMOSA_SANITIZE=ON >/dev/null
  cmake --build build-sanitize
  ./scripts/with-postgres.sh ctest --test-dir build-sanitize --output-on-failure -j2
fi
