#!/usr/bin/env bash
# Makes the documents that the contents and page-check benchmarks score on
# books whose typesetting the code was not written against: PDF manuals from
# Debian's documentation packages made by other toolchains and in other
# languages, converted with pdf2djvu (text layer and outline from the PDF),
# and for each
#   NAME-scan.djvu  a copy as a scanner gives it: every page rendered at its
#                   300 dpi, tilted a fraction of a degree, made bitonal and
#                   encoded with cjb2; no text layer, no page titles, no outline;
#   NAME-ocr.djvu   (with --ocr, or --ocr=NAME,NAME for some) the scan-like
#                   copy with tesseract's OCR as its text layer on every page,
#                   and the true outline.
# NAME.pages holds the pages of the printed contents, as a reader finds them.
# Nothing here goes into the repository.
#
#   bench/make_unseen_documents.sh [--ocr[=NAMES]] [DIRECTORY]   (default build/unseen-documents)
#
# The manuals marked "held out" are for the final figures only: the code is
# not tuned on them, and their figures are reported apart.
#
# Needs pdf2djvu, djvulibre-bin, netpbm, and for --ocr tesseract-ocr with the
# documents' languages; the packages holding the manuals are named below.
set -euo pipefail
ocr=no
case "${1:-}" in
  --ocr) ocr=all; shift ;;
  --ocr=*) ocr=",${1#--ocr=},"; shift ;;
esac
out=${1:-build/unseen-documents}
mkdir -p "$out"

for tool in pdf2djvu djvused ddjvu cjb2 djvm pnmrotate pamthreshold pamtopnm; do
  command -v "$tool" >/dev/null || {
    echo "missing $tool: apt-get install pdf2djvu djvulibre-bin netpbm" >&2
    exit 2
  }
done

# name, package, PDF (perhaps gzipped), contents pages, tesseract languages;
# the toolchain and language in the comment.
manuals=(
  "reportlab python-reportlab-doc /usr/share/doc/python-reportlab-doc/reportlab-userguide.pdf 2-5 eng"  # ReportLab, English
  "amc-fr auto-multiple-choice-doc-pdf /usr/share/doc/auto-multiple-choice/auto-multiple-choice.fr.pdf 4-8 fra"  # DocBook/dblatex/XeTeX, French
  "stead-ru instead-doc-ru /usr/share/doc/instead/manual/pdf/ru/stead3-ru.pdf 3-5 rus+eng"  # LaTeX/XeTeX, Russian
  "freefem freefem-doc /usr/share/doc/freefem-doc/freefem.pdf 3-4 eng"  # LaTeX/pdfTeX, English
  "edu-fr debian-edu-doc-fr /usr/share/doc/debian-edu-doc-fr/debian-edu-bookworm-manual.pdf 2-6 fra"  # held out: DocBook/dblatex, French
  "why3 why3-doc-pdf /usr/share/doc/why3-doc-pdf/manual.pdf 3-6 eng"  # held out: Sphinx/pdfTeX, English
)

# tesseract's TSV as djvused's text layer of a page W wide and H high.
tsv_to_text_layer() {
  awk -F '\t' -v H="$1" -v W="$2" -f "$(dirname "$0")/tesseract_tsv_to_text_layer.awk"
}

for manual in "${manuals[@]}"; do
  read -r name package pdf pages languages <<<"$manual"
  if [ ! -r "$pdf" ]; then
    echo "skipped $name: install the package $package for $pdf" >&2
    continue
  fi
  if [ ! -s "$out/$name.djvu" ]; then
    echo "converting $name" >&2
    source_pdf=$pdf
    if [[ $pdf == *.gz ]]; then
      source_pdf="$out/$name.pdf"
      gzip -dc "$pdf" >"$source_pdf"
    fi
    pdf2djvu -q -j "$(nproc)" -o "$out/$name.djvu.part" "$source_pdf"
    mv "$out/$name.djvu.part" "$out/$name.djvu"
    [ "$source_pdf" = "$pdf" ] || rm -f "$source_pdf"
  fi
  echo "$pages" >"$out/$name.pages"
  echo "$languages" >"$out/$name.languages"

  if [ ! -s "$out/$name-scan.djvu" ]; then
    echo "scan-like copy of $name" >&2
    work=$(mktemp -d)
    count=$(djvused "$out/$name.djvu" -e n)
    parts=()
    for ((p = 1; p <= count; p++)); do
      read -r W H < <(djvused "$out/$name.djvu" -e "select $p; size" | sed 's/width=\([0-9]*\) height=\([0-9]*\).*/\1 \2/')
      ddjvu -format=pgm -page="$p" -size="${W}x${H}" -aspect=no "$out/$name.djvu" "$work/page.pgm"
      # A tilt that differs from page to page, under half a degree either way.
      angle=$(awk -v p="$p" 'BEGIN { srand(p * 7919); printf "%.2f", (rand() - 0.5) * 0.8 }')
      pnmrotate -background=white "$angle" "$work/page.pgm" | pamthreshold -simple -threshold=0.55 | pamtopnm >"$work/page.pbm"
      printf -v part '%s/p%04d.djvu' "$work" "$p"
      cjb2 -dpi 300 "$work/page.pbm" "$part"
      parts+=("$part")
    done
    djvm -c "$out/$name-scan.djvu.part" "${parts[@]}"
    mv "$out/$name-scan.djvu.part" "$out/$name-scan.djvu"
    rm -rf "$work"
  fi
  echo "$pages" >"$out/$name-scan.pages"
  echo "$languages" >"$out/$name-scan.languages"

  if { [ "$ocr" = all ] || [[ $ocr == *",$name,"* ]]; } && [ ! -s "$out/$name-ocr.djvu" ]; then
    command -v tesseract >/dev/null || { echo "missing tesseract: apt-get install tesseract-ocr" >&2; exit 2; }
    echo "OCR of every page of $name" >&2
    work=$(mktemp -d)
    cp "$out/$name-scan.djvu" "$work/ocr.djvu"
    count=$(djvused "$work/ocr.djvu" -e n)
    script="$work/script"
    : >"$script"
    for ((p = 1; p <= count; p++)); do
      read -r W H < <(djvused "$work/ocr.djvu" -e "select $p; size" | sed 's/width=\([0-9]*\) height=\([0-9]*\).*/\1 \2/')
      ddjvu -format=pbm -page="$p" -size="${W}x${H}" -aspect=no "$work/ocr.djvu" "$work/page.pbm"
      tesseract "$work/page.pbm" "$work/page" -l "$languages" tsv >/dev/null 2>&1
      tsv_to_text_layer "$H" "$W" <"$work/page.tsv" >"$work/page$p.txt"
      echo "select $p; remove-txt; set-txt $work/page$p.txt" >>"$script"
    done
    djvused "$out/$name.djvu" -e print-outline >"$work/outline"
    echo "select; set-outline $work/outline" >>"$script"
    djvused "$work/ocr.djvu" -f "$script" -s
    mv "$work/ocr.djvu" "$out/$name-ocr.djvu"
    rm -rf "$work"
  fi
done
echo "documents in $out" >&2
