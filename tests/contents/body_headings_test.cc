// The headings of a book's body, told from its pages' lines as a reader
// tells them.
#include "contents/body_headings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

// A line of words set in type of `em` pixels, whose baseline is at
// `baseline` (y upwards): each word's ink as its letters make it, rising
// for capitals, digits and ascenders, falling for descenders.
VisualLine Set(int left, int baseline, int em, const std::string& text) {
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

constexpr int kBody = 40;
const std::string kText = "the words of a line of running text go on and on in the body type of the book";

// A page of the body: a running head that prints its page's number, the
// lines given (type size, text; a size of 0 is a blank line's worth of
// space), and running text between them.
PageOfLines Page(size_t number, const std::vector<std::pair<int, std::string>>& lines) {
  PageOfLines page{number, {}};
  int y = 3000;
  page.lines.push_back(Set(300, y, kBody, "A Book of Examples " + std::to_string(number + 10)));
  y -= 3 * kBody;
  for (const auto& [size, text] : lines) {
    if (size == 0) {
      y -= 2 * kBody;
      continue;
    }
    page.lines.push_back(Set(300, y, size, text));
    y -= size * 3 / 2;
  }
  for (int i = 0; i < 4; ++i, y -= kBody * 3 / 2) page.lines.push_back(Set(300, y, kBody, kText));
  return page;
}

TEST(BodyHeadings, AreToldByTypeNumberingAndSpaceAndTakeTheirDepthFromTheNumbering) {
  const std::vector<PageOfLines> pages = {
      Page(1, {{70, "Chapter 1"}, {70, "Getting Started"}, {0, ""}, {kBody, kText}}),
      Page(2, {{kBody, kText}, {kBody, "short last line."}, {0, ""}, {50, "1.1 Installing"}, {kBody, kText}}),
      // A section number the text layer split at its point; a caption; a formula.
      Page(3, {{kBody, kText}, {0, ""}, {kBody, "1.1 .1 From the sources"}, {kBody, kText}, {0, ""},
               {50, "Figure 2 The build"}, {0, ""}, {50, "x = y + 2"}, {0, ""}, {kBody, kText}}),
      Page(4, {{kBody, kText}, {0, ""}, {50, "1.2 Running the"}, {50, "program at last"}, {kBody, kText}}),
      Page(5, {{70, "Chapter 2"}, {70, "Going On"}, {0, ""}, {kBody, kText}, {0, ""}, {50, "Further Reading"}}),
  };
  const std::vector<BodyHeading> found = FindBodyHeadings(pages);
  std::vector<std::string> got;
  for (const BodyHeading& h : found) {
    got.push_back(std::string(static_cast<size_t>(h.depth), '\t') + EncodeUtf8(h.title) + " @" + std::to_string(h.page));
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "Chapter 1. Getting Started @1",
                     "\t1.1 Installing @2",
                     "\t\t1.1.1 From the sources @3",
                     "\t1.2 Running the program at last @4",
                     "Chapter 2. Going On @5",
                     "\tFurther Reading @5",  // unnumbered, in the sections' type
                 }));
}

// In a book that numbers its sections, unnumbered headings in smaller type
// are minor ones ("Examples"); a name from the code that the heading's face
// printed without its underscores gets them back from the running text.
TEST(BodyHeadings, MinorHeadingsGoAndNamesFromTheCodeKeepTheirUnderscores) {
  const std::string code = "the routine glp_add_arc adds an arc and glp_del_arc takes it away again at last";
  std::vector<PageOfLines> pages;
  for (int n = 1; n <= 5; ++n) {
    pages.push_back(Page(static_cast<size_t>(n), {{kBody, kText}, {0, ""}, {50, "1." + std::to_string(n) + " Part " + std::to_string(n)},
                                                  {kBody, code}, {0, ""}, {47, "Examples"}, {kBody, kText}}));
  }
  pages.push_back(Page(6, {{kBody, kText}, {0, ""}, {50, "1.6 glp add arc"}, {kBody, code}}));
  std::vector<std::string> got;
  for (const BodyHeading& h : FindBodyHeadings(pages)) got.push_back(EncodeUtf8(h.title));
  EXPECT_EQ(got, (std::vector<std::string>{"1.1 Part 1", "1.2 Part 2", "1.3 Part 3", "1.4 Part 4", "1.5 Part 5",
                                           "1.6 glp_add_arc"}));
}

// Nothing but running text has no headings.
TEST(BodyHeadings, NoneInRunningText) {
  EXPECT_TRUE(FindBodyHeadings({Page(1, {}), Page(2, {}), Page(3, {})}).empty());
  EXPECT_TRUE(FindBodyHeadings({}).empty());
}

}  // namespace
}  // namespace quirandelle
