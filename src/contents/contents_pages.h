// The pages of a document that hold its printed table of contents, found
// from their text: lines that end in page numbers, numbers that rise from
// line to line and from page to page, a contents heading at the top.
#pragma once

#include <cstddef>
#include <vector>

#include "contents/contents_extractor.h"

namespace quirandelle {

// The pages to look at: the front of the book, where most print their
// contents, and its end, where some do.
std::vector<size_t> PagesToSearchForContents(size_t page_count);

// Of `pages` (each page's text, in the document's order), the run of pages
// that holds the contents; empty when none does.
std::vector<size_t> FindContentsPages(const std::vector<ContentsPage>& pages);

// The rule for a page that reads as a contents, whichever way its lines
// were read: `entries` of its `lines` end in a page number; under a
// contents heading near its top fewer will do.
bool ReadsAsContents(size_t entries, size_t lines, bool under_heading);

// Whether a page whose words are known only by their boxes (a scan's layout,
// before OCR reads it) is laid out as contents: many rows that end in a
// short word (a page number) set apart from the title before it, those
// short words aligned on one right edge.
bool LaidOutAsContents(const TextZone& page);

}  // namespace quirandelle
