// The headings of a book's body, for an outline where the book has no
// usable contents: lines a reader sees as headings because they are set
// apart from the text around them, in larger type or capitals, or numbered
// (3.2, III, Chapter 4, Глава 4), often at the top of a page. Running heads
// and feet, figure and table captions and page numbers are not headings.
// Depth comes from the numbering first, then from the type size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "contents/visual_lines.h"

namespace quirandelle {

// One page's lines, top to bottom, as BuildLines gives them.
struct PageOfLines {
  size_t page = 0;  // from 1
  std::vector<VisualLine> lines;
};

struct BodyHeading : Box {
  size_t page = 0;
  std::u32string title;  // its words spaced, a wrapped heading joined
  int depth = 0;         // 0 for the top, never more than one below the one before
  int type_size = 0;
  bool confirmed = false;
};

// The headings of `pages`, in page order.
std::vector<BodyHeading> FindBodyHeadings(const std::vector<PageOfLines>& pages);

}  // namespace quirandelle
