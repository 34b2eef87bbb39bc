#!/usr/bin/env bash
# The real executable on a real X server: started from the folder of a
# document named relatively on its command line (not the program's folder),
# it opens that document and shows a window titled after it.
set -euo pipefail
program=$1
sample=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$work/quirandelle"
mkdir "$work/books"
cp "$sample" "$work/books/sample.djvu"
cd "$work/books"
"$work/quirandelle" sample.djvu &
pid=$!
for _ in $(seq 50); do
  if xwininfo -root -tree | grep -q '"sample.djvu - quirandelle"'; then
    echo "window shown"
    exit 0
  fi
  sleep 0.2
done
echo "no window titled 'sample.djvu - quirandelle' appeared" >&2
exit 1
