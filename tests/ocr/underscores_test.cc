// Underscores put back between words of a text layer where the page's
// picture shows the rule: a page the test draws as a PBM (letters as
// strokes, and what lies in the gap between two words), made a DjVu page
// with cjb2, and a text zone written for it.
#include "ocr/underscores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/process.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

constexpr int kWidth = 1200, kHeight = 300;  // pixels at 300 dpi, the page's own units
constexpr int kBottom = 100, kTop = 140;     // the words' box, y upwards

struct Rect {
  int left, bottom, right, top;  // page units, y upwards, right and top excluded
};

// A word of strokes 6 wide, 14 apart, from `left` to `right`.
std::vector<Rect> Word(int left, int right) {
  std::vector<Rect> strokes;
  for (int x = left; x + 6 <= right; x += 14) strokes.push_back({x, kBottom, x + 6, kTop});
  return strokes;
}

void MakePage(const std::string& path, const std::vector<Rect>& ink) {
  std::string pbm = "P1\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
  for (int row = 0; row < kHeight; ++row) {
    const int y = kHeight - 1 - row;
    for (int x = 0; x < kWidth; ++x) {
      bool dark = false;
      for (const Rect& r : ink) dark = dark || (x >= r.left && x < r.right && y >= r.bottom && y < r.top);
      pbm += dark ? '1' : '0';
    }
    pbm += '\n';
  }
  TempDir work;
  WriteFileBytes(work / "page.pbm", pbm);
  const ProcessResult r = RunProcess({"cjb2", "-dpi", "300", work / "page.pbm", path});
  ASSERT_TRUE(r.Succeeded()) << r.error_output;
}

TextZone WordZone(int left, int right, const std::string& text) {
  TextZone word;
  word.kind = "word";
  word.left = left, word.bottom = kBottom, word.right = right, word.top = kTop;
  word.text = text;
  return word;
}

// A page of one line: "glp" "create" "graph", the first two 40 apart, the
// last two 200 apart.
TextZone Line() {
  TextZone line;
  line.kind = "line";
  line.left = 100, line.bottom = kBottom, line.right = 900, line.top = kTop;
  line.children = {WordZone(100, 300, "glp"), WordZone(340, 600, "create"), WordZone(800, 900, "graph")};
  TextZone page;
  page.kind = "page";
  page.right = kWidth, page.top = kHeight;
  page.children = {line};
  return page;
}

std::vector<std::string> Words(const TextZone& page) {
  std::vector<std::string> out;
  for (const TextZone& word : page.children.at(0).children) out.push_back(word.text);
  return out;
}

struct Case {
  std::string name;
  std::vector<Rect> in_the_gap;  // between "glp" and "create"
  std::vector<std::string> words;
};

TEST(Underscores, ARuleAtTheBaselineBetweenTwoWordsJoinsThem) {
  const std::vector<std::string> apart = {"glp", "create", "graph"};
  const std::vector<Case> cases = {
      {"an underscore", {{303, kBottom, 337, kBottom + 3}}, {"glp_create", "graph"}},
      {"an underscore that touches a letter's stroke", {{296, kBottom, 340, kBottom + 3}}, {"glp_create", "graph"}},
      {"nothing between them", {}, apart},
      {"a hyphen at the middle of the type", {{305, kBottom + 18, 335, kBottom + 22}}, apart},
      {"an underline under both words", {{100, kBottom - 6, 600, kBottom - 3}}, apart},
      {"dots along the baseline", {{304, kBottom, 308, kBottom + 3}, {316, kBottom, 320, kBottom + 3},
                                   {328, kBottom, 332, kBottom + 3}}, apart},
      {"a block, not a thin rule", {{305, kBottom, 335, kBottom + 20}}, apart},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<Rect> ink = Word(100, 300);
    for (const std::vector<Rect>& word : {Word(340, 600), Word(800, 900)}) ink.insert(ink.end(), word.begin(), word.end());
    ink.insert(ink.end(), c.in_the_gap.begin(), c.in_the_gap.end());
    MakePage(dir / "page.djvu", ink);
    TextZone page = Line();
    EXPECT_EQ(RestoreUnderscores(dir / "page.djvu", 1, page), apart.size() - c.words.size()) << c.name;
    EXPECT_EQ(Words(page), c.words) << c.name;
    if (c.words.size() < apart.size()) {
      // The joined word's box holds both.
      EXPECT_EQ(page.children[0].children[0].left, 100) << c.name;
      EXPECT_EQ(page.children[0].children[0].right, 600) << c.name;
    }
  }
}

TEST(Underscores, APageThatCannotBeRenderedIsLeftAsItIs) {
  TempDir dir;
  WriteFileBytes(dir / "text.djvu", "not a DjVu document");
  for (const std::string& document : {dir / "text.djvu", dir / "none.djvu"}) {
    TextZone page = Line();
    EXPECT_EQ(RestoreUnderscores(document, 1, page), 0u) << document;
    EXPECT_EQ(Words(page), (std::vector<std::string>{"glp", "create", "graph"})) << document;
  }
}

}  // namespace
}  // namespace quirandelle
