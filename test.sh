#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exit status is
# non-zero when anything fails.
#   ./test.sh            normal build (warnings as errors) + ThreadSanitizer run of the link tests
#   ./test.sh --quick    skip the ThreadSanitizer build
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
karaoke_install_deps

quick=0
[ "${1:-}" = "--quick" ] && quick=1
jobs=${JOBS:-$(nproc)}  # JOBS=n limits parallel builds and tests

scripts/check-includes.sh  # the layers include downward only (README, Layout)

cmake -S . -B build -G Ninja -DKARAOKE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

if [ "$quick" -eq 0 ]; then
  # The device link shares flags and buffers between three threads: run its
  # tests and the simulator's once more under ThreadSanitizer.
  cmake -S . -B build-tsan -G Ninja -DKARAOKE_TSAN=ON -DKARAOKE_UI=OFF -DKARAOKE_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build-tsan -j "$jobs"
  (cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
     ctest --output-on-failure -j "$jobs" -L "link|sim" --timeout 300 --no-tests=ignore)
fi
