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

// Headings as manuals print them, each on page 2 of a three-page book whose
// page 1 is its contents: the title is found on page 2 and not on the
// contents page, which prints every title with its page number.
TEST(PageCheck, HeadingsAsManualsPrintThemAndNotTheContentsPage) {
  const std::vector<std::string> contents = {
      "Contents", "1 Introduction .......... 2", "6.3.1 LINE .......... 2", "Widths .......... 2",
      "Part IV Reference .......... 2", "Hyphenated heading text .......... 2", "SHA1 .......... 2",
      "Appendix A Compiler options .......... 2", "A long heading that wraps over three lines .......... 2",
      "Appendix B - Features in older releases .......... 2", "Présentation de GOsa² .......... 2"};
  const struct {
    const char* name;
    std::vector<std::string> page;  // page 2's lines
    const char* title;
  } cases[] = {
      {"SplitSectionNumber", {"6.3 .1 LINE", "The line number of the field."}, "LINE"},
      {"SingleWord", {"Widths", "The widths of the columns."}, "Widths"},
      {"RunInHeading", {"Widths  The widths of the columns are given", "in points."}, "Widths"},
      {"HeadingOverTwoLines", {"Part IV", "Reference", "Text."}, "Part IV Reference"},
      {"HeadingOverThreeLines", {"A long heading that", "wraps over three", "lines", "Text."},
       "A long heading that wraps over three lines"},
      {"HyphenatedLineEnd", {"Hyphenated head-", "ing text", "Text."}, "Hyphenated heading text"},
      {"AppendixLetter", {"Appendix A Compiler options", "Text."}, "A Compiler options"},
      {"NumberingOnALineOfItsOwn", {"27 Appendix B", "Features in older releases", "Text."},
       "Appendix B - Features in older releases"},
      {"SuperscriptDigit", {"Présentation de GOsa2", "Text."}, "Présentation de GOsa²"},
  };
  for (const auto& c : cases) {
    const PageHeadings headings(std::map<size_t, std::vector<std::string>>{{1, contents}, {2, c.page}, {3, {"Other"}}});
    EXPECT_TRUE(headings.IsContentsLike(1)) << c.name;
    const PageFinding on_its_page = CheckBookmark({1, c.title, 2}, headings, 3);
    EXPECT_EQ(on_its_page.kind, Kind::kFound) << c.name;
    // Pointed at the contents page, the title is found where it stands.
    const PageFinding on_contents = CheckBookmark({1, c.title, 1}, headings, 3);
    EXPECT_EQ(on_contents.kind, Kind::kFoundElsewhere) << c.name;
    EXPECT_EQ(on_contents.found_page, 2u) << c.name;
  }
  // Numbers are not forgiven as letters are: SHA512's heading is not SHA1's.
  const PageHeadings sha(std::map<size_t, std::vector<std::string>>{
      {1, {"7.1.1 PBKDF2-HMAC-SHA1", "Text."}}, {2, {"7.1.2 PBKDF2-HMAC-SHA512", "Text."}}});
  const PageFinding moved = CheckBookmark({1, "PBKDF2-HMAC-SHA1", 2}, sha, 2);
  EXPECT_EQ(moved.kind, Kind::kFoundElsewhere);
  EXPECT_EQ(moved.found_page, 1u);
}

// A running head that repeats the chapter's title behind its number does
// not pass for the chapter's heading: a bookmark sent to such a page is
// found on the page where the chapter opens.
TEST(PageCheck, ARunningHeadBehindAChapterNumberIsNotTheChaptersHeading) {
  const PageHeadings headings(std::map<size_t, std::vector<std::string>>{
      {1, {"Глава 3", "Объекты", "Объекты – это единицы сцены."}},
      {2, {"20", "ГЛАВА 3. ОБЪЕКТЫ", "Описание объекта."}}});
  EXPECT_EQ(CheckBookmark({1, "Объекты", 1}, headings, 2).kind, Kind::kFound);
  const PageFinding moved = CheckBookmark({1, "Объекты", 2}, headings, 2);
  EXPECT_EQ(moved.kind, Kind::kFoundElsewhere);
  EXPECT_EQ(moved.found_page, 1u);
}

// A title printed in every section ("Background") goes with the run it
// stands in, where it stands at the run's offset too.
TEST(PageCheck, ATitleOnManyPagesJoinsTheRunAroundIt) {
  std::map<size_t, std::vector<std::string>> lines;
  lines[1] = {"Minimum cost flow", "Background", "Text."};
  lines[2] = {"Reading the data", "Text."};
  lines[3] = {"Maximum flow", "Background", "Text."};
  lines[4] = {"Writing the data", "Text."};
  const PageHeadings headings(lines);
  const PageCheck check =
      CheckAgainstPages({{1, "Minimum cost flow", 3}, {2, "Background", 3}, {3, "Reading the data", 4}}, headings, 4);
  ASSERT_EQ(check.runs.size(), 1u);
  EXPECT_EQ(check.runs[0].first, 0u);
  EXPECT_EQ(check.runs[0].last, 2u);
  EXPECT_EQ(check.runs[0].offset, -2);
  EXPECT_EQ(check.findings[1].found_page, 1u);
}

// A bookmark far from its heading, in a 60-page book: beyond the pages
// near its own, the nearest page where the title stands as a heading is
// taken when no other such page is about as near; a title on many pages
// (a running head) or on two as near is not found rather than guessed.
TEST(PageCheck, AFarHeadingIsFoundWhenOnePageClearlyHasIt) {
  const struct {
    const char* name;
    size_t bookmark;                                      // the page the bookmark leads to
    std::map<size_t, std::vector<std::string>> headings;  // lines put on pages, above their text
    size_t found;                                         // 0: not found
    size_t far_pages = 0;
  } cases[] = {
      {"OnePageAway", 10, {{11, {"Loading the scene"}}}, 11},
      {"FivePagesAway", 10, {{15, {"Loading the scene"}}}, 15},
      {"SixPagesAway", 10, {{16, {"Loading the scene"}}}, 16},
      {"TwelvePagesAway", 10, {{22, {"Loading the scene"}}}, 22},
      {"FortyPagesAway", 10, {{50, {"Loading the scene"}}}, 50},
      {"TwelvePagesBefore", 30, {{18, {"Loading the scene"}}}, 18},
      {"SectionNumberAndWrappedFarAway", 10, {{22, {"4.2 Loading", "the scene"}}}, 22},
      {"ChapterNumberOnTheLineAbove", 10, {{40, {"Chapter 7", "Loading the scene"}}}, 40},
      {"NearerPageWinsOverAFarOne", 10, {{12, {"Loading the scene"}}, {22, {"Loading the scene"}}}, 12},
      {"ClearlyNearerFarPageWins", 10, {{16, {"Loading the scene"}}, {50, {"Loading the scene"}}}, 16},
      {"AsFarBeforeAsAfter", 30, {{20, {"Loading the scene"}}, {40, {"Loading the scene"}}}, 0, 2},
      {"TwoAboutAsFar", 10, {{20, {"Loading the scene"}}, {27, {"Loading the scene"}}}, 0, 2},
      {"RunningHeadOnEveryPageOfAChapter",
       5,
       {{30, {"Loading the scene"}}, {31, {"31 Loading the scene"}}, {32, {"32 Loading the scene"}},
        {33, {"33 Loading the scene"}}, {34, {"34 Loading the scene"}}},
       0,
       5},
      {"PhraseOpeningParagraphsIsNoHeading",
       10,
       {{30, {"Loading the scene takes a while"}}, {40, {"Loading the scene"}}, {45, {"Loading the scene is quick"}}},
       40},
      {"RunningHeadBehindItsChapterNumberIsNoHeading",
       10,
       {{24, {"Loading the scene"}}, {25, {"CHAPTER 3. LOADING THE SCENE"}}, {26, {"CHAPTER 3. LOADING THE SCENE"}}},
       24},
      {"NoPageHasIt", 10, {{22, {"Saving the scene"}}}, 0},
  };
  for (const auto& c : cases) {
    std::map<size_t, std::vector<std::string>> lines;
    for (size_t p = 1; p <= 60; ++p) {
      lines[p] = c.headings.contains(p) ? c.headings.at(p) : std::vector<std::string>{};
      lines[p].push_back("some running text of the page");
    }
    const PageHeadings headings(lines);
    const PageFinding f = CheckBookmark({1, "Loading the scene", c.bookmark}, headings, 60);
    EXPECT_EQ(f.kind, c.found != 0 ? Kind::kFoundElsewhere : Kind::kNotFound) << c.name;
    EXPECT_EQ(f.found_page, c.found) << c.name;
    EXPECT_EQ(f.far_pages, c.far_pages) << c.name;
  }
}

// A title that heads every section goes with the run around it at any
// distance: its neighbours, moved as far, tell which page is its own.
TEST(PageCheck, ATitleOnManyPagesFarAwayJoinsTheRunAroundIt) {
  std::map<size_t, std::vector<std::string>> lines;
  for (size_t p = 1; p <= 40; ++p) lines[p] = {"some running text of the page"};
  lines[1] = {"Minimum cost flow", "Background"};
  lines[20] = {"Maximum flow", "Background"};
  lines[21] = {"Reading the data"};
  lines[35] = {"Shortest paths", "Background"};
  const PageHeadings headings(lines);
  const PageCheck check =
      CheckAgainstPages({{1, "Maximum flow", 8}, {2, "Background", 8}, {3, "Reading the data", 9}}, headings, 40);
  ASSERT_EQ(check.runs.size(), 1u);
  EXPECT_EQ(check.runs[0].first, 0u);
  EXPECT_EQ(check.runs[0].last, 2u);
  EXPECT_EQ(check.runs[0].offset, 12);
  EXPECT_EQ(check.findings[1].kind, Kind::kFoundElsewhere);
  EXPECT_EQ(check.findings[1].found_page, 20u);
  // Alone, it is one of three pages as near, and not found.
  const PageFinding alone = CheckBookmark({2, "Background", 8}, headings, 40);
  EXPECT_EQ(alone.kind, Kind::kNotFound);
  EXPECT_EQ(alone.far_pages, 3u);
}

}  // namespace
}  // namespace quirandelle
