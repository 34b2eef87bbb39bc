/*
 * Closes gaps in title text with two independent functions that judge by the characters next to
 * each gap.
 */
#include "contents/title_text.h"

#include "contents/letters.h"

namespace quirandelle {

std::u32string WithSectionNumberWhole(std::u32string text) {
  size_t i = 0;
  while (i < text.size() && (IsDigit(text[i]) || text[i] == U'.')) {
    ++i;
    if (i + 2 < text.size() && text[i] == U' ' && text[i + 1] == U'.' && IsDigit(text[i + 2]) && IsDigit(text[i - 1])) {
      text.erase(i, 1);
    }
  }
  return text;
}

std::u32string JoinWrapped(const std::u32string& a, const std::u32string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (a.back() == U'-' || a.back() == U'\u2010') {
    const bool broken = a.size() >= 2 && IsLower(a[a.size() - 2]) && IsLower(b.front());
    return broken ? a.substr(0, a.size() - 1) + b : a + b;
  }
  // Chinese and Japanese run on from line to line without a space.
  if (IsUnspacedLetter(a.back()) && IsUnspacedLetter(b.front())) return a + b;
  return a + U' ' + b;
}

}  // namespace quirandelle
