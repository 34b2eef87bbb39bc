// The stages of a contents draft that read the document, each with its own
// input and output: the text of the contents pages, the entries in it, the
// numbering that turns printed numbers into pages, and the check of each
// entry on its page. What they read they ask of the page-text source; what
// they make of it, from the pure stages in contents/ (lines, contents lines,
// entries, depths, offsets, headings), which tests feed text directly.
// Shared by the files of the contents draft, not beyond.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "contents/contents_outline.h"
#include "contents/heading_search.h"
#include "destinations/page_map.h"
#include "document/contents_from_pages.h"
#include "outline/failure.h"

namespace quirandelle {

class PageTextSource;

// The text of the contents pages, and what was read to get it.
struct ContentsText {
  std::vector<ContentsPage> contents;  // the contents pages that have text, as read
  // Pages around the contents, read where the offset or the language to
  // read the contents in is not known: their printed numbers and words.
  std::vector<ContentsPage> around;
  // The contents were read by OCR: the document is a scan, and its body has
  // no text to check against or to take page numbers from either.
  bool scan = false;
  size_t ocr_pages = 0;
  std::string ocr_languages;
  std::vector<size_t> ocr_left_out;  // pages OCR did not finish in time
};

// "page 9: the document has 8 pages", for a page asked for that is not there.
Failure PageNotInDocument(size_t page, size_t page_count);

// The contents pages' text: their text layers, with the underscores their
// pictures show; by OCR where they have none (or where asked).
Outcome<ContentsText> ReadContentsText(PageTextSource& source, const ContentsRequest& request,
                                       std::vector<size_t> left_out_before);

// The entries in that text; a failure where no line reads as an entry.
Outcome<std::vector<ContentsEntry>> EntriesOf(const ContentsText& text, const std::vector<size_t>& pages);

// How the entries' printed numbers become pages: the offset given, the page
// titles, or the numbers printed on the pages around the contents (read by
// OCR of their first and last lines on a scan, added to `text.around`).
Outcome<PageNumbering> NumberingOf(PageTextSource& source, const PageMap& pages, const ContentsRequest& request,
                                   const std::vector<ContentsEntry>& entries, ContentsText& text);

// The numbering the headings of the body give (OffsetsFromHeadings), where
// the printed numbers give none or one the headings deny: the offset most
// entries' headings agree on, and each entry that a page printing no number
// moved off it given its page (found_page). None on a scan, whose body has
// no text, or where too few entries are headed on their pages; `placed`:
// the entries headed on the pages so given. Front matter keeps the offset
// its printed roman numbers gave, `roman_offset`.
std::optional<PageNumbering> NumberingByHeadings(PageTextSource& source, const std::vector<size_t>& contents_pages,
                                                 std::optional<int64_t> roman_offset,
                                                 std::vector<ContentsEntry>& entries, size_t& placed);

// The entries whose section number ("2.3", "A.1") neither follows the one
// before it (the next at its depth or any above, a first subsection, or a
// new count from 1) nor is followed by the next lose their confirmation:
// OCR misread the number, and likely the title with it.
void UnconfirmNumbersOutOfSequence(std::vector<ContentsEntry>& entries);

// What the check of a draft's entries on their pages looks at: the page
// each entry leads to, the pages of the entries around it, those whose
// printed number is out of order with theirs, and the pages to read.
struct CheckPlan {
  std::vector<size_t> entry_pages;  // 0: its label leads to no page
  std::vector<HeadingSpan> lost;    // the entries whose page the text lost
  std::vector<size_t> before, after;
  std::vector<bool> out_of_order;
  std::set<size_t> wanted;    // the pages to read
  std::set<size_t> doubtful;  // of them, those where an entry's page is in doubt
  std::vector<std::vector<size_t>> also_titled;  // other pages the entry's label titles
};
CheckPlan PlanCheck(const PageMap& pages, const ContentsDraft& draft);

// The texts of the pages the check wants; on a scan, the pages in doubt are
// searched page by page for the heading of the entry in doubt, a few of
// them, until it is found.
std::optional<Failure> ReadPagesToCheck(PageTextSource& source, const CheckPlan& plan,
                                        const std::vector<ContentsEntry>& entries, std::vector<ContentsPage>& read);

// Every entry of `draft` looked for in the texts `read` of the pages it may
// stand on: confirmed, its page put right, found, or spaced as its heading
// prints it.
void CheckOnPageTexts(const CheckPlan& plan, const std::vector<ContentsPage>& read, ContentsDraft& draft);

// The two together: the pages read, and the entries checked on them.
std::optional<Failure> CheckOnPages(PageTextSource& source, const PageMap& pages, ContentsDraft& draft);

}  // namespace quirandelle
