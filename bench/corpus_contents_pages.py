#!/usr/bin/env python3
"""Finds the pages of a book's printed contents from its bookmarks, for the corpus.

    corpus_contents_pages.py BOOKMARKS TEXT

BOOKMARKS has a line "level<TAB>page<TAB>title" per bookmark; TEXT is the
book's text with a form feed after each page (pdftotext's output). Prints the
contents pages as "first-last" (or "page"), or nothing when there are none.

The rule, written down before any book was measured:
  * A line is an entry when it ends in a page number (arabic in any script,
    or roman in either case, perhaps glued to the title, perhaps after
    leaders) and the rest of the line, without spaces, dots, leaders and a
    leading section number, compared case-blind and without accents, is a
    bookmark's title compared the same way, or the tail of one (at least four characters and
    a third of it: a title wrapped onto two lines), or ends with one (at
    least half the line: "Chapter 3 Title"). A line written right to left
    is an entry when it holds a number and its letters, all numbers left
    out, are those of a bookmark's title (its page and section numbers come
    out on either side).
  * A page's score is the number of different bookmarks its entries name,
    or 0 when the entries are fewer than ten and than a third of its lines
    that end with a number after a word; two columns side by side are two
    lines (a number followed by a gap of two spaces or more ends an entry).
  * A contents is a run of consecutive pages scoring at least 2 holding a page
    that scores at least 3 (or, for a book of fewer than 8 bookmarks, all of
    them on one page), and the page after it if that page scores at least 1
    (a contents that ends on the page where its first chapter begins).
  * Of several runs the one whose entries name the most bookmarks is the
    contents (a chapter's own short contents, an index or a list of figures
    names fewer).
"""
import os
import re
import sys
import unicodedata

NUMBER = re.compile(r"(?:\d+|[ivxlcdm]+|[IVXLCDM]+)\s*$")
COLUMN_GAP = re.compile(r"(?<=\d)\s{2,}(?=\S)")
SECTION = re.compile(r"^(?:[0-9IVXLCDMivxlcdm]+[.\d]*|[A-Z]\.[\d.]*|§)\s*")


def squeeze(text):
    # Outlines often drop the accents the page prints (or the other way round).
    text = unicodedata.normalize("NFKD", unicodedata.normalize("NFKC", text).casefold())
    text = text.replace("đ", "d").replace("ı", "i")
    return "".join(ch for ch in text if ch.isalnum() and not unicodedata.combining(ch))


def right_to_left(line):
    return any(unicodedata.bidirectional(ch) in ("R", "AL") for ch in line)


def main(bookmarks_path, text_path):
    titles = {}
    with open(bookmarks_path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t", 2)
            if len(parts) < 3:
                continue
            title = SECTION.sub("", parts[2].strip())
            key = squeeze(title) or squeeze(parts[2])
            if len(key) >= 2:
                titles.setdefault(key, len(titles))
    with open(text_path, encoding="utf-8", errors="replace") as f:
        pages = f.read().split("\f")

    def letters(text):
        return "".join(ch for ch in squeeze(text) if not ch.isdigit())

    rtl_titles = {letters(title): index for title, index in titles.items()}

    def named(line):
        line = "".join(ch for ch in line if unicodedata.category(ch) != "Cf").strip()
        if right_to_left(line):
            # Page and section numbers come out on either side of the title.
            return rtl_titles.get(letters(line)) if re.search(r"\d", line) else None
        match = NUMBER.search(line)
        if not match or match.start() == 0:
            return None
        before = line[: match.start()]
        key = squeeze(SECTION.sub("", before.strip()))
        if not key:
            return None
        if key in titles:
            return titles[key]
        for title, index in titles.items():
            if len(key) >= max(4, len(title) / 3) and title.endswith(key):
                return index
            if len(title) >= max(4, len(key) / 2) and key.endswith(title):
                return index
        return None

    def numbered(line):
        line = "".join(ch for ch in line if unicodedata.category(ch) != "Cf").strip()
        if right_to_left(line):
            return bool(re.search(r"\d", line)) and any(ch.isalpha() for ch in line)
        match = NUMBER.search(line)
        return bool(match) and any(ch.isalpha() for ch in line[: match.start()])

    scores = []
    for page in pages:
        # Columns set side by side come out on one line: a number and a gap end an entry.
        lines = [part for line in page.splitlines() for part in COLUMN_GAP.split(line)]
        lines = [line for line in lines if numbered(line)]
        names = [named(line) for line in lines]
        hits = {index for index in names if index is not None}
        matched = len(names) - names.count(None)
        # A list of figures or an index shares a few titles, among many other lines.
        scores.append(hits if 3 * matched >= len(lines) or matched >= 10 else set())
        if "CONTENTS_DEBUG" in os.environ and hits:
            print(f"page {len(scores)}: {len(hits)}, {matched} of {len(lines)}", file=sys.stderr)
    few = len(titles) < 8
    runs = []
    p = 0
    while p < len(scores):
        if len(scores[p]) < 2:
            p += 1
            continue
        first = p
        while p < len(scores) and len(scores[p]) >= 2:
            p += 1
        last = p - 1
        best = max(len(scores[q]) for q in range(first, last + 1))
        if best >= 3 or (few and best >= len(titles)):
            if p < len(scores) and len(scores[p]) >= 1:
                last = p
            names = set().union(*scores[first : last + 1])
            runs.append((len(names), -first, first, last))
    if not runs:
        return 0
    _, _, first, last = max(runs)
    print(f"{first + 1}" if first == last else f"{first + 1}-{last + 1}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
