// Contents entries mapped through the pages their titles head: one offset
// most entries agree on, and entry by entry where a page that prints no
// number moves the pages after it.
#include "contents/entry_pages.h"

#include <gtest/gtest.h>

namespace quirandelle {
namespace {

// A book of `pages` pages whose page p (from 1) is headed by headings[p],
// none where it is empty, each below a running head and above its text.
PageHeadings BookHeadedBy(const std::vector<std::string>& headings) {
  std::map<size_t, std::vector<std::string>> lines;
  for (size_t p = 1; p < headings.size(); ++p) {
    lines[p] = {"A manual of examples"};
    if (!headings[p].empty()) lines[p].push_back(headings[p]);
    lines[p].push_back("some words of running text on the page");
  }
  return PageHeadings(lines);
}

struct Case {
  const char* name;
  std::vector<std::string> headings;  // page p's heading at p; [0] unused
  std::vector<ContentsEntry> entries;
  std::optional<int64_t> offset;
  std::vector<size_t> moved;  // as OffsetsFromHeadings gives them
};

ContentsEntry Entry(const char* title, const char* label) { return {title, label}; }

TEST(EntryPages, EntriesMapThroughThePagesTheirTitlesHead) {
  const std::vector<Case> cases = {
      {.name = "one offset, the contents printed three less than the pages",
       .headings = {"", "", "", "", "1 Preface", "", "2 Introduction", "3 Counters", "", "4 Options"},
       .entries = {Entry("1 Preface", "1"), Entry("2 Introduction", "3"), Entry("3 Counters", "4"),
                   Entry("4 Options", "6")},
       .offset = 3,
       .moved = {0, 0, 0, 0}},
      {.name = "a blank page before chapter 3 moves those after it: the ones before keep theirs",
       .headings = {"", "", "1 Alpha", "", "2 Beta", "", "", "3 Gamma", "3.1 Delta", "4 Epsilon"},
       .entries = {Entry("1 Alpha", "1"), Entry("2 Beta", "3"), Entry("3 Gamma", "5"), Entry("3.1 Delta", "6"),
                   Entry("4 Epsilon", "7")},
       .offset = 2,  // three of five agree on it
       .moved = {2, 4, 0, 0, 0}},
      {.name = "the first chapters after a shift outnumbered by those before it",
       .headings = {"", "1 Alpha", "2 Beta", "3 Gamma", "", "4 Delta", "5 Epsilon"},
       .entries = {Entry("1 Alpha", "1"), Entry("2 Beta", "2"), Entry("3 Gamma", "3"), Entry("4 Delta", "4"),
                   Entry("5 Epsilon", "5")},
       .offset = 0,
       .moved = {0, 0, 0, 5, 6}},
      {.name = "a title heading one page near its own, alone, moves alone",
       .headings = {"", "1 Alpha", "2 Beta", "", "3 Gamma", "4 Delta"},
       .entries = {Entry("1 Alpha", "1"), Entry("2 Beta", "2"), Entry("3 Gamma", "3"), Entry("4 Delta", "5")},
       .offset = 0,
       .moved = {0, 0, 4, 0}},
      {.name = "too few headed entries make no offset",
       .headings = {"", "1 Alpha", "2 Beta", "", "", ""},
       .entries = {Entry("1 Alpha", "1"), Entry("2 Beta", "2"), Entry("3 Gamma", "3")},
       .offset = std::nullopt,
       .moved = {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const HeadingOffsets found = OffsetsFromHeadings(c.entries, BookHeadedBy(c.headings), 1);
    EXPECT_EQ(found.offset, c.offset) << c.name;
    EXPECT_EQ(found.moved, c.moved) << c.name;
  }
}

}  // namespace
}  // namespace quirandelle
