// The stages of a contents draft fed text directly, without djvused: a
// contents page and a body page written as djvused prints their text, and
// what each stage makes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents/contents_extractor.h"
#include "contents/contents_outline.h"
#include "contents/text_layer.h"
#include "contents/unicode_text.h"
#include "contents/visual_lines.h"
#include "document/contents_stages.h"

namespace quirandelle {
namespace {

// Page 3 of a book: its contents, with a title that wraps, and its own
// number at the foot.
constexpr const char* kContentsPage = R"((page 0 0 2550 3300
 (line 300 2900 900 2950 (word 300 2900 900 2950 "Contents"))
 (line 300 2700 2200 2750
  (word 300 2700 340 2750 "1") (word 400 2700 1000 2750 "Introduction")
  (word 1050 2700 2000 2712 "..........") (word 2160 2700 2200 2750 "1"))
 (line 400 2600 2200 2650
  (word 400 2600 480 2650 "1.1") (word 530 2600 800 2650 "Scope")
  (word 850 2600 2000 2612 ".........") (word 2160 2600 2200 2650 "3"))
 (line 300 2500 1400 2550
  (word 300 2500 340 2550 "2") (word 400 2500 700 2550 "A") (word 750 2500 1050 2550 "title") (word 1100 2500 1400 2550 "that"))
 (line 400 2440 2200 2490
  (word 400 2440 700 2490 "wraps") (word 750 2440 2000 2452 ".......") (word 2130 2440 2200 2490 "12"))
 (line 1250 100 1300 150 (word 1250 100 1300 150 "v"))))";

// A body page whose foot prints its number.
std::string BodyPage(int number) {
  return "(page 0 0 2550 3300 (line 300 2800 1500 2850 (word 300 2800 1500 2850 \"Some text of the body\"))"
         " (line 1250 100 1300 150 (word 1250 100 1300 150 \"" + std::to_string(number) + "\")))";
}

TextZone Parsed(std::string_view text) {
  ParsedTextLayer parsed = ParseTextLayer(text);
  EXPECT_TRUE(parsed.ok()) << parsed.failure().message;
  return parsed.ok() ? parsed->value_or(TextZone{}) : TextZone{};
}

TEST(ContentsStages, EachStageOfAContentsPage) {
  const std::vector<ContentsPage> pages = {{3, Parsed(kContentsPage)}};
  // The lines a reader sees, top to bottom, words left to right.
  const std::vector<VisualLine> lines = BuildLines(pages[0].text);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].words.size(), 4u);
  EXPECT_EQ(lines[5].words.front().text, U"v");
  // Each line taken apart: title, leaders and label.
  const std::vector<std::vector<ContentsLine>> read = ContentsLinesOf(pages);
  ASSERT_EQ(read.size(), 1u);
  ASSERT_EQ(read[0].size(), 6u);
  EXPECT_EQ(read[0][1].title, U"1 Introduction");
  EXPECT_EQ(read[0][1].label, U"1");
  EXPECT_EQ(read[0][3].title, U"2 A title that");
  EXPECT_TRUE(read[0][3].label.empty());
  EXPECT_EQ(read[0][4].title, U"wraps");
  EXPECT_EQ(read[0][4].label, U"12");
  EXPECT_TRUE(read[0][0].first_or_last && read[0][5].first_or_last && !read[0][1].first_or_last);
  // The entries: the contents' own heading and its page number left out,
  // the wrapped title joined.
  const std::vector<LineEntry> entries = LineEntriesOf(read, pages);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].title, U"1 Introduction");
  EXPECT_EQ(entries[1].title, U"1.1 Scope");
  EXPECT_EQ(entries[2].title, U"2 A title that wraps");
  EXPECT_EQ(entries[2].label, U"12");
  EXPECT_EQ(entries[2].left, 300);  // where its first line starts
  // Their depths, from numbering and indent.
  const std::vector<ContentsEntry> drafted = EntriesWithDepths(entries);
  ASSERT_EQ(drafted.size(), 3u);
  EXPECT_EQ(drafted[0].depth, 0);
  EXPECT_EQ(drafted[1].depth, 1);
  EXPECT_EQ(drafted[2].depth, 0);
  EXPECT_EQ(drafted[2].label, "12");
  // The pages: the body's printed numbers put printed page 1 on page 4.
  std::vector<ContentsPage> around;
  for (size_t p = 4; p <= 9; ++p) around.push_back({p, Parsed(BodyPage(static_cast<int>(p) - 3))});
  const FoundOffset found = FindPageOffset(around, {3});
  ASSERT_TRUE(found.offset) << found.why;
  EXPECT_EQ(*found.offset, 3);
}

// An entry whose section number neither follows the one before it nor is
// followed by the next is no longer confirmed; one the next follows stands
// (the contents skipped some numbers); titles without a number say nothing.
TEST(ContentsStages, NumbersOutOfSequenceLoseTheirConfirmation) {
  const struct {
    const char* name;
    std::vector<std::string> titles;
    std::vector<bool> confirmed;
  } cases[] = {
      {"in sequence", {"1 Lines", "1.1 Straight", "1.2 Curved", "1.2.1 Arcs", "2 Shapes", "A Tables", "A.1 Sums"},
       {true, true, true, true, true, true, true}},
      {"misread by OCR", {"1 Lines", "1.1 Straight", "1.20 Curved", "1.3 Waves", "1.4 Knots", "112 LATEX", "2 Shapes"},
       {true, true, false, true, true, false, true}},
      {"a part counting anew", {"Preface", "1 Lines", "2 Shapes", "Part II", "1 Solids", "1.1 Cubes"},
       {true, true, true, true, true, true}},
      {"numbers skipped", {"1 Lines", "1.1 Straight", "1.4 Waves", "1.5 Spirals", "2 Shapes"},
       {true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ContentsEntry> entries;
    for (const std::string& title : c.titles) entries.push_back({.title = title, .confirmed = true});
    UnconfirmNumbersOutOfSequence(entries);
    std::vector<bool> confirmed;
    for (const ContentsEntry& e : entries) confirmed.push_back(e.confirmed);
    EXPECT_EQ(confirmed, c.confirmed);
  }
}

}  // namespace
}  // namespace quirandelle
