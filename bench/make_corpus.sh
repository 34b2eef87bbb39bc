#!/usr/bin/env bash
# Builds the corpus of real books that drafting is measured on: the PDF books
# listed in bench/corpus_books.tsv (name, Debian package, path in it, tesseract
# languages, the tool that made it, family, half), taken from their packages with
# apt-get download and dpkg-deb (nothing is installed) and converted with
# pdf2djvu, and scan-like copies of some of them. Nothing here goes into the
# repository.
#
#   bench/make_corpus.sh [-j JOBS] [--reserved FILE] [--no-scans] [DIRECTORY]
#                                                     (default build/corpus)
#
# For each book NAME the directory gets
#   NAME.djvu       the converted book: text layer and outline from the PDF;
#   NAME.bookmarks  its PDF outline, "level<TAB>page<TAB>title" a bookmark,
#                   the page being the one the bookmark leads to;
#   NAME.pages      the pages of its printed contents, found by the rule in
#                   bench/corpus_contents_pages.py;
#   NAME.languages  tesseract's codes for its languages;  NAME.maker  its tool;
# and for the books picked for scans (ten of each half; KIND in the file
# name; each copy has no text layer, no page titles and no outline; its
# .pages, .bookmarks and .languages are the book's through its page map,
# .made says what was done):
#   NAME-scan-300dpi  every page at 300 dpi, tilted under half a degree,
#                     bitonal (cjb2);
#   NAME-scan-200dpi  the same at 200 dpi;
#   NAME-scan-skew    300 dpi, each page tilted 0.8 to 2 degrees either way;
#   NAME-scan-grey    150 dpi greys as a photo layer (c44, IW44);
#   NAME-scan-versos  as 300dpi, with a blank page (a verso left empty)
#                     before every page but the first that a top-level
#                     bookmark leads to;
# and a .pagemap ("book's page<SPACE>copy's page" a line).
# corpus.tsv lists the books with their half. A book in which no printed
# contents is found is left out (NAME.dropped says so).
#
# The halves: before any book is looked at, each is put in "build" (the rules
# may be tuned on it) or "measure" (they may not) by a hash of its family's
# name with a fixed salt. A family (the column after the maker, the book's own
# name when it is alone) is one text in several languages or editions, and
# goes whole into one half; families are spread so that both halves hold every
# maker that has two families and several languages. The half is written back
# into bench/corpus_books.tsv.
#
# Books that must never be used: every file listed in the reserved list
# (--reserved, default ../shared/reserved-books.txt beside the repository; a
# package listed without a path is kept out whole), and any file of the same
# name in the same package, is never extracted, opened or converted, and a
# book in the list that names one is refused; the
# books bench/make_contents_documents.sh and make_unseen_documents.sh use are
# refused too.
#
# Needs pdf2djvu, djvulibre-bin, netpbm, pdftk-java, poppler-utils, python3,
# and apt-get able to download from Debian's archive; packages fetched are
# kept in DIRECTORY/debs. Resumable: what is made is not made again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
books_list="$here/corpus_books.tsv"
salt="quirandelle-corpus-1"

# --- one book, run in parallel: convert, outline, contents pages ----------
if [ "${1:-}" = --book ]; then
  out=$2
  IFS=$'\t' read -r name package path languages maker _ <<<"$3"
  [ -s "$out/$name.pages" ] || [ -e "$out/$name.dropped" ] && exit 0
  pdf="$out/packages/$package$path"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  if [[ $pdf == *.gz ]]; then
    gzip -dc "$pdf" >"$work/book.pdf"
  else
    ln -s "$pdf" "$work/book.pdf"
  fi
  if [ ! -s "$out/$name.djvu" ]; then
    echo "converting $name" >&2
    if ! pdf2djvu -q -j 1 -o "$out/$name.djvu.part" "$work/book.pdf" 2>"$work/log"; then
      echo "pdf2djvu failed: $(tail -1 "$work/log")" >"$out/$name.dropped"
      rm -f "$out/$name.djvu.part"
      exit 0
    fi
    mv "$out/$name.djvu.part" "$out/$name.djvu"
  fi
  pdftk "$work/book.pdf" dump_data_utf8 |
    awk '/^BookmarkTitle: /  { title = substr($0, 16) }
         /^BookmarkLevel: /  { level = $2 }
         /^BookmarkPageNumber: / { print level "\t" $2 "\t" title }' >"$out/$name.bookmarks"
  echo "$languages" >"$out/$name.languages"
  echo "$maker" >"$out/$name.maker"
  pdftotext -layout "$work/book.pdf" "$work/text"
  pages=$(python3 "$here/corpus_contents_pages.py" "$out/$name.bookmarks" "$work/text")
  if [ -z "$pages" ]; then
    echo "no printed contents found by the rule ($(wc -l <"$out/$name.bookmarks") bookmarks)" >"$out/$name.dropped"
  else
    echo "$pages" >"$out/$name.pages"
  fi
  exit 0
fi

# --- one scan-like copy, run in parallel -----------------------------------
if [ "${1:-}" = --scan ]; then
  out=$2 name=$3 kind=$4
  copy="$out/$name-scan-$kind"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  case $kind in
    300dpi) dpi=300 tilt=0.4 made="every page at 300 dpi, tilted under 0.4 degrees either way, bitonal (cjb2)" ;;
    200dpi) dpi=200 tilt=0.4 made="every page at 200 dpi, tilted under 0.4 degrees either way, bitonal (cjb2)" ;;
    skew) dpi=300 tilt=2 made="every page at 300 dpi, tilted 0.8 to 2 degrees either way, bitonal (cjb2)" ;;
    grey) dpi=150 tilt=0.4 made="every page at 150 dpi in greys, tilted under 0.4 degrees either way, as an IW44 photo layer (c44)" ;;
    versos) dpi=300 tilt=0.4 made="as 300dpi, with a blank page before each page but the first that a top-level bookmark leads to" ;;
    *) echo "unknown scan kind $kind" >&2; exit 2 ;;
  esac
  if [ ! -s "$copy.djvu" ]; then
    echo "scan-like copy of $name: $kind" >&2
    count=$(djvused "$out/$name.djvu" -e n)
    # The copy's page for each of the book's pages: each blank verso pushes the rest on.
    top_level=" $(awk -F '\t' '$1 == 1 { printf "%s ", $2 }' "$out/$name.bookmarks")"
    : >"$work/pagemap"
    parts=()
    n=0
    for ((p = 1; p <= count; p++)); do
      read -r W H < <(djvused "$out/$name.djvu" -e "select $p; size" | sed 's/width=\([0-9]*\) height=\([0-9]*\).*/\1 \2/')
      w=$((W * dpi / 300)) h=$((H * dpi / 300))
      if [ "$kind" = versos ] && [ "$p" -gt 1 ] && [[ $top_level == *" $p "* ]]; then
        n=$((n + 1))
        printf -v part '%s/p%05d.djvu' "$work" "$n"
        pbmmake -white "$w" "$h" >"$work/blank.pbm"
        cjb2 -dpi "$dpi" "$work/blank.pbm" "$part"
        parts+=("$part")
      fi
      n=$((n + 1))
      echo "$p $n" >>"$work/pagemap"
      ddjvu -format=pgm -page="$p" -size="${w}x${h}" -aspect=no "$out/$name.djvu" "$work/page.pgm"
      angle=$(awk -v p="$p" -v t="$tilt" -v k="$kind" 'BEGIN {
        srand(p * 7919 + length(k)); a = (rand() - 0.5) * 2 * t
        if (k == "skew") a = (a < 0 ? -0.8 : 0.8) + a * 0.6
        printf "%.2f", a }')
      printf -v part '%s/p%05d.djvu' "$work" "$n"
      if [ "$kind" = grey ]; then
        pnmrotate -background=white "$angle" "$work/page.pgm" >"$work/tilted.pgm"
        c44 -dpi "$dpi" "$work/tilted.pgm" "$part"
      else
        pnmrotate -background=white "$angle" "$work/page.pgm" | pamthreshold -simple -threshold=0.55 | pamtopnm >"$work/page.pbm"
        cjb2 -dpi "$dpi" "$work/page.pbm" "$part"
      fi
      parts+=("$part")
    done
    djvm -c "$copy.djvu.part" "${parts[@]}"
    mv "$work/pagemap" "$copy.pagemap"
    mv "$copy.djvu.part" "$copy.djvu"
  fi
  # The contents pages and the bookmarks' pages, through the page map.
  awk 'NR == FNR { to[$1] = $2; next }
       { n = split($0, ranges, ","); s = ""
         for (i = 1; i <= n; i++) { m = split(ranges[i], e, "-")
           s = s (i > 1 ? "," : "") to[e[1]] (m > 1 ? "-" to[e[2]] : "") }
         print s }' "$copy.pagemap" "$out/$name.pages" >"$copy.pages"
  awk -F '\t' -v OFS='\t' 'NR == FNR { split($0, e, " "); to[e[1]] = e[2]; next }
       { if ($2 in to) $2 = to[$2]; print }' "$copy.pagemap" "$out/$name.bookmarks" >"$copy.bookmarks"
  cp "$out/$name.languages" "$copy.languages"
  echo "$made" >"$copy.made"
  exit 0
fi

# --- the whole corpus -------------------------------------------------------
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
reserved="$here/../../shared/reserved-books.txt"
scans=yes
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    --reserved) reserved=$2; shift 2 ;;
    --no-scans) scans=no; shift ;;
    -*) echo "usage: $0 [-j JOBS] [--reserved FILE] [--no-scans] [DIRECTORY]" >&2; exit 2 ;;
    *) break ;;
  esac
done
out=$(mkdir -p "${1:-build/corpus}" && cd "${1:-build/corpus}" && pwd)

for tool in apt-get dpkg-deb pdf2djvu djvused ddjvu cjb2 c44 djvm pdftk pdftotext pnmrotate pamthreshold pamtopnm pbmmake python3 sha256sum; do
  command -v "$tool" >/dev/null || {
    echo "missing $tool: apt-get install pdf2djvu djvulibre-bin netpbm pdftk-java poppler-utils python3" >&2
    exit 2
  }
done
[ -r "$reserved" ] || {
  echo "cannot read the list of reserved books $reserved: give it with --reserved FILE" >&2
  exit 2
}

# The reserved list as "package<TAB>path", "*" for a package kept out whole.
awk 'NR > 3 && NF >= 2 && $1 != "package" {
       path = ""; for (i = 1; i <= NF; i++) if ($i ~ /^\//) { path = $i; break }
       packages = $0; sub(/[ \t]+(\/|the ).*/, "", packages)
       n = split(packages, p, /[, \t]+/)
       for (j = 1; j <= n; j++) if (p[j] != "") print p[j] "\t" (path == "" ? "*" : path) }' \
  "$reserved" >"$out/reserved.tsv"
[ -s "$out/reserved.tsv" ] || { echo "no reserved book read from $reserved" >&2; exit 2; }
# The books the drafting rules were written against.
grep -ohE '/usr/share/[^ "]*\.pdf(\.gz)?' "$here"/make_contents_documents.sh "$here"/make_unseen_documents.sh |
  sort -u >"$out/built-on.txt"

refused() {  # package path -> a reason, or nothing
  awk -F '\t' -v pkg="$1" -v path="$2" '
    function base(p) { sub(/.*\//, "", p); return p }
    # The same book in another language folder of its own package
    # ("/usr/share/developers-reference/fr/..." beside the reserved "de")
    # is that book too.
    function translation(a, b,   x, y, n, i, differ) {
      n = split(a, x, "/"); if (n != split(b, y, "/") || x[n] != y[n]) return 0
      for (i = 1; i < n; i++) differ += x[i] != y[i]
      return differ == 1
    }
    $2 == path || ($1 == pkg && ($2 == "*" || base($2) == base(path))) || ($2 != "*" && translation($2, path)) {
      print "reserved for checks made apart"; exit }' "$out/reserved.tsv"
  grep -qxF "$2" "$out/built-on.txt" && echo "one of the books the rules were written against"
  true
}

# The books, each line checked, then split into halves before any is fetched.
: >"$out/books.tsv"
while IFS=$'\t' read -r name package path languages maker family _; do
  [ -z "$name" ] || [[ $name == \#* ]] && continue
  reason=$(refused "$package" "$path")
  if [ -n "$reason" ]; then
    echo "refused $name ($package $path): $reason" >&2
    continue
  fi
  if [ -z "$family" ] || [ "$family" = build ] || [ "$family" = measure ]; then
    echo "$books_list: $name has no family" >&2
    exit 2
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$package" "$path" "$languages" "$maker" "$family" >>"$out/books.tsv"
done <"$books_list"

# A family (one book in several languages or editions) goes whole into one
# half, so that what is tuned on one of its books is not measured on another.
# The largest families first, then in the order of their hashes, each into the
# half that holds fewer books of its books' makers, then fewer books.
while IFS=$'\t' read -r name _ _ _ maker family; do
  printf '%s\t%s\t%s\t%s\n' "$family" "$(printf '%s:%s' "$salt" "$family" | sha256sum | cut -c1-16)" "$maker" "$name"
done <"$out/books.tsv" | awk -F '\t' '
  { size[$1]++; hash[$1] = $2; books[$1] = books[$1] " " $4 "/" $3 }
  END { for (f in size) printf "%06d\t%s\t%s\t%s\n", 999999 - size[f], hash[f], f, books[f] }' |
  sort | awk -F '\t' '{
    n = split($4, entries, " "); cost["build"] = cost["measure"] = 0
    for (i = 1; i <= n; i++) {
      split(entries[i], e, "/"); cost["build"] += made["build", e[2]]; cost["measure"] += made["measure", e[2]]
    }
    h = (cost["build"] < cost["measure"] || (cost["build"] == cost["measure"] && total["build"] <= total["measure"])) ? "build" : "measure"
    for (i = 1; i <= n; i++) { split(entries[i], e, "/"); made[h, e[2]]++; print e[1] "\t" h }
    total[h] += n }' >"$out/halves.tsv"
# A book once given a half keeps it: the split is made before any book is
# looked at, and a book taken out or added later must not move the others.
awk -F '\t' -v OFS='\t' 'NR == FNR { if ($7 == "build" || $7 == "measure") kept[$1] = $7; next }
  { if ($1 in kept) $2 = kept[$1]; print }' "$books_list" "$out/halves.tsv" >"$out/halves.tsv.new"
mv "$out/halves.tsv.new" "$out/halves.tsv"
awk -F '\t' -v OFS='\t' 'NR == FNR { half[$1] = $2; next }
  /^#/ || !($1 in half) { print; next } { $7 = half[$1]; print }' \
  "$out/halves.tsv" "$books_list" >"$out/corpus_books.tsv.new"
cmp -s "$out/corpus_books.tsv.new" "$books_list" || cp "$out/corpus_books.tsv.new" "$books_list" 2>/dev/null ||
  echo "could not write the halves into $books_list" >&2
rm -f "$out/corpus_books.tsv.new"

# The packages' PDF files, without the reserved ones.
mkdir -p "$out/debs" "$out/packages"
for package in $(cut -f2 "$out/books.tsv" | sort -u); do
  [ -e "$out/packages/$package/.done" ] && continue
  echo "fetching $package" >&2
  deb=$(ls "$out/debs/${package}_"*.deb 2>/dev/null | head -1 || true)
  if [ -z "$deb" ]; then
    (cd "$out/debs" && apt-get download -q "$package" >/dev/null 2>&1) || { echo "cannot download $package" >&2; continue; }
    deb=$(ls "$out/debs/${package}_"*.deb | head -1)
  fi
  excludes=()
  while IFS=$'\t' read -r pkg path; do
    [ "$pkg" = "$package" ] || continue
    if [ "$path" = "*" ]; then
      excludes+=(--exclude='*.pdf' --exclude='*.pdf.gz')
    else
      # Its other names too (a link to it elsewhere in the package).
      excludes+=(--exclude=".$path" --exclude="*/${path##*/}")
    fi
  done <"$out/reserved.tsv"
  mkdir -p "$out/packages/$package"
  dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$out/packages/$package" --wildcards "${excludes[@]}" '*.pdf' '*.pdf.gz' 2>/dev/null || true
  touch "$out/packages/$package/.done"
done
while IFS=$'\t' read -r package path; do
  [ "$path" = "*" ] || [ ! -d "$out/packages/$package" ] && continue
  found=$(find "$out/packages/$package" -name "${path##*/}" | head -1)
  if [ -n "$found" ]; then
    echo "a reserved book was extracted: $found; removed, stopping" >&2
    rm -f "$found"
    exit 1
  fi
done <"$out/reserved.tsv"

start=$(date +%s)
while IFS=$'\t' read -r name package path languages maker _; do
  if [ -r "$out/packages/$package$path" ]; then
    printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$package" "$path" "$languages" "$maker"
  else
    echo "skipped $name: $path is not in $package" >&2
  fi
done <"$out/books.tsv" | tr '\n' '\0' | xargs -0 -r -P "$jobs" -n 1 bash "$0" --book "$out" ||
  echo "some books failed: run again to retry them" >&2
echo "books converted in $(($(date +%s) - start)) s" >&2

# Scan-like copies of a fixed choice of the books of at most 200 pages: ten
# of each half, in the order of their hashes, each half taking the kinds in
# turn.
kinds=(300dpi 200dpi skew grey versos)
if [ "$scans" = yes ]; then
  start=$(date +%s)
  declare -A picked=([build]=0 [measure]=0)
  while IFS=$'\t' read -r _ name half; do
    [ -s "$out/$name.pages" ] || continue
    [ "${picked[$half]}" -lt 10 ] || continue
    [ "$(djvused "$out/$name.djvu" -e n </dev/null)" -le 200 ] || continue
    printf '%s\0%s\0' "$name" "${kinds[${picked[$half]} % ${#kinds[@]}]}"
    picked[$half]=$((${picked[$half]} + 1))
  done < <(while IFS=$'\t' read -r name half; do
             printf '%s\t%s\t%s\n' "$(printf '%s:scan:%s' "$salt" "$name" | sha256sum | cut -c1-16)" "$name" "$half"
           done <"$out/halves.tsv" | sort) |
    xargs -0 -r -P "$jobs" -n 2 bash "$0" --scan "$out" ||
    echo "some scan-like copies failed: run again to retry them" >&2
  echo "scan-like copies made in $(($(date +%s) - start)) s" >&2
fi

# The manifest.
{
  printf 'name\tlanguages\tmaker\tpages\thalf\tscans\tcontents\tbookmarks\tpackage\tpath\tfamily\n'
  while IFS=$'\t' read -r name package path languages maker family; do
    [ -s "$out/$name.pages" ] || continue
    half=$(awk -F '\t' -v n="$name" '$1 == n { print $2 }' "$out/halves.tsv")
    copies=$(cd "$out" && ls "$name"-scan-*.djvu 2>/dev/null | sed "s/^$name-scan-//; s/\.djvu$//" | paste -sd, - || true)
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$languages" "$maker" \
      "$(djvused "$out/$name.djvu" -e n </dev/null)" "$half" "${copies:--}" "$(cat "$out/$name.pages")" \
      "$(wc -l <"$out/$name.bookmarks")" "$package" "$path" "$family"
  done <"$out/books.tsv"
} >"$out/corpus.tsv"
for dropped in "$out"/*.dropped; do
  [ -e "$dropped" ] && echo "left out $(basename "$dropped" .dropped): $(cat "$dropped")" >&2
done
echo "$(($(wc -l <"$out/corpus.tsv") - 1)) books in $out/corpus.tsv" >&2
