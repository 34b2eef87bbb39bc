#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds quirandelle and runs it on a copy
# of the bundled sample document. Without a display it runs on a virtual one
# (Xvfb) and leaves a screenshot in build/screenshot.xwd.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f samples/sample.djvu ] || scripts/make-sample.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what it runs: the tests and benchmarks build with scripts/test.sh.
cmake --build build -j "$(nproc)" --target quirandelle quirandelle-outline
cp samples/sample.djvu build/sample.djvu   # edits go to the copy
# Qt wants a private runtime directory; a root shell or a container often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
fi

echo "== the sample's outline as quirandelle shows it for editing (TABs for depth, ■ before the fields)"
djvused build/sample.djvu -e print-outline | build/src/cli/quirandelle-outline text

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/quirandelle build/sample.djvu
fi
echo "== no display: running on a virtual one for five seconds"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/quirandelle build/sample.djvu & pid=$!
  sleep 5
  xwininfo -root -tree | grep "quirandelle\"" || true
  xwd -root -silent > build/screenshot.xwd 2>/dev/null || true
  kill $pid'
echo "screenshot: build/screenshot.xwd (view it with: xwud -in build/screenshot.xwd, from x11-apps)"
