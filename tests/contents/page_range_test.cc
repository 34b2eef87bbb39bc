/*
 * Checks page lists and offsets typed as text against what they parse to, and page lists written
 * back as text. Parsing takes the document's page count as its upper bound and yields either the
 * pages or a message for the user; the writer's text must parse back to the same pages.
 */
#include "contents/page_range.h"

#include <gtest/gtest.h>

namespace quirandelle {
namespace {

struct RangeCase {
  const char* text;
  std::vector<size_t> pages;
  const char* error;  // empty when the text is good
};

TEST(ParsePageRange, ReadsRangesAndListsAndSaysWhatIsWrong) {
  const RangeCase cases[] = {
      {"5-7", {5, 6, 7}, ""},
      {"5,7", {5, 7}, ""},
      {"3, 5-6 ,3", {3, 5, 6}, ""},
      {"11", {11}, ""},
      {"", {}, "pages are given as numbers, such as 5-7 or 5,7"},
      {"5-", {}, "a range needs a last page, such as 5-7"},
      {"0-2", {}, "pages are counted from 1"},
      {"7-5", {}, "the range 7-5 runs backwards"},
      {"9-12", {}, "page 12: the document has 11 pages"},
      {"5,x", {}, "pages are given as numbers, such as 5-7 or 5,7"},
      {"5;7", {}, "pages are given as numbers, such as 5-7 or 5,7"},
      {"99999999999", {}, "pages are given as numbers, such as 5-7 or 5,7"},
  };
  for (const RangeCase& c : cases) {
    const PageRange r = ParsePageRange(c.text, 11);
    // A failed parse counts as an empty list, so a bad row checks both that no pages came out and
    // which message did.
    EXPECT_EQ(r.ok() ? *r : std::vector<size_t>{}, c.pages) << c.text;
    EXPECT_EQ(r.ok() ? "" : r.failure().message, c.error) << c.text;
  }
  EXPECT_EQ(ParsePageRange("2", 1).failure().message, "page 2: the document has 1 page");
}

TEST(PageRangeText, RunsAsRangesInTheOrderGivenAndReadBack) {
  // Only neighbours that rise by one join: 3, 4, 5 become 3-5, while 7, 5 stays as given,
  // unsorted.
  EXPECT_EQ(PageRangeText({3, 4, 5, 9}), "3-5, 9");
  EXPECT_EQ(PageRangeText({7, 5}), "7, 5");
  EXPECT_EQ(PageRangeText({}), "");
  EXPECT_EQ(*ParsePageRange(PageRangeText({2, 3, 8}), 9), (std::vector<size_t>{2, 3, 8}));
}

TEST(ParseOffset, SignedNumbersAndNothingElse) {
  EXPECT_EQ(ParseOffset("14"), 14);
  EXPECT_EQ(ParseOffset(" +14 "), 14);
  EXPECT_EQ(ParseOffset("-2"), -2);
  EXPECT_EQ(ParseOffset("0"), 0);
  // Bad text gives nullopt, not 0, since 0 is a valid offset.
  for (const char* bad : {"", "+", "1 4", "x", "12345678901", "--2", "1.5"}) {
    EXPECT_EQ(ParseOffset(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace quirandelle
