#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# when any of them is missing. Sourced by run.sh and test.sh.
set -euo pipefail

KARAOKE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-wqy-microhei fonts-thai-tlwg fonts-dejavu-core fonts-dejavu-extra  # extra: DejaVu Sans Condensed
  qt6-translations-l10n   # Qt's own dialog texts in Chinese
  xvfb xauth
  valgrind                     # test.sh: memcheck of the menu and dialog tests
  clang lld libclang-rt-dev llvm  # the compiler and linker, libFuzzer and sanitizer runtimes, symbolizer
)

# The compiler of the builds run.sh and test.sh make: clang builds this
# project in a little over half the time gcc takes. CXX=g++ picks gcc.
KARAOKE_CXX=${CXX:-clang++}

karaoke_install_deps() {
  local missing=()
  for p in "${KARAOKE_PACKAGES[@]}"; do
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
