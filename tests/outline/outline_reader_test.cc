#include "outline/outline_reader.h"

#include <gtest/gtest.h>

#include "support/notation.h"

namespace quirandelle {
namespace {

using testing::Marked;
using testing::Notation;

struct ReaderCase {
  const char* name;
  std::string printed;
  const char* expected;  // marked notation: → TAB, ↵ CR LF
  bool unicode = true;
};

// A failing row shows its name and its input, not the struct's bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.printed);
}

std::string Printed(std::string_view bookmarks) {
  return "(bookmarks\n " + std::string(bookmarks) + " )\n";
}

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, ReadsNotation) {
  const ReaderCase& c = GetParam();
  const ReadOutlineResult r = OutlineReader(c.printed).Run();
  EXPECT_EQ(Marked(r.text), c.expected) << c.printed;
  EXPECT_EQ(r.unicode, c.unicode);
}

const ReaderCase kReaderCases[] = {
    {.name = "WorkedExample",
     .printed = Printed(R"(("Preface" "#3" ) ("Part One" "#7" ("Chapter 1" "#9" ) ("Chapter 2" "#15" ) )
 ("Appendix" "notes.djvu#2" ) ("Index" "notes.djvu" ))"),
     .expected = "Preface■3↵Part One■7↵→Chapter 1■9↵→Chapter 2■15↵Appendix■-notes.djvu■2↵Index"},
    {.name = "EmptyFile", .printed = "", .expected = ""},
    {.name = "HeadThenClose", .printed = "(bookmarks \n\t )\n", .expected = ""},
    {.name = "EscapedQuoteAndBackslash",
     .printed = Printed(R"(("say \"hi\" \\ there" "#1"))"),
     .expected = "say \"hi\" \\ there■1"},
    // What the notation would read as structure comes in as its escape, a
    // CR LF as the pair of field marks it always was.
    {.name = "ControlCharactersComeInAsEscapes",
     .printed = Printed(R"(("one\ntwo" "#1") ("a\r\nb\rc\td\ae" ""))"),
     .expected = "one■\\ntwo■1↵a■■b■\\rc■\\td■\\ae"},
    {.name = "FieldMarksInATitleOrFilePartAreEscaped",
     .printed = Printed(R"(("\342\226\240\342\226\240 x" "a\342\226\240b.djvu#2"))"),
     .expected = "■\\■■\\■ x■-a■\\■b.djvu■2"},
    {.name = "OctalNulIsDroppedAndTheRestKept",
     .printed = Printed(R"(("A\000B" "#1") ("C" "#2"))"),
     .expected = "AB■1↵C■2"},
    {.name = "ATabInFrontIsNoDepth",
     .printed = Printed(R"(("\011Tabbed" "#1"))"),
     .expected = "■\\tTabbed■1"},
    {.name = "DestinationsCarryTheFilePart",
     .printed = Printed(R"(("A" "x.djvu#") ("B" "x.djvu#4") ("C" "#intro") ("D" "#intro") ("E" ""))"),
     .expected = "A■-x.djvu↵B■4↵C■-#intro↵D↵E■-"},
    {.name = "EmptyDestinationWithoutEarlierFilePart",
     .printed = Printed(R"(("A" "#1") ("B" ""))"),
     .expected = "A■1↵B"},
    {.name = "PageAfterFilePartEmptiesIt",
     .printed = Printed(R"(("A" "b.djvu#3") ("B" "#12"))"),
     .expected = "A■-b.djvu■3↵B■-■12"},
    {.name = "SameFileWithoutPage",
     .printed = Printed(R"(("A" "notes.djvu#2") ("B" "notes.djvu"))"),
     .expected = "A■-notes.djvu■2↵B"},
    {.name = "DigitsNotUpToTheEndAreAFilePart",
     .printed = Printed(R"(("A" "#12a") ("B" "#0") ("C" "#007"))"),
     .expected = "A■-#12a↵B■-■0↵C■007"},
    {.name = "FilePartWithEscapesIsComparedAsPrinted",
     .printed = Printed(R"(("A" "d\303\251j\\a.djvu#1") ("B" "d\303\251j\\a.djvu#2") ("C" "x"))"),
     .expected = "A■-déj\\a.djvu■1↵B■2↵C■-x"},
    {.name = "DeepNestingClosesSeveralLevels",
     .printed = Printed(R"(("1" "#1" ("2" "#2" ("3" "#3" ("4" "#4")))) ("5" "#5"))"),
     .expected = "1■1↵→2■2↵→→3■3↵→→→4■4↵5■5"},
    {.name = "Utf8Cyrillic",
     .printed = Printed(R"(("\320\223\320\273\320\260\320\262\320\260 1" "#1"))"),
     .expected = "Глава 1■1"},
    {.name = "Cp1251Cyrillic",
     .printed = Printed(R"(("\303\353\340\342\340 1" "#1"))"),
     .expected = "Глава 1■1",
     .unicode = false},
    {.name = "Cp1251ByteOneShowsAsFieldMark",
     .printed = Printed(R"(("\303\353\001x" "#1"))"),
     .expected = "Гл■x■1",
     .unicode = false},
    {.name = "LeadByteEndingATitleThenPlainByte",
     .printed = Printed(R"(("a\320" "#1") ("b" "#2"))"),
     .expected = "aР■1↵b■2",
     .unicode = false},
    {.name = "OctalEscapesInDestinationsAreNotGuessed",
     .printed = Printed(R"(("A" "\320\320\240.djvu#1") ("B" "\240#2"))"),
     .expected = "A■-\uFFFDР.djvu■1↵B■-\uFFFD■2"},
    // Not well formed, or cut short: what was read, and never past the input.
    {.name = "ShorterThanTheHead", .printed = "(bookm", .expected = ""},
    {.name = "CutInsideTheFirstTitle", .printed = "(bookmarks\n (\"Pre", .expected = "Pre"},
    {.name = "CutInsideAnEscape", .printed = "(bookmarks (\"Pre\\", .expected = "Pre"},
    {.name = "CutInsideAnOctalEscape", .printed = "(bookmarks (\"Pre\\3", .expected = "Pre"},
    {.name = "CutInsideADestination",
     .printed = "(bookmarks (\"A\" \"#1\") (\"B\" \"x.dj",
     .expected = "A■1↵B■-x.dj"},
    {.name = "BookmarkWithoutDestination",
     .printed = "(bookmarks (\"A\") (\"B\" \"#2\"))",
     .expected = "A■-■\\ (↵■-■2"},
    {.name = "NoClosingParentheses",
     .printed = "(bookmarks (\"A\" \"#1\"",
     .expected = "A■1"},
};

INSTANTIATE_TEST_SUITE_P(Outlines, ReaderTable, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The guess looks at the sequence of octal escapes only; plain bytes between
// them reset it, and the state carries over from one title to the next.
TEST(Utf8Guess, FollowsTheFirstDigits) {
  struct {
    const char* title;
    bool unicode;
  } cases[] = {
      {R"(\320\223)", true},           // lead, continuation
      {R"(\342\226\240)", true},       // three-byte sequence
      {R"(\223)", false},              // continuation without a lead
      {R"(\320\320)", false},          // two leads in a row
      {R"(\320x)", false},             // lead then a plain byte
      {R"(\320\n)", false},            // lead then a letter escape
      {R"(x\223)", false},             // continuation after a plain byte
      {R"(\320\223\223)", true},       // a run of continuations is not judged
      {R"(\011\223)", false},          // an escape with first digit 0 is no lead
  };
  for (const auto& c : cases) {
    const std::string printed = Printed(std::string("(\"") + c.title + "\" \"#1\")");
    OutlineReader reader(printed);
    reader.ReadBytes();
    EXPECT_EQ(reader.unicode(), c.unicode) << c.title;
  }
}

TEST(Utf8Guess, CarriesOverBetweenTitles) {
  const std::string printed = Printed(R"(("a\320" "#1" ) ("\223b" "#2"))");
  OutlineReader reader(printed);
  reader.ReadBytes();
  EXPECT_TRUE(reader.unicode()) << "a lead byte ending one title and a continuation beginning the next";
}

}  // namespace
}  // namespace quirandelle
