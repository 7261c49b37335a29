#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exit status is
# non-zero when anything fails.
#   ./test.sh            normal build (warnings as errors) and every test, then
#                        the link and simulator tests under ThreadSanitizer, the
#                        whole suite under AddressSanitizer + UndefinedBehavior-
#                        Sanitizer (clang), and every fuzz target of that
#                        build for its short run
#   ./test.sh --quick    the normal build and tests only
# Either ends with every skipped test and its reason.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
karaoke_install_deps test  # the tool's packages and the tests'

quick=0
[ "${1:-}" = "--quick" ] && quick=1
jobs=${JOBS:-$(nproc)}  # JOBS=n limits parallel builds and tests
started=$SECONDS

# The build folders whose ctest ran. ctest lists a skipped test without its
# reason: at the end, every skipped test is printed with the message it gave
# (GoogleTest's "Skipped" line and what follows, up to "[  SKIPPED ]"), read
# from the ctest log of each of those folders.
ctest_builds=()
print_skipped() {
  local build skipped=""
  for build in "${ctest_builds[@]}"; do
    [ -f "$build/Testing/Temporary/LastTest.log" ] || continue
    skipped+=$(awk -v build="$build" '
      /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); skip = 0 }
      /: Skipped$/ { skip = 1; why = ""; next }
      skip && /^\[  SKIPPED \]/ { printf "  %s (%s): %s\n", name, build, why; skip = 0; next }
      skip { why = why (why == "" ? "" : " ") $0 }
    ' "$build/Testing/Temporary/LastTest.log")$'\n'
  done
  [ -z "${skipped//$'\n'/}" ] && return
  echo "Skipped tests and why:"
  printf '%s' "$skipped" | grep -v '^$'
}
# The run's own exit status stays test.sh's.
trap 'status=$?; print_skipped || true; echo "test.sh: $((SECONDS - started)) s"; exit $status' EXIT

scripts/check-includes.sh  # the layers include downward only (README, Layout)

cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER="$KARAOKE_CXX" -DKARAOKE_WERROR=ON -DKARAOKE_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest_builds+=(build)
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300 --no-tests=error)

if [ "$quick" -eq 0 ]; then
  # The sanitizers do not see into Qt, which is not instrumented: run the
  # window tests that drive menus and dialogs through Qt's own key and mouse
  # paths under valgrind's memcheck, which fails on any invalid read or
  # write or use of freed memory, inside Qt as well. Leaks and uninitialised
  # values are not checked here: the system libraries behind Qt's file
  # dialog (no symbols) report the latter on their own.
  memcheck_start=$SECONDS
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --undef-value-errors=no \
    build/tests/app_menuevents_test
  echo "memcheck of the menu and dialog tests: $((SECONDS - memcheck_start)) s"

  # The device link shares flags and buffers between three threads: run its
  # tests and the simulator's once more under ThreadSanitizer. This build
  # uses gcc, so the core is also kept free of gcc's warnings.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_CXX_COMPILER=g++ -DKARAOKE_WERROR=ON -DKARAOKE_TESTS=ON \
        -DKARAOKE_TSAN=ON -DKARAOKE_UI=OFF -DKARAOKE_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build-tsan -j "$jobs"
  ctest_builds+=(build-tsan)
  (cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
     ctest --output-on-failure -j "$jobs" -L "link|sim" --timeout 300 --no-tests=ignore)

  # Every test once more under AddressSanitizer + UndefinedBehaviorSanitizer
  # (any finding fails the test), the widget tests included. The same build
  # (clang) has the libFuzzer targets: every outside input is then fuzzed
  # for a fixed number of runs.
  cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKARAOKE_FUZZ=ON -DKARAOKE_TESTS=ON \
        -DKARAOKE_BENCH=OFF -DKARAOKE_WERROR=ON \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" >/dev/null
  cmake --build build-asan -j "$jobs"
  ctest_builds+=(build-asan)
  (cd build-asan && ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     ctest --output-on-failure -j "$jobs" --timeout 600 --no-tests=error)
  FUZZ_BUILD=build-asan scripts/fuzz.sh --runs
fi
