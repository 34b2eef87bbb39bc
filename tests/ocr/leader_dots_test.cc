// Leader dots erased from a grey picture the test draws: squares of ink for
// the dots, taller strokes for the letters and digits around them.
#include "ocr/leader_dots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quirandelle {
namespace {

constexpr int kWidth = 1400, kHeight = 120, kDpi = 300;
constexpr int kBaseline = 80;  // the bottom row of the marks drawn

struct Mark {
  int left, top, width, height;
  bool erased;  // a leader dot: it must go
};

// A dot of 6 pixels (a 14-point full stop at 300 dpi) on the baseline.
Mark Dot(int left, bool erased, int size = 6) { return {left, kBaseline - size, size, size, erased}; }
// A digit or letter: a stroke as tall as the type.
Mark Glyph(int left) { return {left, kBaseline - 30, 18, 30, false}; }

// Dots `step` apart from `from` on, `count` of them.
std::vector<Mark> Leaders(int from, int count, int step = 26, bool erased = true) {
  std::vector<Mark> marks;
  for (int i = 0; i < count; ++i) marks.push_back(Dot(from + i * step, erased));
  return marks;
}

std::vector<Mark> Joined(std::vector<std::vector<Mark>> parts) {
  std::vector<Mark> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct Case {
  std::string name;
  std::vector<Mark> marks;
};

TEST(LeaderDots, OnlyRowsOfEvenlySpacedDotsGo) {
  const std::vector<Case> cases = {
      {"a row of leaders between a title and its number",
       Joined({{Glyph(40), Glyph(70)}, Leaders(120, 30), {Glyph(1320)}})},
      {"four dots are the fewest that lead", Leaders(100, 4)},
      {"three dots are an ellipsis", Leaders(100, 3, 26, false)},
      {"the points of a section number, digits between them",
       {Glyph(100), Dot(124, false), Glyph(136), Dot(160, false), Glyph(172), Dot(196, false), Glyph(208),
        Dot(232, false), Glyph(244)}},
      {"a full stop before the leaders stands farther off and stays",
       Joined({{Glyph(40), Dot(62, false)}, Leaders(130, 20)})},
      {"marks too large for dots: bullets", {Dot(100, false, 14), Dot(126, false, 14), Dot(152, false, 14),
                                             Dot(178, false, 14), Dot(204, false, 14)}},
      {"dashes, not dots", {{100, kBaseline - 3, 9, 3, false}, {126, kBaseline - 3, 9, 3, false},
                            {152, kBaseline - 3, 9, 3, false}, {178, kBaseline - 3, 9, 3, false},
                            {204, kBaseline - 3, 9, 3, false}}},
      {"dots too far apart to lead", Leaders(100, 6, 120, false)},
      {"dots at two heights are no row",
       {Dot(100, false), {126, kBaseline - 30, 6, 6, false}, Dot(152, false), {178, kBaseline - 30, 6, 6, false},
        Dot(204, false), {230, kBaseline - 30, 6, 6, false}}},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> grey(static_cast<size_t>(kWidth) * kHeight, 255);
    for (const Mark& m : c.marks) {
      for (int y = m.top; y < m.top + m.height; ++y) {
        for (int x = m.left; x < m.left + m.width; ++x) grey[static_cast<size_t>(y) * kWidth + x] = 0;
      }
    }
    size_t dots = 0;
    for (const Mark& m : c.marks) dots += m.erased;
    EXPECT_EQ(EraseLeaderDots(grey, kWidth, kHeight, kDpi), dots) << c.name;
    // Every pixel of a dot is white now, every other mark is whole.
    for (const Mark& m : c.marks) {
      int ink = 0;
      for (int y = m.top; y < m.top + m.height; ++y) {
        for (int x = m.left; x < m.left + m.width; ++x) ink += grey[static_cast<size_t>(y) * kWidth + x] < 128;
      }
      EXPECT_EQ(ink, m.erased ? 0 : m.width * m.height) << c.name << ": the mark at " << m.left;
    }
  }
}

}  // namespace
}  // namespace quirandelle
