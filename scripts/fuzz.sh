#!/usr/bin/env bash
# Runs the fuzz targets for longer than the tests do.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIRANDELLE_FUZZ=ON -DQUIRANDELLE_SANITIZE=ON -DQUIRANDELLE_GUI=OFF \
  -DQUIRANDELLE_TESTS=OFF -DQUIRANDELLE_BENCH=OFF >/dev/null
cmake --build build-fuzz
for target in outline_reader_fuzz outline_writer_fuzz; do
  mkdir -p "build-fuzz/corpus-$target"
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -dict=fuzz/outline.dict \
    "build-fuzz/corpus-$target" fuzz/corpus
done
