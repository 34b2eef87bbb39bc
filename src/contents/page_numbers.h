// The book's own page numbers: what each page prints in its running head or
// foot, arabic or roman, made into ranges of pages numbered alike, such as
//
//   1-2: none; 3-14: i-xii; 15-400: 1-386; 401-404: none
//
// Blank pages, plates and chapter openings that print no number take the
// number their neighbours give them; a page whose reading disagrees with its
// range keeps the range's number and is named.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contents/text_layer.h"
#include "outline/failure.h"

namespace quirandelle {

enum class NumberStyle { kNone, kArabic, kRoman };

// Pages [first, last] (from 1) numbered in `style` from `start` on (the
// number of page `first`); kNone: pages that carry no number.
struct PageNumberRange {
  size_t first = 0, last = 0;
  NumberStyle style = NumberStyle::kNone;
  int start = 0;
  bool upper = false;  // kRoman: printed in capitals ("XIV"), as the book prints them
  bool operator==(const PageNumberRange&) const = default;
};

struct PageNumbers {
  std::vector<PageNumberRange> ranges;  // every page in one, in order
  // Pages that print a number other than the one their range gives them
  // (a misread, a plate numbered apart).
  std::vector<size_t> disagreeing;
  // Pages given a number whose own head and foot did not read as it: no
  // number read there (a blank page, a chapter opening, what OCR missed) or
  // another one. These are for the user to look at.
  std::vector<size_t> doubtful;
  // The number a page has by its range ("153", "xii"); empty for none.
  std::string NumberOf(size_t page) const;
};

// The pages' numbers from their text; `pages[i]` is page i + 1, none for a
// page without text (whose number then comes from its neighbours).
PageNumbers NumberPages(const std::vector<std::optional<TextZone>>& pages);

// "1-2: none; 3-14: i-xii; 15-400: 1-386".
std::string RangesText(const PageNumbers& numbers);

// Ranges as RangesText writes them, one a line or parted by ";", read back
// for a document of `page_count` pages; pages no range names carry no
// number. A failure names the range that cannot be read and why.
Outcome<PageNumbers> ParseRanges(std::string_view text, size_t page_count);

// "xii" for 12 ("XII" in `upper` case); "" beyond what roman numerals write
// (0, or 4000 and more).
std::string RomanNumeral(int value, bool upper = false);

}  // namespace quirandelle
