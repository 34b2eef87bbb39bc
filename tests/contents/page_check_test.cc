// Bookmarks checked against the headings of their pages: found, found near,
// not found, no text, and runs found the same number of pages away.
#include "contents/page_check.h"

#include <gtest/gtest.h>

namespace quirandelle {
namespace {

using Kind = PageFinding::Kind;

// Ten pages: page p holds the heading "Chapter <p>" in words, page 9 none.
PageHeadings Book() {
  static const char* kNames[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "", "Ten"};
  std::map<size_t, std::vector<std::string>> lines;
  for (size_t p = 1; p <= 10; ++p) {
    if (p == 9) continue;  // a page without text
    lines[p] = {"12 running head", std::string("Chapter ") + kNames[p], "some text of the page"};
  }
  return PageHeadings(lines);
}

TEST(PageCheck, EachBookmarkIsFoundOnItsPageNearItOrNotAtAll) {
  const std::vector<BookmarkOnPage> bookmarks = {
      {1, "Chapter One", 1},     // on its page
      {2, "Chapter Tow", 2},     // an OCR-like misspelling still reads as the heading
      {3, "Chapter Four", 3},    // one page later
      {4, "Appendix", 5},        // nowhere
      {5, "Chapter Nine", 9},    // its page has no text
      {6, "3.1 Chapter Six", 6}, // numbering aside
  };
  const PageCheck check = CheckAgainstPages(bookmarks, Book(), 10);
  ASSERT_EQ(check.findings.size(), 6u);
  const Kind kinds[] = {Kind::kFound, Kind::kFound, Kind::kFoundElsewhere, Kind::kNotFound, Kind::kNoText, Kind::kFound};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(check.findings[i].kind, kinds[i]) << i;
  EXPECT_EQ(check.findings[2].found_page, 4u);
  EXPECT_TRUE(check.runs.empty());  // one line found elsewhere is no run
}

// A run found two pages later is one finding, whatever lies between that
// could not be looked for; a line found on its own page ends it.
TEST(PageCheck, ConsecutiveBookmarksFoundTheSamePagesAwayAreOneRun) {
  const std::vector<BookmarkOnPage> bookmarks = {
      {1, "Chapter One", 1},  {2, "Chapter Three", 1}, {3, "Chapter Four", 2}, {4, "Appendix", 3},
      {5, "Chapter Six", 4},  {6, "Chapter Seven", 7}, {7, "Chapter Ten", 8},  {8, "Chapter Eight", 10},
  };
  const PageCheck check = CheckAgainstPages(bookmarks, Book(), 10);
  ASSERT_EQ(check.runs.size(), 1u);
  EXPECT_EQ(check.runs[0].first, 1u);
  EXPECT_EQ(check.runs[0].last, 4u);
  EXPECT_EQ(check.runs[0].offset, 2);
  EXPECT_EQ(check.findings[3].kind, Kind::kNotFound);  // inside, neither breaking nor joining it
  EXPECT_EQ(check.findings[6].found_page, 10u);        // two later again, but alone
  EXPECT_EQ(check.findings[7].found_page, 8u);
  // Two lines are a run already.
  const PageCheck pair = CheckAgainstPages({{1, "Chapter Two", 1}, {2, "Chapter Three", 2}}, Book(), 10);
  ASSERT_EQ(pair.runs.size(), 1u);
  EXPECT_EQ(pair.runs[0].offset, 1);
}

}  // namespace
}  // namespace quirandelle
