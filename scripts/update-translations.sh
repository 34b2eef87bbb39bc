#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in the sources (new
# texts come in unfinished, texts no longer used go). Translate what is
# unfinished, e.g. with Qt Linguist; the test command fails while any is.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
mapfile -t sources < <(git ls-files 'src/*.cc' 'src/*.h')
for ts in translations/*.ts; do
  "$lupdate" -no-obsolete -locations none -extensions cc,h "${sources[@]}" -ts "$ts"
done
