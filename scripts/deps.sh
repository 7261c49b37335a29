#!/usr/bin/env bash
# Installs the Debian packages that are missing. Sourced by run.sh, test.sh
# and scripts/fuzz.sh:
#   karaoke_install_deps         what run.sh needs: build and run the tool and
#                                the device simulator
#   karaoke_install_deps test    that and what the tests need besides
set -euo pipefail

# Building and running the tool and the simulator.
KARAOKE_PACKAGES=(
  cmake ninja-build pkg-config
  clang lld  # the compiler and linker of every build (below)
  g++        # CXX=g++, and gcc's standard library, which clang builds with too
  qt6-base-dev libgl-dev
  fonts-wqy-microhei fonts-thai-tlwg fonts-dejavu-core fonts-dejavu-extra  # extra: DejaVu Sans Condensed
  qt6-translations-l10n   # Qt's own dialog texts in Chinese
  xvfb xauth              # xvfb-run: a virtual display where there is none
)

# The tests, benchmarks and fuzz targets, on top of those.
KARAOKE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest  # the test programs
  libbenchmark-dev             # bench/
  valgrind                     # test.sh: memcheck of the menu and dialog tests
  libclang-rt-dev llvm         # libFuzzer and the sanitizer runtimes, symbolizer
)

# The compiler of the builds run.sh and test.sh make: clang builds this
# project in a little over half the time gcc takes. CXX=g++ picks gcc.
KARAOKE_CXX=${CXX:-clang++}

karaoke_install_deps() {
  local wanted=("${KARAOKE_PACKAGES[@]}")
  [ "${1:-}" = "test" ] && wanted+=("${KARAOKE_TEST_PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
      echo "Missing packages (${missing[*]}) and not root: install them and try again." >&2
      return 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
