#!/usr/bin/env bash
# Makes samples/sample.djvu: eight one-bit pages with a nested, partly
# Cyrillic outline, using only DjVuLibre's own tools (cjb2, djvm, djvused).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-samples/sample.djvu}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages=()
for page in 1 2 3 4 5 6 7 8; do
  {
    echo "P1"
    echo "64 64"
    for y in $(seq 0 63); do
      row=""
      for x in $(seq 0 63); do
        if (( (x / 8 + y / 8 + page) % 2 == 0 && x > 4 && x < 60 && y > 4 && y < 60 )); then row+="1 "; else row+="0 "; fi
      done
      echo "$row"
    done
  } > "$work/p$page.pbm"
  cjb2 "$work/p$page.pbm" "$work/page$page.djvu"
  pages+=("$work/page$page.djvu")
done
mkdir -p "$(dirname "$out")"
djvm -c "$out" "${pages[@]}"
cat > "$work/outline" <<'OUTLINE'
(bookmarks
 ("Title page" "#1")
 ("Предисловие" "#2")
 ("Part One: Foundations" "#3"
  ("Глава 1. Начала" "#3"
   ("1.1 Definitions" "#3")
   ("1.2 \"Quoted\" terms" "#4"))
  ("Глава 2. Методы" "#5"))
 ("Part Two" "#6"
  ("Chapter 3" "#6")
  ("Appendix page" "page8.djvu#1"))
 ("Указатель" "#7"))
OUTLINE
djvused "$out" -e "set-outline $work/outline" -s
echo "made $out"
