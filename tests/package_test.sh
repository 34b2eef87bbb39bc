#!/usr/bin/env bash
# Builds the Debian package from the build directory and checks it the way
# Debian does: lintian without errors or warnings, the programs stripped,
# the manual pages, copyright, changelog and software-centre metadata in it,
# and the metadata and desktop entry valid.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/quirandelle_*.deb)

lintian --suppress-tags running-with-root-privileges "$deb" >"$work/lintian.txt" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.txt"; then
  echo "lintian reports the above" >&2
  exit 1
fi

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents.txt"
for f in ./usr/bin/quirandelle ./usr/bin/quirandelle-outline \
         ./usr/share/man/man1/quirandelle.1.gz ./usr/share/man/man1/quirandelle-outline.1.gz \
         ./usr/share/doc/quirandelle/copyright ./usr/share/doc/quirandelle/changelog.gz \
         ./usr/share/metainfo/io.github.quirandelle.metainfo.xml ./usr/share/applications/quirandelle.desktop \
         ./usr/lib/quirandelle/quirandelle-outline-l10n.so ./usr/lib/quirandelle/quirandelle-ocr.so \
         ./usr/share/quirandelle/help_ru.txt; do
  grep -qx "$f" "$work/contents.txt" || { echo "not in the package: $f" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
for program in quirandelle quirandelle-outline; do
  if readelf -S "$work/root/usr/bin/$program" | grep -q '\.debug_info'; then
    echo "$program is not stripped" >&2
    exit 1
  fi
done
# The maintainer is the project's, not a placeholder.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$maintainer" = "$(head -n1 "$source/packaging/maintainer")" ] || { echo "maintainer: $maintainer" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || { echo "no libc dependency" >&2; exit 1; }
# Tesseract comes with the OCR module, loaded on the first reading: the
# programs start without it, but the package still depends on it.
for program in quirandelle quirandelle-outline; do
  if readelf -d "$work/root/usr/bin/$program" | grep -E 'NEEDED.*(tesseract|lept)|R(UN)?PATH'; then
    echo "$program links Tesseract or carries a run path" >&2
    exit 1
  fi
done
dpkg-deb -f "$deb" Depends | grep -q 'libtesseract' || { echo "no Tesseract dependency" >&2; exit 1; }

# Every command, option and exit status of the tool is in its manual page.
man_text=$(MANWIDTH=200 man --warnings=all -l "$work/root/usr/share/man/man1/quirandelle-outline.1.gz" 2>"$work/man.err")
if [ -s "$work/man.err" ]; then cat "$work/man.err" >&2; exit 1; fi
for word in text sexp export import check pages contents from to --offset pdftk pdfoutline cpdf tocgen html list; do
  grep -qw -- "$word" <<<"$man_text" || { echo "quirandelle-outline.1 does not name $word" >&2; exit 1; }
done
MANWIDTH=200 man --warnings=all -l "$work/root/usr/share/man/man1/quirandelle.1.gz" >/dev/null 2>"$work/man.err"
if [ -s "$work/man.err" ]; then cat "$work/man.err" >&2; exit 1; fi

appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.quirandelle.metainfo.xml"
desktop-file-validate "$work/root/usr/share/applications/quirandelle.desktop"
echo "package checked: $(basename "$deb")"
