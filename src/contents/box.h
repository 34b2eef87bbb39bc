// A box on a page, in the page's own coordinates as its text layer gives
// them: pixels of the page, y growing upwards, so top > bottom.
#pragma once

#include <algorithm>

namespace quirandelle {

struct Box {
  int left = 0, bottom = 0, right = 0, top = 0;
  int width() const { return right - left; }
  int height() const { return top - bottom; }
  bool operator==(const Box&) const = default;
};

// Whether two boxes stand on one line of print: their heights overlap by at
// least half the smaller one. Boxes that only touch, or words of two lines
// whose descenders and ascenders meet, do not.
inline constexpr int kSameLineOverlapDivisor = 2;
inline bool SameLine(const Box& a, const Box& b) {
  const int overlap = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return kSameLineOverlapDivisor * overlap >= std::min(a.height(), b.height());
}

}  // namespace quirandelle
