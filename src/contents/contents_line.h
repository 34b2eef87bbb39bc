// One line of a contents page taken apart: its title, the dot leaders, the
// page label it ends with.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "contents/letters.h"
#include "contents/numbering.h"
#include "contents/visual_lines.h"

namespace quirandelle {

bool IsLeaderChar(char32_t c);
int LeaderWeight(char32_t c);  // an ellipsis counts as three dots

// One line of a contents page, taken apart, in the box of the line.
struct ContentsLine : Box {
  std::u32string title;  // leaders and label removed
  std::u32string label;
  bool leaders_only = false;
  int type_size = 0;  // the median height of its words
  int label_right = 0;  // the right edge of the label's word, for aligning pages
  bool first_or_last = false;  // the first or last line of its page
  bool lost_label = false;     // dot leaders that lead to no page number: OCR lost it
};

// The line's words as text: words closer than a fifth of the type size are
// pieces of one word, wider gaps a space. Where each word starts in the text,
// and the gap before it, when asked for.
std::u32string JoinedText(const VisualLine& line, std::vector<size_t>* word_start = nullptr,
                          std::vector<int>* gap_before = nullptr);

// `page_right`: the right edge of the page.
ContentsLine ReadLine(const VisualLine& line, int page_right);

}  // namespace quirandelle
