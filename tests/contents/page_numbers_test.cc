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
  EXPECT_EQ(numbers.NumberOf(4), "ii");
  EXPECT_EQ(numbers.NumberOf(13), "7");
  EXPECT_EQ(numbers.NumberOf(1), "");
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

}  // namespace
}  // namespace quirandelle
