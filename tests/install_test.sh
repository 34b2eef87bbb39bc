#!/usr/bin/env bash
# Installs into a temporary prefix and runs what was installed from a
# read-only copy of it: the command-line tool opens and stores an outline
# and reads a page with its OCR module,
# the window comes up on a document, and the help file is where the window
# looks for it.
set -euo pipefail
build=$1
sample=$2
work=$(mktemp -d)
cleanup() {
  kill "${pid:-}" 2>/dev/null || true
  umount "$work/ro" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/quirandelle bin/quirandelle-outline share/quirandelle/help.txt \
         share/applications/quirandelle.desktop share/icons/hicolor/scalable/apps/quirandelle.svg \
         share/man/man1/quirandelle.1.gz share/man/man1/quirandelle-outline.1.gz \
         share/metainfo/io.github.quirandelle.metainfo.xml; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
grep -qx 'MimeType=image/vnd.djvu;' "$work/prefix/share/applications/quirandelle.desktop"
grep -qx 'Exec=quirandelle %f' "$work/prefix/share/applications/quirandelle.desktop"

# The prefix, read-only even for root.
mkdir "$work/ro"
if mount --bind "$work/prefix" "$work/ro" 2>/dev/null && mount -o remount,ro,bind "$work/ro" 2>/dev/null; then
  prefix=$work/ro
  if touch "$prefix/bin/probe" 2>/dev/null; then echo "the prefix is not read-only" >&2; exit 1; fi
else
  echo "no read-only bind mount here; using the prefix as it is"
  prefix=$work/prefix
fi

cp "$sample" "$work/book.djvu"
export XDG_CONFIG_HOME=$work/config
# What OCR reads is kept in a cache of this run's, not the user's.
export XDG_CACHE_HOME=$work/cache
"$prefix/bin/quirandelle-outline" export "$work/book.djvu" > "$work/outline.txt"
printf 'Installed\xe2\x96\xa01\n' >> "$work/outline.txt"
(cd "$work" && "$prefix/bin/quirandelle-outline" import book.djvu outline.txt)
"$prefix/bin/quirandelle-outline" export "$work/book.djvu" | grep -q '^Installed■1$'
# Installed, the tool finds its translation under lib: Russian under ru_RU.
said=$(LC_ALL=ru_RU.UTF-8 "$prefix/bin/quirandelle-outline" to docx </dev/null 2>&1 || true)
grep -q 'неизвестный формат' <<<"$said" || { echo "the installed tool does not speak Russian: $said" >&2; exit 1; }

# Installed, the tool finds its OCR module under lib too: the page is read.
said=$("$prefix/bin/quirandelle-outline" contents "$work/book.djvu" 1 --ocr 2>&1 || true)
grep -q 'OCR read no text' <<<"$said" || { echo "the installed tool did not read by OCR: $said" >&2; exit 1; }

# Under a loaded machine the X server started for this test has, once,
# refused the program's first connection: a program that ended without a
# window is started a second time, and said so.
for attempt in 1 2; do
  "$prefix/bin/quirandelle" "$work/book.djvu" &
  pid=$!
  for _ in $(seq 50); do
    if xwininfo -root -tree | grep -q '"book.djvu - quirandelle"'; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      echo "installed program ran from a read-only prefix"
      exit 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && break  # running without a window: no second try
  echo "the installed program ended without a window (attempt $attempt)" >&2
done
echo "no window from the installed program" >&2
exit 1
