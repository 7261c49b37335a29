#!/usr/bin/env bash
# Installs what is missing, builds, starts the device simulator on a
# pseudo-terminal and opens the tool with COM1 mapped to it.
#   ./run.sh                 tool + simulator
#   ./run.sh --port PATH     tool with COM1 mapped to PATH (a real serial device)
#   JOBS=n ./run.sh          at most n parallel build jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
karaoke_install_deps

port=""
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a device path}"; shift 2 ;;
    *) echo "usage: $0 [--port PATH]" >&2; exit 2 ;;
  esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display: start it under a virtual one, for example:" >&2
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' $0 $*" >&2
  exit 1
fi

# Only what runs here: the tool, and the device simulator without --port
# (./test.sh builds the rest).
jobs=${JOBS:-$(nproc)}  # JOBS=n limits parallel builds
targets=(karaoke_tuner)
[ -z "$port" ] && targets+=(karaoke_sim)
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER="$KARAOKE_CXX" >/dev/null
cmake --build build -j "$jobs" --target "${targets[@]}"

workdir="$PWD/build/run"
mkdir -p "$workdir"
sim_pid=""
cleanup() { if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -z "$port" ]; then
  link="$workdir/simulator-tty"
  rm -f "$link"
  build/tools/sim/karaoke_sim --link "$link" >"$workdir/simulator.txt" &
  sim_pid=$!
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
  if [ ! -e "$link" ]; then
    echo "The device simulator did not start (see $workdir/simulator.txt)." >&2
    exit 1
  fi
  echo "Device simulator on $(readlink "$link"), reached as COM1."
  port="$link"
fi

# The tool keeps config.ini and log.txt in its working directory.
cd "$workdir"
KARAOKE_COM_PORTS="$port" "$OLDPWD/build/app/karaoke_tuner"
