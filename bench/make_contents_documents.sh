#!/usr/bin/env bash
# Makes the documents that contents_bench scores: PDF manuals from Debian's
# documentation packages converted with pdf2djvu (text layer and outline from
# the PDF), and a copy of each whose contents pages carry tesseract's OCR
# instead. Nothing here goes into the repository.
#
#   bench/make_contents_documents.sh [DIRECTORY]    (default build/contents-documents)
#
# Needs pdf2djvu, djvulibre-bin, tesseract-ocr and tesseract-ocr-eng; a manual
# whose package is not installed is skipped with a message naming the package.
set -euo pipefail
out=${1:-build/contents-documents}
mkdir -p "$out"

for tool in pdf2djvu djvused ddjvu tesseract; do
  command -v "$tool" >/dev/null || {
    echo "missing $tool: apt-get install pdf2djvu djvulibre-bin tesseract-ocr tesseract-ocr-eng" >&2
    exit 2
  }
done

# name, package, PDF (perhaps gzipped), the pages of its printed contents
manuals=(
  "libtasn1 libtasn1-doc /usr/share/doc/libtasn1-doc/libtasn1.pdf 3"
  "nettle nettle-dev /usr/share/doc/nettle-dev/nettle.pdf.gz 3-5"
  "gnucobol gnucobol3 /usr/share/doc/gnucobol3/gnucobol.pdf.gz 3-5"
  "gmpl glpk-doc /usr/share/doc/glpk-doc/gmpl.pdf 3-5"
  "graphs glpk-doc /usr/share/doc/glpk-doc/graphs.pdf 3-4"
)

# tesseract's TSV as djvused's text layer of a page W wide and H high.
tsv_to_text_layer() {
  awk -F '\t' -v H="$1" -v W="$2" -f "$(dirname "$0")/tesseract_tsv_to_text_layer.awk"
}

for manual in "${manuals[@]}"; do
  read -r name package pdf pages <<<"$manual"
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

  if [ ! -s "$out/$name-ocr.djvu" ]; then
    echo "OCR of $name's contents pages" >&2
    work=$(mktemp -d)
    cp "$out/$name.djvu" "$work/ocr.djvu"
    IFS=, read -ra parts <<<"$pages"
    for part in "${parts[@]}"; do
      first=${part%-*}
      last=${part#*-}
      for ((p = first; p <= last; p++)); do
        read -r W H < <(djvused "$work/ocr.djvu" -e "select $p; size" | sed 's/width=\([0-9]*\) height=\([0-9]*\).*/\1 \2/')
        ddjvu -format=pgm -page="$p" -size="${W}x${H}" -aspect=no "$work/ocr.djvu" "$work/page.pgm"
        tesseract "$work/page.pgm" "$work/page" -l eng tsv >/dev/null 2>&1
        tsv_to_text_layer "$H" "$W" <"$work/page.tsv" >"$work/page.txt"
        djvused "$work/ocr.djvu" -e "select $p; remove-txt; set-txt $work/page.txt" -s
      done
    done
    echo "$pages" >"$out/$name-ocr.pages"
    mv "$work/ocr.djvu" "$out/$name-ocr.djvu"
    rm -rf "$work"
  fi
  echo "$pages" >"$out/$name-ocr.pages"
done
echo "documents in $out" >&2
