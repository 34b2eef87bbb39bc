#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds quirandelle and shows it at work
# on the bundled sample document.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f samples/sample.djvu ] || scripts/make-sample.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
echo "== the sample's outline as djvused prints it"
djvused samples/sample.djvu -e print-outline
echo "== as quirandelle shows it for editing (TABs for depth, ■ before the fields)"
djvused samples/sample.djvu -e print-outline | build/src/cli/quirandelle-outline text
echo "== and back to what djvused stores"
djvused samples/sample.djvu -e print-outline | build/src/cli/quirandelle-outline text \
  | build/src/cli/quirandelle-outline sexp
echo
