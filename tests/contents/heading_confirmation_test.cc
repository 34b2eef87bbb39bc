// Whether the headings drafted from a book's body stand as the book's own
// headings stand: their numbers in sequence, their place in the column,
// their type; and what is no heading at all (an index's lines).
#include "contents/heading_confirmation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents/body_headings.h"
#include "contents/unicode_text.h"
#include "support/page_of_lines.h"

namespace quirandelle {
namespace {

TEST(HeadingConfirmation, ANumberFollowsTheOneBeforeAsABookNumbersItsSections) {
  const struct {
    const char* name;
    std::vector<int> before, after;
    bool follows;
  } cases[] = {
      {"the first chapter", {}, {1}, true},
      {"the next chapter", {3}, {4}, true},
      {"a first section", {3}, {3, 1}, true},
      {"the next section", {3, 1}, {3, 2}, true},
      {"the next chapter after a subsection", {3, 1, 4}, {4}, true},
      {"a section after a subsection", {3, 1, 4}, {3, 2}, true},
      {"a few sections missed", {3, 1}, {3, 4}, true},
      {"too many missed", {3, 1}, {3, 9}, false},
      {"the same number again", {3, 1}, {3, 1}, false},
      {"back to the chapter", {3, 1}, {3}, false},
      {"backwards", {3, 2}, {3, 1}, false},
      {"a subsection that does not start near 1", {3}, {3, 7}, false},
      {"a list's item in a chapter", {12, 4}, {2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FollowsInNumbering(c.before, c.after), c.follows);
  }
}

std::vector<std::string> Confirmed(const std::vector<BodyHeading>& headings) {
  std::vector<std::string> got;
  for (const BodyHeading& h : headings) got.push_back((h.confirmed ? "+ " : "- ") + EncodeUtf8(h.title));
  return got;
}

// Sections in sequence at the column's edge are confirmed, and an
// unnumbered heading in their type; a numbered line indented as a list's
// item, a number out of sequence and a title printed as a heading on page
// after page (a side note's) are not.
TEST(HeadingConfirmation, HeadingsInTheBooksStyleAndSequenceAreConfirmed) {
  const std::vector<PageOfLines> pages = {
      testing::BodyPage(1, {{50, "1 Lines"}, {testing::kBody, testing::kText}, {0, ""}, {50, "1.1 Straight"}}),
      testing::BodyPage(2, {{50, "1.2 Crooked"}, {testing::kBody, testing::kText}, {0, ""}, {50, "Side note"}}),
      testing::BodyPage(3, {{50, "2 Shapes"}, {testing::kBody, testing::kText}, {0, ""}, {50, "Side note"}}),
      testing::BodyPage(4, {{50, "2.1 Squares"}, {testing::kBody, testing::kText}, {0, ""}, {50, "Side note"}}),
      testing::BodyPage(5, {{50, "Further Reading"}, {testing::kBody, testing::kText}, {0, ""}, {50, "7.9 Loose"}}),
      testing::BodyPage(6, {{50, "3 Colours"}, {testing::kBody, testing::kText}}),
  };
  std::vector<PageOfLines> with_list = pages;
  with_list[5].lines.push_back(testing::SetLine(700, 2300, 50, "1 Indented item"));
  EXPECT_EQ(Confirmed(FindBodyHeadings(with_list)),
            (std::vector<std::string>{"+ 1 Lines", "+ 1.1 Straight", "+ 1.2 Crooked", "- Side note", "+ 2 Shapes",
                                      "- Side note", "+ 2.1 Squares", "- Side note", "+ Further Reading", "- 7.9 Loose",
                                      "+ 3 Colours", "- 1 Indented item"}));
}

// An index in the body: its lines end in page numbers, and none of them is
// a heading; its own heading above them is.
TEST(HeadingConfirmation, AnIndexsLinesAreNoHeadings) {
  std::vector<std::pair<int, std::string>> index = {{60, "Index"}};
  for (const char* entry : {"axes, displaying information about, 134", "Bezier curves, 12", "colours ....... 40",
                            "Drawing Lines, 7", "EPS output, 88", "Fonts, 19", "Grids, 23", "Histograms, 101",
                            "Images, 55"}) {
    index.push_back({50, entry});
  }
  const std::vector<PageOfLines> pages = {
      testing::BodyPage(1, {{60, "1 Lines"}, {testing::kBody, testing::kText}}),
      testing::BodyPage(2, index),
  };
  std::vector<std::string> got;
  for (const BodyHeading& h : FindBodyHeadings(pages)) got.push_back(EncodeUtf8(h.title));
  EXPECT_EQ(got, (std::vector<std::string>{"1 Lines", "Index"}));
}

}  // namespace
}  // namespace quirandelle
