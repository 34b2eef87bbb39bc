#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test:
# the unit and end-to-end tests (GCC), then the fuzz targets for a fixed
# number of runs (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

# Qt wants a private runtime directory; a root shell or CI often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
fi

# How long each step took, said as it ends: the README's times come from here.
step_start=$SECONDS
step_done() {
  echo "== $1: $((SECONDS - step_start)) s"
  step_start=$SECONDS
}
step_done "Debian packages"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
step_done "build"
# A passing run prints its summary; a failing one what failed and why.
if (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" >ctest.log 2>&1); then
  tail -n 3 build/ctest.log
  step_done "tests"
else
  grep -v ' Passed ' build/ctest.log
  exit 1
fi

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIRANDELLE_FUZZ=ON -DQUIRANDELLE_GUI=OFF -DQUIRANDELLE_TESTS=OFF -DQUIRANDELLE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
step_done "fuzz build"
(cd build-fuzz && ctest --output-on-failure -L fuzz)
step_done "fuzz runs"
