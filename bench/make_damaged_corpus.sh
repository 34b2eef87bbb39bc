#!/usr/bin/env bash
# Makes copies of books of the corpus (bench/make_corpus.sh) damaged as real
# scans are, each kind of damage alone, for measuring how the program reads
# scans as people have them:
#
#   bench/make_damaged_corpus.sh [-j JOBS] [CORPUS] [DIRECTORY]
#                                          (default /work/corpus build/damaged)
#
# The kinds (KIND in a copy's name, NAME-scan-KIND):
#   photo     grey at 400 dpi as an IW44 photo layer (c44), the light falling
#             off toward the binding, each page tilted 1 to 1.5 degrees;
#   speckled  bitonal at 200 dpi (cjb2), specks of dirt, thin strokes broken
#             (cut at a dark threshold);
#   curl      bitonal at 300 dpi, the lines bent and squeezed near the
#             binding and a dark band over it, a thinner one at the outer edge;
#   mixed     the front matter (up to the last contents page) grey (c44), the
#             body bitonal, four blank versos put in among the body's pages;
#   spread    bitonal at 300 dpi, two book pages on each DjVu page as a
#             flatbed scan of an open book (the first page alone).
# Each copy has no text layer, no page titles and no outline; beside it, as
# for make_corpus.sh's copies: .pagemap ("book's page<SPACE>copy's page" a
# line; on a spread both pages have the same copy page), .pages and
# .bookmarks through the page map, .languages, .made; and .labels, the
# book's page titles as each copy page shows them ("copy's page<TAB>labels",
# a spread's two joined by "-", a blank verso with none), the key for page
# numbers. The book's own DjVu stays in CORPUS (the text the copy is read
# against).
#
# The books: whole books of at most 120 pages with a printed contents, in
# languages Tesseract reads here, four of each half; each kind takes two of
# each half in turn. The halves are the corpus's own (its corpus.tsv); the
# corpus never holds a reserved book, and the books named here are checked
# against it. DIRECTORY/damaged.tsv lists the copies: copy, book, damage,
# half, pages, the book's DjVu; DIRECTORY/corpus.tsv is the corpus's, for the benches'
# halves. Resumable: what is made is not made again.
#
# Needs djvulibre-bin and netpbm.
set -euo pipefail

# --- one damaged copy, run in parallel ---------------------------------------
if [ "${1:-}" = --copy ]; then
  corpus=$2 out=$3 name=$4 kind=$5
  copy="$out/$name-scan-$kind"
  book="$corpus/$name.djvu"
  [ -s "$copy.labels" ] && exit 0
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  case $kind in
    photo) made="grey at 400 dpi as an IW44 photo layer (c44), the light falling off toward the binding, tilted 1 to 1.5 degrees" ;;
    speckled) made="bitonal at 200 dpi, specks of dirt, thin strokes broken" ;;
    curl) made="bitonal at 300 dpi, the lines bent near the binding, a dark band over it and a thinner one at the outer edge" ;;
    mixed) made="front matter grey (c44), body bitonal at 300 dpi, four blank versos among the body's pages" ;;
    spread) made="bitonal at 300 dpi, two book pages on each DjVu page, the first alone" ;;
    *) echo "unknown damage $kind" >&2; exit 2 ;;
  esac
  echo "damaged copy of $name: $kind" >&2
  count=$(djvused "$book" -e n)
  djvused "$book" -e ls | awk '$2 == "P" { t = ""; for (i = 4; i <= NF; i++) if ($i ~ /^T=/) t = substr($i, 3); print t }' \
    >"$work/titles"
  contents_end=$(sed 's/.*[-,]//' "$corpus/$name.pages")
  # Four blank versos, spread evenly over the body.
  blanks=" "
  if [ "$kind" = mixed ]; then
    for i in 1 2 3 4; do blanks+="$((contents_end + 1 + (count - contents_end) * i / 5)) "; done
  fi

  # A page at `dpi`, grey, tilted by `angle` degrees, into $work/page.pgm.
  render() {  # page dpi angle
    local W H
    read -r W H < <(djvused "$book" -e "select $1; size" | sed 's/width=\([0-9]*\) height=\([0-9]*\).*/\1 \2/')
    ddjvu -format=pgm -page="$1" -size="$((W * $2 / 300))x$((H * $2 / 300))" -aspect=no "$book" "$work/raw.pgm"
    pnmrotate -background=white "$3" "$work/raw.pgm" >"$work/page.pgm"
  }
  # A fixed pseudo-random angle for page `p` within [least, most] degrees, either way.
  angle() {  # page least most
    awk -v p="$1" -v a="$2" -v b="$3" -v k="$kind" 'BEGIN { srand(p * 7919 + length(k) * 31)
      x = a + rand() * (b - a); if (rand() < 0.5) x = -x; printf "%.2f", x }'
  }
  bitonal() {  # pgm threshold -> pbm on stdout
    pamthreshold -simple -threshold="$2" "$1" | pamtopnm
  }
  # $work/page.pgm multiplied by a light falling from `far` at the outer
  # edge to `near` at the binding (left on a recto, an odd page).
  light() {  # page near far
    local W H
    read -r W H < <(pamfile "$work/page.pgm" | sed 's/.* \([0-9]*\) by \([0-9]*\).*/\1 \2/')
    pgmramp -lr "$W" "$H" | pamfunc -multiplier="$(awk -v a="$2" -v b="$3" 'BEGIN { print b - a }')" |
      pamfunc -adder="$(awk -v a="$2" 'BEGIN { printf "%d", a * 255 }')" >"$work/light.pgm"
    [ $(($1 % 2)) -eq 0 ] && pamflip -lr "$work/light.pgm" >"$work/l.pgm" && mv "$work/l.pgm" "$work/light.pgm"
    pamarith -multiply "$work/page.pgm" "$work/light.pgm" >"$work/lit.pgm"
    mv "$work/lit.pgm" "$work/page.pgm"
  }
  # $work/page.pgm with its lines bent and squeezed over the inner eighth
  # near the binding, and a dark band on it and a thinner one at the outer edge.
  curl() {  # page
    local W H strips=8 inner shift parts=() i x w
    read -r W H < <(pamfile "$work/page.pgm" | sed 's/.* \([0-9]*\) by \([0-9]*\).*/\1 \2/')
    [ $(($1 % 2)) -eq 0 ] && pamflip -lr "$work/page.pgm" >"$work/f.pgm" && mv "$work/f.pgm" "$work/page.pgm"
    inner=$((W / 8)) w=$((W / 8 / strips)) shift=$((H / 60))
    for ((i = 0; i < strips; i++)); do
      x=$((i * w))
      # Nearer the binding the page bends down and away: lower, narrower.
      local down=$(((strips - i) * (strips - i) * shift / (strips * strips)))
      local narrow=$((w - (strips - i) * w / (2 * strips)))
      pamcut -left="$x" -width="$w" "$work/page.pgm" | pamscale -xsize="$narrow" -ysize="$H" |
        pnmpad -white -top="$down" -bottom="$((shift - down))" >"$work/strip$i.pgm"
      parts+=("$work/strip$i.pgm")
    done
    pamcut -left="$((strips * w))" "$work/page.pgm" | pnmpad -white -bottom="$shift" >"$work/rest.pgm"
    pamcat -lr -white "${parts[@]}" "$work/rest.pgm" | pamcut -top=0 -height="$H" >"$work/bent.pgm"
    read -r W H < <(pamfile "$work/bent.pgm" | sed 's/.* \([0-9]*\) by \([0-9]*\).*/\1 \2/')
    local band=$((W / 20)) edge=$((W / 80)) ramp=$((W / 25))
    pgmmake 0.08 "$band" "$H" >"$work/b1.pgm"
    pgmramp -lr "$ramp" "$H" | pamfunc -multiplier=0.92 | pamfunc -adder=20 >"$work/b2.pgm"
    pgmmake 1 "$((W - band - ramp - edge))" "$H" >"$work/b3.pgm"
    pgmmake 0.12 "$edge" "$H" >"$work/b4.pgm"
    pamcat -lr "$work/b1.pgm" "$work/b2.pgm" "$work/b3.pgm" "$work/b4.pgm" >"$work/shade.pgm"
    pamarith -multiply "$work/bent.pgm" "$work/shade.pgm" >"$work/page.pgm"
    [ $(($1 % 2)) -eq 0 ] && pamflip -lr "$work/page.pgm" >"$work/f.pgm" && mv "$work/f.pgm" "$work/page.pgm"
    true
  }
  # Specks of dirt, two pixels across, on $work/page.pbm.
  specks() {
    local W H
    read -r W H < <(pamfile "$work/page.pbm" | sed 's/.* \([0-9]*\) by \([0-9]*\).*/\1 \2/')
    pgmnoise -randomseed="$1" "$(((W + 1) / 2))" "$(((H + 1) / 2))" | pamthreshold -simple -threshold=0.002 |
      pamtopnm | pamenlarge 2 | pamcut -width="$W" -height="$H" >"$work/specks.pbm"
    pamarith -minimum "$work/page.pbm" "$work/specks.pbm" >"$work/s.pbm"
    mv "$work/s.pbm" "$work/page.pbm"
  }

  : >"$work/pagemap"
  : >"$work/labels"
  parts=()
  n=0
  add() {  # a DjVu page made, with the book's pages it shows
    local part=$1
    shift
    n=$((n + 1))
    mv "$part" "$(printf '%s/p%05d.djvu' "$work" "$n")"
    parts+=("$(printf '%s/p%05d.djvu' "$work" "$n")")
    local labels=() p
    for p in "$@"; do
      echo "$p $n" >>"$work/pagemap"
      labels+=("$(sed -n "${p}p" "$work/titles")")
    done
    (IFS=-; printf '%s\t%s\n' "$n" "${labels[*]}") >>"$work/labels"
  }
  for ((p = 1; p <= count; p++)); do
    case $kind in
      photo)
        render "$p" 400 "$(angle "$p" 1 1.5)"
        # Paper a little darker than white (noise of the grain would take
        # the wavelets' bits from the print).
        pamfunc -multiplier=0.93 "$work/page.pgm" >"$work/n.pgm"
        mv "$work/n.pgm" "$work/page.pgm"
        light "$p" 0.5 1
        c44 -dpi 400 "$work/page.pgm" "$work/part.djvu"
        add "$work/part.djvu" "$p"
        ;;
      speckled)
        render "$p" 200 "$(angle "$p" 0 0.4)"
        bitonal "$work/page.pgm" 0.3 >"$work/page.pbm"
        specks "$p"
        cjb2 -dpi 200 "$work/page.pbm" "$work/part.djvu"
        add "$work/part.djvu" "$p"
        ;;
      curl)
        render "$p" 300 "$(angle "$p" 0 0.4)"
        curl "$p"
        bitonal "$work/page.pgm" 0.55 >"$work/page.pbm"
        cjb2 -dpi 300 "$work/page.pbm" "$work/part.djvu"
        add "$work/part.djvu" "$p"
        ;;
      mixed)
        render "$p" 300 "$(angle "$p" 0 0.4)"
        if [ "$p" -le "$contents_end" ]; then
          c44 -dpi 300 "$work/page.pgm" "$work/part.djvu"
        else
          if [[ $blanks == *" $p "* ]]; then
            pamthreshold -simple -threshold=0 "$work/page.pgm" | pamtopnm | pnminvert >"$work/page.pbm"
            specks "$((p + 1000))"
            cjb2 -dpi 300 "$work/page.pbm" "$work/blank.djvu"
            add "$work/blank.djvu"
          fi
          bitonal "$work/page.pgm" 0.55 >"$work/page.pbm"
          cjb2 -dpi 300 "$work/page.pbm" "$work/part.djvu"
        fi
        add "$work/part.djvu" "$p"
        ;;
      spread)
        if [ "$p" -eq 1 ] || [ "$p" -eq "$count" ]; then
          render "$p" 300 "$(angle "$p" 0 0.3)"
          bitonal "$work/page.pgm" 0.55 >"$work/page.pbm"
          cjb2 -dpi 300 "$work/page.pbm" "$work/part.djvu"
          add "$work/part.djvu" "$p"
          continue
        fi
        render "$p" 300 0
        mv "$work/page.pgm" "$work/left.pgm"
        render "$((p + 1))" 300 0
        pamcat -lr -white "$work/left.pgm" "$work/page.pgm" >"$work/both.pgm"
        pnmrotate -background=white "$(angle "$p" 0 0.3)" "$work/both.pgm" | pamthreshold -simple -threshold=0.55 |
          pamtopnm >"$work/page.pbm"
        cjb2 -dpi 300 "$work/page.pbm" "$work/part.djvu"
        add "$work/part.djvu" "$p" "$((p + 1))"
        p=$((p + 1))
        ;;
    esac
  done
  djvm -c "$copy.djvu.part" "${parts[@]}"
  mv "$copy.djvu.part" "$copy.djvu"
  mv "$work/pagemap" "$copy.pagemap"
  awk 'NR == FNR { to[$1] = $2; next }
       { n = split($0, ranges, ","); s = ""
         for (i = 1; i <= n; i++) { m = split(ranges[i], e, "-")
           s = s (i > 1 ? "," : "") to[e[1]] (m > 1 && to[e[2]] != to[e[1]] ? "-" to[e[2]] : "") }
         print s }' "$copy.pagemap" "$corpus/$name.pages" >"$copy.pages"
  awk -F '\t' -v OFS='\t' 'NR == FNR { split($0, e, " "); to[e[1]] = e[2]; next }
       { if ($2 in to) $2 = to[$2]; print }' "$copy.pagemap" "$corpus/$name.bookmarks" >"$copy.bookmarks"
  cp "$corpus/$name.languages" "$copy.languages"
  echo "$made" >"$copy.made"
  mv "$work/labels" "$copy.labels"
  exit 0
fi

# --- the copies --------------------------------------------------------------
jobs=4
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -*) echo "usage: $0 [-j JOBS] [CORPUS] [DIRECTORY]" >&2; exit 2 ;;
    *) break ;;
  esac
done
corpus=$(cd "${1:-/work/corpus}" && pwd)
out=$(mkdir -p "${2:-build/damaged}" && cd "${2:-build/damaged}" && pwd)
for tool in djvused ddjvu cjb2 c44 djvm pnmrotate pamthreshold pamtopnm pamfunc pamarith pgmramp pgmmake \
  pgmnoise pamcut pamcat pamscale pnmpad pamflip pamenlarge pamfile pnminvert; do
  command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install djvulibre-bin netpbm" >&2; exit 2; }
done
[ -r "$corpus/corpus.tsv" ] || { echo "no corpus.tsv in $corpus: make the corpus with bench/make_corpus.sh" >&2; exit 2; }

# Whole books, at most 120 pages, in languages read here; in a fixed order.
build_books=(latex2e-es maint-guide-it ubuntu-packaging liboctave)
measure_books=(faq-it r-admin r-lang faq-cervantex-es)
half_of() { awk -F '\t' -v n="$1" 'NR > 1 && $1 == n { print $5 }' "$corpus/corpus.tsv"; }
for name in "${build_books[@]}" "${measure_books[@]}"; do
  [ -s "$corpus/$name.djvu" ] && [ -s "$corpus/$name.pages" ] || { echo "$name is not in $corpus" >&2; exit 2; }
done
for name in "${build_books[@]}"; do [ "$(half_of "$name")" = build ] || { echo "$name is not of the build half" >&2; exit 2; }; done
for name in "${measure_books[@]}"; do [ "$(half_of "$name")" = measure ] || { echo "$name is not of the measure half" >&2; exit 2; }; done

kinds=(photo speckled curl mixed spread)
for ((k = 0; k < ${#kinds[@]}; k++)); do
  for books in build_books measure_books; do
    declare -n list=$books
    for i in 0 1; do printf '%s\0%s\0' "${list[$(((k + i) % ${#list[@]}))]}" "${kinds[$k]}"; done
  done
done | xargs -0 -r -P "$jobs" -n 2 bash "$0" --copy "$corpus" "$out" || echo "some copies failed: run again to retry them" >&2

cp "$corpus/corpus.tsv" "$out/corpus.tsv"
{
  printf 'copy\tbook\tdamage\thalf\tpages\toriginal\n'
  for labels in "$out"/*-scan-*.labels; do
    copy=$(basename "$labels" .labels)
    name=${copy%-scan-*}
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$copy" "$name" "${copy##*-scan-}" "$(half_of "$name")" "$(wc -l <"$labels")" \
      "$corpus/$name.djvu"
  done
} >"$out/damaged.tsv"
echo "$(($(wc -l <"$out/damaged.tsv") - 1)) damaged copies in $out" >&2
