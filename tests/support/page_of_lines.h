// Pages of a book's body written by a test: lines of words whose ink is
// drawn as their letters make it, in the type sizes the test gives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "contents/body_headings.h"
#include "contents/unicode_text.h"

namespace quirandelle::testing {

// A line of words set in type of `em` pixels, whose baseline is at
// `baseline` (y upwards): each word's ink as its letters make it, rising
// for capitals, digits and ascenders, falling for descenders.
inline VisualLine SetLine(int left, int baseline, int em, const std::string& text) {
  VisualLine line;
  int x = left;
  std::u32string all = DecodeUtf8(text);
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find(U' ', start);
    if (end == std::u32string::npos) end = all.size();
    Word word;
    word.text = all.substr(start, end - start);
    bool up = false, down = false;
    for (char32_t c : word.text) {
      up = up || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || std::u32string_view(U"bdfhklti").find(c) != std::u32string_view::npos;
      down = down || std::u32string_view(U"gjpqy,").find(c) != std::u32string_view::npos;
    }
    word.left = x;
    word.right = x + static_cast<int>(word.text.size()) * em / 2;
    word.bottom = baseline - (down ? em / 4 : 0);
    word.top = baseline + (up ? em * 3 / 4 : em / 2);
    x = word.right + em / 3;
    line.words.push_back(word);
    start = end + 1;
  }
  line.left = left;
  line.right = x;
  line.bottom = baseline - em / 4;
  line.top = baseline + em * 3 / 4;
  return line;
}

inline constexpr int kBody = 40;
inline const std::string kText = "the words of a line of running text go on and on in the body type of the book";

// A page of the body: a running head that prints its page's number, the
// lines given (type size, text; a size of 0 is a blank line's worth of
// space), and running text between them.
inline PageOfLines BodyPage(size_t number, const std::vector<std::pair<int, std::string>>& lines) {
  PageOfLines page{number, {}};
  int y = 3000;
  page.lines.push_back(SetLine(300, y, kBody, "A Book of Examples " + std::to_string(number + 10)));
  y -= 3 * kBody;
  for (const auto& [size, text] : lines) {
    if (size == 0) {
      y -= 2 * kBody;
      continue;
    }
    page.lines.push_back(SetLine(300, y, size, text));
    y -= size * 3 / 2;
  }
  for (int i = 0; i < 4; ++i, y -= kBody * 3 / 2) page.lines.push_back(SetLine(300, y, kBody, kText));
  return page;
}

}  // namespace quirandelle::testing
