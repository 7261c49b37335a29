#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer +
# UndefinedBehaviorSanitizer, Qt-free core) into build-fuzz and runs them.
#
#   scripts/fuzz.sh [SECONDS]   campaign: every target for SECONDS (default
#                               600), growing build-fuzz/corpus/<name> from
#                               the seeds in tests/fuzz/corpus/<name>
#   scripts/fuzz.sh --runs      short run (./test.sh): every target for its
#                               fixed number of runs, from the seeds only,
#                               with a fixed random seed
#
# Targets run side by side, FUZZ_JOBS at a time (default: JOBS, else the
# number of processors); FUZZ_TARGETS="profile band_math" picks targets;
# FUZZ_BUILD names the build folder (default build-fuzz, the folder named
# below; ./test.sh passes its sanitizer build, which has the targets too).
# A target that crashes or breaks an invariant fails the run: its log and
# the command that reproduces the find are printed, and the find is kept in
# build-fuzz/finds/. Each target's log is build-fuzz/logs/<name>.log; the
# summary gives its runs and executions per second. Exit status non-zero
# when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
karaoke_install_deps test  # clang's libFuzzer and sanitizer runtimes, GoogleTest

mode=campaign
seconds=600
case "${1:-}" in
  --runs) mode=runs ;;
  "") ;;
  *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS | --runs]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac
jobs=${FUZZ_JOBS:-${JOBS:-$(nproc)}}
out=${FUZZ_BUILD:-build-fuzz}

# A build that already has the fuzz targets (./test.sh's sanitizer build)
# keeps its settings; any other is set up for fuzzing speed.
if ! grep -q '^KARAOKE_FUZZ:BOOL=ON$' "$out/CMakeCache.txt" 2>/dev/null; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKARAOKE_FUZZ=ON -DKARAOKE_TESTS=ON -DKARAOKE_UI=OFF \
    -DKARAOKE_BENCH=OFF -DKARAOKE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
fi
cmake --build "$out" -j "$jobs" --target fuzzers

mkdir -p "$out/logs" "$out/finds"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Targets on the shell fixture keep its settings file in a temporary folder;
# on a memory file system an input costs no disk sync.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# One target: name, runs of the short run, program, seed folder, dictionary.
run_one() {
  local name=$1 runs=$2 prog=$3 seeds=$4 dict=$5
  local corpus args=(-print_final_stats=1 -timeout=20 -report_slow_units=60 -rss_limit_mb=2048
                     "-artifact_prefix=$out/finds/$name-")
  [ "$dict" != "-" ] && args+=("-dict=$dict")
  if [ "$mode" = runs ]; then
    corpus="$out/corpus-runs/$name"
    rm -rf "$corpus"
    args+=(-runs="$runs" -seed=1)
  else
    corpus="$out/corpus/$name"
    args+=(-max_total_time="$seconds")
  fi
  mkdir -p "$corpus"
  "$prog" "${args[@]}" "$corpus" "$seeds" >"$out/logs/$name.log" 2>&1
}

declare -A pids
failed=()
passed=0
finish() {  # waits for target $1 and reports it
  local name=$1 log="$out/logs/$1.log"
  if wait "${pids[$name]}"; then
    passed=$((passed + 1))
    local execs speed
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    printf 'fuzz %-14s ok   %10s runs %8s exec/s\n' "$name" "${execs:-?}" "${speed:-?}"
  else
    failed+=("$name")
    echo "fuzz $name FAILED; its log ($log) ends:"
    tail -n 60 "$log"
    local find
    find=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    [ -n "$find" ] && echo "reproduce: ${prog_of[$name]} $find"
  fi
}

declare -A prog_of
running=()
while read -r name runs prog seeds dict; do
  [ -z "$name" ] && continue
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  if [ "${#running[@]}" -ge "$jobs" ]; then
    finish "${running[0]}"
    running=("${running[@]:1}")
  fi
  prog_of[$name]="$prog"
  run_one "$name" "$runs" "$prog" "$seeds" "$dict" &
  pids[$name]=$!
  running+=("$name")
done <"$out/fuzzers.txt"
for name in "${running[@]}"; do finish "$name"; done

echo "fuzz: $passed passed, ${#failed[@]} failed"
[ "${#failed[@]}" -eq 0 ]
