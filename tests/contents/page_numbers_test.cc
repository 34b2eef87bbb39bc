// The book's own page numbers from what its pages print at head and foot.
#include "contents/page_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quirandelle {
namespace {

// A page of body text with `foot` printed alone at its foot ("" for none).
TextZone PageWithFoot(const std::string& foot) {
  TextZone page;
  page.kind = "page";
  page.right = 2550, page.top = 3300;
  const auto line = [](int left, int bottom, const std::string& text) {
    TextZone word;
    word.kind = "word";
    word.left = left, word.bottom = bottom, word.right = left + 60 * static_cast<int>(text.size());
    word.top = bottom + 50;
    word.text = text;
    TextZone l = word;
    l.kind = "line";
    l.text.clear();
    l.children = {word};
    return l;
  };
  page.children.push_back(line(300, 2900, "Some"));
  page.children.push_back(line(300, 2800, "text"));
  if (!foot.empty()) page.children.push_back(line(1250, 100, foot));
  return page;
}

TEST(NumberPages, RangesOfTheBooksOwnNumbers) {
  // A cover and a title page without numbers; front matter i-iv (ii blank);
  // the body from 1, its chapter opening (page 7) and a plate (page 11)
  // without a number, page 13 misread as 18; two blank pages at the end.
  const std::vector<std::string> feet = {"",  "",   "i", "",  "iii", "iv", "", "2", "3",
                                         "4", "",   "6", "18", "8",  "",   ""};
  std::vector<std::optional<TextZone>> pages;
  for (const std::string& foot : feet) pages.push_back(PageWithFoot(foot));
  pages[14] = std::nullopt;  // a page without text at all
  const PageNumbers numbers = NumberPages(pages);
  EXPECT_EQ(RangesText(numbers), "1-2: none; 3-6: i-iv; 7-16: 1-10");
  EXPECT_EQ(numbers.disagreeing, (std::vector<size_t>{13}));
  // Every page numbered without its own number read, and only those: the
  // blank ii, the chapter opening, the plate, the misread page, the page
  // without text and the blank page at the end.
  EXPECT_EQ(numbers.doubtful, (std::vector<size_t>{4, 7, 11, 13, 15, 16}));
  EXPECT_EQ(numbers.NumberOf(4), "ii");
  EXPECT_EQ(numbers.NumberOf(13), "7");
  EXPECT_EQ(numbers.NumberOf(1), "");
}

// Front matter numbered in capitals keeps them, as the page titles the
// numbers become and as the ranges are written and read back.
TEST(NumberPages, RomanNumbersKeepTheCaseTheBookPrints) {
  std::vector<std::optional<TextZone>> pages;
  for (const char* foot : {"", "I", "II", "", "IV", "1", "2", "3"}) pages.push_back(PageWithFoot(foot));
  const PageNumbers numbers = NumberPages(pages);
  EXPECT_EQ(RangesText(numbers), "1: none; 2-5: I-IV; 6-8: 1-3");
  EXPECT_EQ(numbers.NumberOf(4), "III");
  const Outcome<PageNumbers> read = ParseRanges(RangesText(numbers), 8);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->ranges, numbers.ranges);
  EXPECT_EQ(RomanNumeral(16, true), "XVI");
}

// A number seen once is a figure's or a year's as likely as a page's; a
// document that prints none has no numbers.
TEST(NumberPages, NothingFromALoneNumberOrNone) {
  std::vector<std::optional<TextZone>> pages;
  for (const char* foot : {"", "", "1997", "", ""}) pages.push_back(PageWithFoot(foot));
  EXPECT_EQ(RangesText(NumberPages(pages)), "1-5: none");
  EXPECT_EQ(RangesText(NumberPages({})), "");
  EXPECT_EQ(RomanNumeral(1994), "mcmxciv");
  EXPECT_EQ(RomanNumeral(0), "");
}

// Ranges as the user types them, for a document of 20 pages: as RangesText
// writes them, one a line, and shortened: "15-" runs up to the next range
// (or the end), and a range's numbers may stop at the first, the pages
// counting on from it. So typing one range numbers the pages after it.
TEST(ParseRanges, ReadsRangesAsTypedAndCountsOnFromAnOpenOne) {
  const struct {
    const char* typed;
    const char* read;  // RangesText of what was read, or the failure's message
  } cases[] = {
      {"1-2: none; 3-6: i-iv; 7-20: 1-14", "1-2: none; 3-6: i-iv; 7-20: 1-14"},
      {"3-6: i-iv\n7-20: 1-14", "1-2: none; 3-6: i-iv; 7-20: 1-14"},
      {"3-: i\n7-: 1", "1-2: none; 3-6: i-iv; 7-20: 1-14"},
      {"3-: i-\r\n7-12: 1\n15-: 9", "1-2: none; 3-6: i-iv; 7-12: 1-6; 13-14: none; 15-20: 9-14"},
      {"5: 3", "1-4: none; 5: 3; 6-20: none"},
      {"", "1-20: none"},
      {"1-30: 1-30", "1-30: 1-30: the document has 20 pages"},
      {"1-2 i-ii", "1-2 i-ii: a range is PAGES: NUMBERS, such as 15-400: 1-386 or 1-2: none"},
      {"1-2: i-iii", "1-2: i-iii: there are as many numbers as pages"},
      {"7-: 1\n3-6: i", "3-6: i: the ranges go up the pages, each after the one before"},
      {"3-: x-y", "3-: x-y: the numbers are arabic or roman, such as 1-386 or i-xii, or none"},
  };
  for (const auto& c : cases) {
    const Outcome<PageNumbers> read = ParseRanges(c.typed, 20);
    EXPECT_EQ(read.ok() ? RangesText(*read) : read.failure().message, c.read) << c.typed;
  }
}

}  // namespace
}  // namespace quirandelle
