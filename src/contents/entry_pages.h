// The entries of a contents mapped to pages through the pages where their
// titles stand as headings, for a book whose printed page numbers tell no
// offset (none printed, or numbers that disagree) or one the headings deny.
// An entry printed "12" whose title heads pages 15 and 40 allows the offsets
// 3 and 28; the offset most entries allow is the book's. An entry that
// allows only another one near it keeps that, and the entries after it
// follow it when the next one allows it too: a blank or unnumbered page
// moves the pages after it, not the whole book.
//
//   "1 Preface ... 1", "2 Introduction ... 1", "3 Implicit behavior ... 3",
//   headed on pages 4, 4 and 6: offset 3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "contents/contents_extractor.h"
#include "contents/heading_search.h"

namespace quirandelle {

struct HeadingOffsets {
  std::optional<int64_t> offset;  // none: too few entries agree on one
  size_t agreeing = 0;            // entries headed on their page at that offset
  size_t placed = 0;              // entries headed on the page the mapping gives them
  // Per entry: its page where the mapping moves it off the offset (a local
  // shift); 0 where the offset leads to it, or where it has no number.
  std::vector<size_t> moved;
};

// `first_page`: the first page an entry can lead to (past the contents).
HeadingOffsets OffsetsFromHeadings(const std::vector<ContentsEntry>& entries, const PageHeadings& headings,
                                   size_t first_page);

}  // namespace quirandelle
