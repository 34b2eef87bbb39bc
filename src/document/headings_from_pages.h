// A draft outline from the headings of a book's body, for a book without a
// usable printed contents: every page's text read for the lines a reader sees
// as headings. The contents pages
// themselves are left out: their lines are entries, not headings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "contents/body_headings.h"
#include "contents/contents_extractor.h"
#include "contents/contents_outline.h"
#include "destinations/page_map.h"
#include "outline/failure.h"

namespace quirandelle {

class PageTextSource;

struct HeadingsDraft {
  std::vector<BodyHeading> headings;
  size_t confirmed = 0;                // of the headings, those that stand as the book's headings stand
  std::string text;                    // outline text, a heading a line (ended by LF), each to its page
  std::vector<size_t> pages_read;      // the pages looked at
  std::vector<size_t> contents_pages;  // of them, those left out as the printed contents
  size_t ocr_pages = 0;                // read by OCR, as they have no text
  std::string ocr_languages;
};

// The headings of `pages_asked` (none: every page). Pages without text are
// read by OCR in `ocr_languages` (empty: those of the document's text, or of
// the user's locale, and English), with progress and a way to stop.
Outcome<HeadingsDraft> DraftHeadings(const std::string& document, const PageMap& pages,
                                     std::vector<size_t> pages_asked, const std::string& ocr_languages = {},
                                     const KeepWaiting& keep_waiting = {}, const WorkProgress& progress = {});
// The same, from the page texts of `source`.
Outcome<HeadingsDraft> DraftHeadings(PageTextSource& source, const PageMap& pages, std::vector<size_t> pages_asked);
// The headings in `texts` (page p at p - 1) of the pages `pages_asked`.
Outcome<HeadingsDraft> HeadingsOfTexts(const std::vector<std::optional<TextZone>>& texts, const PageMap& pages,
                                       const std::vector<size_t>& pages_asked);

// The headings beneath the entries of a contents draft: each heading that is
// no entry goes under the last entry whose page is not after its own, as
// deep below it as the body's numbering and type put it below the entry's
// own heading. Headings before the first entry's page stay out. Returns how
// many were added.
size_t AddHeadingsBeneathEntries(std::vector<ContentsEntry>& entries, const std::vector<BodyHeading>& headings,
                                 const PageMap& pages, const PageNumbering& numbering);

// The outline text of the headings (LF between lines): each to its page,
// written as every writer writes a page.
std::string HeadingsText(const std::vector<BodyHeading>& headings, const PageMap& pages);

// "42 headings from 180 pages (3 by OCR); the contents on pages 5-6 left out;
// 40 of 42 headings confirmed by the book's numbering and type".
std::string DescribeHeadings(const HeadingsDraft& draft);

// Below this share of its headings confirmed, a draft is put in only once
// the user agrees (as a contents draft).
bool HeadingsInDoubt(const HeadingsDraft& draft);
// "only 3 of 76 headings stand as the book's headings do: this draft is
// probably wrong — check the pages asked for".
std::string DescribeHeadingsInDoubt(const HeadingsDraft& draft);

}  // namespace quirandelle
