#!/usr/bin/env bash
# Every text the user reads has its translation: lupdate, run over the
# sources against a copy of each .ts file, finds none new or unfinished.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source"
mapfile -t sources < <(git ls-files 'src/*.cc' 'src/*.h' 2>/dev/null || (find src -name '*.cc' -o -name '*.h'))
status=0
for ts in translations/*.ts; do
  cp "$ts" "$work/check.ts"
  /usr/lib/qt6/bin/lupdate -no-obsolete -locations none -extensions cc,h "${sources[@]}" -ts "$work/check.ts" >"$work/lupdate.log" 2>&1
  unfinished=$(grep -c 'type="unfinished"' "$work/check.ts" || true)
  if [ "$unfinished" -ne 0 ]; then
    echo "$ts: $unfinished text(s) without a translation (run scripts/update-translations.sh and translate them):" >&2
    grep -B2 'type="unfinished"' "$work/check.ts" | grep '<source>' >&2 || true
    status=1
  fi
done
exit $status
