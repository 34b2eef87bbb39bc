#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only those still missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev          # fuzz targets, sanitizers
  libgtest-dev libbenchmark-dev
  djvulibre-bin                     # djvused, and cjb2/c44/djvm/ddjvu for test documents
  libdjvulibre-dev                  # the page preview decodes pages with DjVuLibre's library
  libtesseract-dev                  # OCR of scanned contents pages
  tesseract-ocr-eng tesseract-ocr-rus tesseract-ocr-fra tesseract-ocr-deu  # its language data, and of
  tesseract-ocr-spa tesseract-ocr-ita tesseract-ocr-por tesseract-ocr-pol  # the books people scan most:
  tesseract-ocr-ukr tesseract-ocr-ell tesseract-ocr-chi-sim tesseract-ocr-chi-tra  # Latin, Cyrillic,
  tesseract-ocr-jpn tesseract-ocr-kor tesseract-ocr-ara tesseract-ocr-heb  # Greek, CJK, right to left,
  tesseract-ocr-ces tesseract-ocr-slk tesseract-ocr-nld tesseract-ocr-tur  # and the languages of the books
  tesseract-ocr-vie tesseract-ocr-fas tesseract-ocr-dan tesseract-ocr-ind  # the drafts are measured on
  fonts-dejavu-core                 # the OCR tests render known text into a page
  qt6-base-dev libxcb-xkb-dev libxkbcommon-dev
  qt6-tools-dev qt6-l10n-tools      # the translations: lupdate finds the texts, lrelease compiles them
  qt6-translations-l10n             # Qt's own dialogs in the user's language
  xvfb xauth x11-utils x11-apps x11-xkb-utils fonts-liberation
  openbox                           # a real window manager for the placement test
  shared-mime-info xdg-utils        # the DjVu file type, opening help.txt
  libglib2.0-bin                    # gio: tests launch the file-manager entry as a desktop would
  strace e2fsprogs                  # the store tests: djvused killed at each write, a folder made immutable
  acl attr                          # the store tests: a document's ACL and extended attributes kept
  pdftk-java                        # the outline format tests: bookmarks read and written by PDFtk itself
  dpkg-dev lintian man-db           # the package: its dependencies found, checked as Debian checks it
  appstream desktop-file-utils      # its software-centre metadata and desktop entry validated
  libgumbo-dev                      # the HTML outline format is read as browsers read HTML
  libcli11-dev                      # the command-line tool's options and usage
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
