#!/usr/bin/env bash
# The run's private directory (with the user's outline in its exchange file)
# goes with the program however it ends: SIGTERM, a display that goes away;
# and what a run killed outright left behind goes at the next start.
set -euo pipefail
program=$1
sample=$2
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$sample" "$work/book.djvu"
fail() { echo "$*" >&2; exit 1; }

# The directory of run $1, once it holds the exchange file.
own_directory() {
  for _ in $(seq 100); do
    for d in "$XDG_RUNTIME_DIR"/quirandelle-"$1".*; do
      if [ -e "$d/content" ]; then echo "$d"; return 0; fi
    done
    sleep 0.1
  done
  fail "run $1 made no private directory with an exchange file"
}

# A run that is gone (no such process) and one that goes on (this shell).
gone="$XDG_RUNTIME_DIR/quirandelle-999999999.1-AAAAAA"
mkdir -m 700 "$gone" && echo outline >"$gone/content"
start=$(sed 's/.*) //' /proc/$$/stat | cut -d' ' -f20)
alive="$XDG_RUNTIME_DIR/quirandelle-$$.$start-BBBBBB"
mkdir -m 700 "$alive"

QT_QPA_PLATFORM=offscreen "$program" "$work/book.djvu" &
pid=$!; pids+=("$pid")
dir=$(own_directory "$pid")
[ ! -e "$gone" ] || fail "the leftover of a run that is gone was kept"
[ -d "$alive" ] || fail "the directory of a run that goes on was removed"
kill -TERM "$pid"
wait "$pid" || true
[ ! -e "$dir" ] || fail "SIGTERM left $dir behind"
echo "SIGTERM: removed"

# A display that goes away under the window.
Xvfb :77 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!; pids+=("$xvfb")
for _ in $(seq 50); do xdpyinfo -display :77 >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=:77 QT_QPA_PLATFORM=xcb "$program" "$work/book.djvu" &
pid=$!; pids+=("$pid")
dir=$(own_directory "$pid")
kill -9 "$xvfb"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program went on without its display"
[ ! -e "$dir" ] || fail "a lost display left $dir behind"
echo "lost display: removed"
