// The headings of a book's body, told from its pages' lines as a reader
// tells them.
#include "contents/body_headings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents/unicode_text.h"
#include "support/page_of_lines.h"

namespace quirandelle {
namespace {

using testing::kBody;
using testing::kText;

VisualLine Set(int left, int baseline, int em, const std::string& text) { return testing::SetLine(left, baseline, em, text); }
PageOfLines Page(size_t number, const std::vector<std::pair<int, std::string>>& lines) {
  return testing::BodyPage(number, lines);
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

// A section's number that goes on from the last heading's makes a heading
// of a short line set apart in type a little above the body's, whatever
// its title starts with; not a numbered line indented (code, a list), nor
// one in smaller type, nor a count in a program's output.
TEST(BodyHeadings, ANumberThatGoesOnMakesAHeadingWhateverItsTitleStartsWith) {
  const int section = kBody * 112 / 100;  // above the body's, short of large type
  std::vector<PageOfLines> pages = {
      Page(1, {{60, "9 Environments"}, {kBody, kText}, {0, ""}, {section, "9.22 Tabbing"}, {kBody, kText}}),
      Page(2, {{kBody, kText}, {0, ""}, {section, "9.23 table"}, {kBody, kText}, {0, ""}, {section, "9.24 \\tabular"},
               {kBody, kText}, {0, ""}, {kBody * 9 / 10, "9.25 small"}, {kBody, kText}, {0, ""},
               {section, "9.26 directories, 19 files"}, {kBody, kText}}),
      Page(3, {{kBody, kText}, {0, ""}, {section, "9.26 thebibliography"}, {kBody, kText}}),
  };
  pages[2].lines.push_back(Set(700, 2200, section, "9.27 indented"));
  std::vector<std::string> got;
  for (const BodyHeading& h : FindBodyHeadings(pages)) got.push_back(EncodeUtf8(h.title));
  EXPECT_EQ(got, (std::vector<std::string>{"9 Environments", "9.22 Tabbing", "9.23 table", "9.24 \\tabular",
                                           "9.26 thebibliography"}));
}

// Nothing but running text has no headings.
TEST(BodyHeadings, NoneInRunningText) {
  EXPECT_TRUE(FindBodyHeadings({Page(1, {}), Page(2, {}), Page(3, {})}).empty());
  EXPECT_TRUE(FindBodyHeadings({}).empty());
}

}  // namespace
}  // namespace quirandelle
