// The pages of a document that hold its printed table of contents, found
// from their text: a run of lines that end in page numbers, close together,
// whose numbers rise from line to line across the pages, wherever on its
// pages it starts and ends (under a title block, above the first chapter).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "contents/contents_extractor.h"

namespace quirandelle {

// The pages to look at: the front of the book, where most print their
// contents, and its end, where some do.
std::vector<size_t> PagesToSearchForContents(size_t page_count);

// Of `pages` (each page's text, in the document's order), the run of pages
// that holds the contents; empty when none does.
std::vector<size_t> FindContentsPages(const std::vector<ContentsPage>& pages);

// A run of contents lines in `pages`' lines as the contents reader reads them
// (ContentsLinesOf): from its first entry to its last, by the index of the
// page in `pages` and of the line in that page's lines. A run ends where
// the lines go on too far without a page number, or where the numbers fall
// back and stay back: another list (of figures, of tables) starts there.
struct ContentsRun {
  size_t first_page = 0, first_line = 0;
  size_t last_page = 0, last_line = 0;
  size_t entries = 0;
  bool heading = false;  // a contents heading stands at its head
  bool rising = false;   // its numbers rise steadily, as a contents' do
  // Of its entries, those whose titles stand on the other pages looked at,
  // one offset from their numbers (BestContentsRun counts them).
  size_t borne_out = 0;
};
// The runs that may be contents, in the pages' order: close enough, rising
// enough (`rising` where they rise steadily).
std::vector<ContentsRun> ContentsRuns(const std::vector<ContentsPage>& pages,
                                      const std::vector<std::vector<ContentsLine>>& lines);
// Of them, the contents: a run whose titles stand on the pages its numbers
// lead to (of those given) first, then one under a contents heading, then
// the one with most entries; none where no run reads as contents.
std::optional<ContentsRun> BestContentsRun(const std::vector<ContentsPage>& pages,
                                           const std::vector<std::vector<ContentsLine>>& lines);

// The rule for a page that reads as a contents, whichever way its lines
// were read: `entries` of its `lines` end in a page number; under a
// contents heading near its top fewer will do.
bool ReadsAsContents(size_t entries, size_t lines, bool under_heading);

// Whether a page whose words are known only by their boxes (a scan's layout,
// before OCR reads it) is laid out as contents: many rows that end in a
// short word (a page number) set apart from the title before it, those
// short words aligned on one right edge, close together wherever on the
// page they stand.
bool LaidOutAsContents(const TextZone& page);

}  // namespace quirandelle
