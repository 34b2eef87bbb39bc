#include "outline/outline_writer.h"

#include <gtest/gtest.h>

#include "support/notation.h"

namespace quirandelle {
namespace {

using testing::NotationUtf8;

// The editor's text in marked notation, with the CR LF that Save appends.
std::string Compose(std::string_view marked) { return ComposeOutline(NotationUtf8(marked) + "\r\n"); }

struct WriterCase {
  const char* name;
  const char* text;  // marked notation: → TAB, ↵ CR LF
  const char* expected;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name << ": " << c.text; }

class WriterTable : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WriterTable, ComposesOutline) {
  const WriterCase& c = GetParam();
  EXPECT_EQ(Compose(c.text), c.expected) << c.text;
}

const WriterCase kWriterCases[] = {
    {"WorkedExample", "Introduction■5↵→A \"quoted\" part■7↵Index■-notes.djvu■2*10",
     R"((bookmarks ("Introduction" "#5"("A \"quoted\" part" "#7"))("Index" "notes.djvu#20")))"},
    {"EmptyEditorIsNoOutline", "", ""},
    {"TrailingLineBreakIsAnEmptyBookmark", "A■12↵", R"((bookmarks ("A" "#12")("" "")))"},
    {"IndentedEmptyLineNests", "A■5↵→↵B", R"((bookmarks ("A" "#5"("" ""))("B" "")))"},
    {"FilePartCarriesOver", "A■-x.djvu■↵B↵C■-■3",
     R"((bookmarks ("A" "x.djvu")("B" "x.djvu")("C" "#3")))"},
    {"FilePartCarriesIntoPages", "T■-a.djvu■1↵U■2",
     R"((bookmarks ("T" "a.djvu#1")("U" "a.djvu#2")))"},
    {"TitleLineBreak", "Line■■break■4", "(bookmarks (\"Line\r\nbreak\" \"#4\"))"},
    {"ThreeMarksAreABreakThenFields", "A■■■5", "(bookmarks (\"A\r\n\" \"#5\"))"},
    {"FourMarksAreTwoBreaks", "A■■■■B", "(bookmarks (\"A\r\n\r\nB\" \"\"))"},
    {"Escapes", "a\\b■-c\"d\\e■1", R"((bookmarks ("a\\b" "c\"d\\e#1")))"},
    // Zeros in front are kept: a viewer that looks for a page titled "7"
    // first opens another page for "#7" than for "#007".
    {"SpacesAroundNumbers", "A■ 007 ", R"((bookmarks ("A" "#007")))"},
    {"SpacesAroundFilePart", "A■-  sp ace  ■ 3 ", R"((bookmarks ("A" "sp ace  #3")))"},
    {"SeveralLevelsClose", "One■1↵→Two■2↵→→Three■3↵Four■4",
     R"((bookmarks ("One" "#1"("Two" "#2"("Three" "#3")))("Four" "#4")))"},
    {"TabBehindASpaceIsTitle", " →A■1", "(bookmarks (\" \tA\" \"#1\"))"},
    {"MarkWithNothingBehind", "A■↵B■-", R"((bookmarks ("A" "")("B" "")))"},
    {"PageExpressionsLeftToRight", "A■2+3*4↵B■7/2↵C■3-5+4",
     R"((bookmarks ("A" "#20")("B" "#3")("C" "#2")))"},
    {"OperatorPartCarriesOver", "A■1+12↵B■5↵C■7*2↵D■3",
     R"((bookmarks ("A" "#13")("B" "#17")("C" "#14")("D" "#6")))"},
    {"TwoOperatorTailCarriesOver", "A■1+2*3↵B■5↵C■2-1↵D■4",
     R"((bookmarks ("A" "#9")("B" "#21")("C" "#1")("D" "#3")))"},
    {"NonAsciiIsCopied", "Глава■-файл.djvu■1", R"((bookmarks ("Глава" "файл.djvu#1")))"},
    {"LargestPage", "A■2147483647", R"((bookmarks ("A" "#2147483647")))"},
};

INSTANTIATE_TEST_SUITE_P(Outlines, WriterTable, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeOutline, WorkedExampleIs84Bytes) {
  EXPECT_EQ(Compose("Introduction■5↵→A \"quoted\" part■7↵Index■-notes.djvu■2*10").size(), 84u);
}

struct FaultCase {
  const char* name;
  const char* text;
  const char* fault_at;  // the text from the fault to the end of the input
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name << ": " << c.text; }

class WriterFaults : public ::testing::TestWithParam<FaultCase> {};

// Each fault leaves the position inside its line; the table gives what lies
// at and behind it, which pins the byte exactly.
TEST_P(WriterFaults, StopsAtTheFault) {
  const FaultCase& c = GetParam();
  const std::string input = NotationUtf8(c.text) + "\r\n";
  try {
    ComposeOutline(input);
    FAIL() << "no OutlineStructureError for " << c.text;
  } catch (const OutlineStructureError& e) {
    ASSERT_LE(e.position(), input.size());
    EXPECT_EQ(testing::MarkedUtf8(input.substr(e.position())), c.fault_at) << c.text;
    EXPECT_STRNE(e.what(), "");
  }
}

const FaultCase kFaultCases[] = {
    {"FirstLineIndented", "→A■1", "→A■1↵"},
    {"TwoLevelsDeeper", "A■1↵→B■2↵→→→C■3↵D", "C■3↵D↵"},
    {"PageZero", "A■1↵B■0↵C■3", "↵C■3↵"},
    {"PageToZero", "A■5-5", "↵"},
    {"DivisionByZero", "A■4/0", "↵"},
    {"DivisionBySecondOperandZero", "A■4+1/0", "↵"},
    {"PageWithLetters", "A■12abc", "abc↵"},
    {"PageNotANumber", "A■x", "x↵"},
    {"OperatorWithoutOperand", "A■5+", "↵"},
    {"SignedOperand", "A■5+-3", "-3↵"},
    {"ThirdOperator", "A■1+2+3+4", "+4↵"},
    {"PageBeforeFileField", "A■12■-x.djvu", "■-x.djvu↵"},
    {"CarriedTailMakesNegative", "A■30-20↵B■5", "↵"},
    {"NumberTooLarge", "A■2147483648", "2147483648↵"},
    {"ProductTooLarge", "A■65536*32768", "↵"},
    {"SumTooLarge", "A■2147483647+1", "↵"},
};

INSTANTIATE_TEST_SUITE_P(Outlines, WriterFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeOutline, InputWithoutFinalLineBreakStillCloses) {
  EXPECT_EQ(ComposeOutline("A\xE2\x96\xA0" "1"), R"((bookmarks ("A" "#1")))");
}

TEST(ComposeOutline, FilePartOfAnyLength) {
  const std::string name(5000, 'f');
  EXPECT_EQ(Compose("A■-" + name + "■1↵B■2"),
            "(bookmarks (\"A\" \"" + name + "#1\")(\"B\" \"" + name + "#2\"))");
}

TEST(ComposeOutline, NulBytesAreDropped) {
  EXPECT_EQ(ComposeOutline(std::string("A\0B\r\n", 5)), R"((bookmarks ("AB" "")))");
}

TEST(ComposeOutline, StrayLeadByteIsATitleByte) {
  EXPECT_EQ(ComposeOutline("A\xE2\x96x\r\n"), "(bookmarks (\"A\xE2\x96x\" \"\"))");
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// Where the error says the fault is, for people: line and column in
// characters, as the command-line tool and the status line show them.
TEST(ComposeOutline, ErrorsCarryLineAndColumn) {
  const struct {
    const char* text;
    size_t line, column;
  } cases[] = {
      {"→A■1", 1, 1},
      {"A■1↵B■x", 2, 3},
      {"Глава■1↵→Часть■12abc", 2, 10},
      {"A■1↵→B■2↵→→→C■3", 3, 4},
      {"A■1↵B■2↵C■0", 3, 4},
  };
  for (const auto& c : cases) {
    try {
      ComposeOutline(testing::NotationUtf8(c.text) + "\r\n");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const OutlineStructureError& e) {
      EXPECT_EQ(e.fault().line, c.line) << c.text;
      EXPECT_EQ(e.fault().column, c.column) << c.text;
    }
  }
}

// What djvused would store corrupted is refused at the line that crosses
// the limit; up to it, everything is stored.
TEST(ComposeOutline, RefusesWhatTheFormatCannotHold) {
  const auto fault_line = [](const std::string& text) -> size_t {
    try {
      ComposeOutline(text + "\r\n");
      return 0;
    } catch (const OutlineStructureError& e) {
      return e.fault().line;
    }
  };
  const std::string at_limit(kMaxTitleBytes, 'a');
  EXPECT_EQ(fault_line("A■1\r\n" + at_limit + "■2"), 0u);
  EXPECT_EQ(fault_line("A■1\r\n" + at_limit + "b■2\r\nC■3"), 2u);
  // A line break inside a title (two field marks) is stored as CR LF.
  EXPECT_EQ(fault_line(at_limit.substr(2) + "■■"), 0u);
  EXPECT_EQ(fault_line(at_limit.substr(1) + "■■"), 1u);
  // Quotes are escaped on the way but stored as one byte.
  EXPECT_EQ(fault_line(std::string(kMaxTitleBytes, '"')), 0u);
  std::string lines;
  for (size_t i = 0; i < kMaxBookmarks; ++i) lines += i == 0 ? "B■1" : "\r\nB■1";
  EXPECT_EQ(fault_line(lines), 0u);
  EXPECT_EQ(fault_line(lines + "\r\nOne too many"), kMaxBookmarks + 1);
}

}  // namespace
}  // namespace quirandelle
