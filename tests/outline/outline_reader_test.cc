#include "outline/outline_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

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
  std::string malformed;  // "LINE:COLUMN: what" of the first fault; empty for none
};

// A failing row shows its name and its input, not the struct's bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.printed);
}

// Supplies the head and the closing parenthesis of a complete outline. Rows about truncated input
// spell out their whole text instead, because this wrapper would close the list for them.
std::string Printed(std::string_view bookmarks) {
  return "(bookmarks\n " + std::string(bookmarks) + " )\n";
}

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, ReadsNotation) {
  const ReaderCase& c = GetParam();
  const ReadOutlineResult r = OutlineReader(c.printed).Run();
  EXPECT_EQ(Marked(r.text), c.expected) << c.printed;
  EXPECT_EQ(r.unicode, c.unicode);
  OutlineReader reader(c.printed);
  reader.ReadBytes();
  const TextFault fault = reader.malformed();
  EXPECT_EQ(fault ? DescribeFault("", fault).substr(1) : "", c.malformed);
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
    {.name = "ABareHashIsKeptAsTheDestination",
     .printed = Printed(R"(("A" "#") ("B" "#") ("C" "#2") ("D" "x.djvu#") ("E" "#"))"),
     .expected = "A■-#↵B↵C■-■2↵D■-x.djvu↵E■-#"},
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
    {.name = "ShorterThanTheHead", .printed = "(bookm", .expected = "",
     .malformed = "1:7: the outline is cut short here"},
    {.name = "CutInsideTheFirstTitle", .printed = "(bookmarks\n (\"Pre", .expected = "Pre",
     .malformed = "2:7: the outline is cut short here"},
    {.name = "CutInsideAnEscape", .printed = "(bookmarks (\"Pre\\", .expected = "Pre",
     .malformed = "1:18: the outline is cut short here"},
    {.name = "CutInsideAnOctalEscape", .printed = "(bookmarks (\"Pre\\3", .expected = "Pre",
     .malformed = "1:19: the outline is cut short here"},
    {.name = "CutInsideADestination",
     .printed = "(bookmarks (\"A\" \"#1\") (\"B\" \"x.dj",
     .expected = "A■1↵B■-x.dj",
     .malformed = "1:33: the outline is cut short here"},
    {.name = "BookmarkWithoutDestination",
     .printed = "(bookmarks (\"A\") (\"B\" \"#2\"))",
     .expected = "A■-■\\ (↵■-■2",
     .malformed = "1:16: a quoted destination is expected here"},
    {.name = "NoClosingParentheses",
     .printed = "(bookmarks (\"A\" \"#1\"",
     .expected = "A■1",
     .malformed = "1:21: the outline is cut short here"},
    {.name = "NoOutlineAtAll", .printed = "Preface 3\nIndex 9\n", .expected = "dex 9■\\n", .malformed =
     "1:1: this is no outline as djvused prints it: \"(bookmarks\" is expected here"},
    {.name = "AnotherListHead", .printed = "(bookmarksX (\"A\" \"#1\"))", .expected = "↵#1■-)", .malformed =
     "1:1: this is no outline as djvused prints it: \"(bookmarks\" is expected here"},
    {.name = "ListWithoutItsEnd",
     .printed = "(bookmarks (\"A\" \"#1\")\n",
     .expected = "A■1",
     .malformed = "2:1: the outline is cut short here"},
    {.name = "AThirdString",
     .printed = "(bookmarks (\"A\" \"#1\" \"x\") (\"B\" \"#2\"))",
     .expected = "A■1↵x■-■\\ (↵■-■2",
     .malformed = "1:22: a bookmark \"(\" or the end of a list \")\" is expected here"},
    {.name = "ABookmarkWithoutItsTitle",
     .printed = "(bookmarks (\"A\" \"#1\" ((\"B\" \"#2\"))))",
     .expected = "A■1↵→→B■2",
     .malformed = "1:23: a quoted title is expected here"},
    {.name = "SomethingAfterTheEnd",
     .printed = "(bookmarks (\"A\" \"#1\"))\n(bookmarks)\n",
     .expected = "A■1",
     .malformed = "2:1: the outline has ended; nothing may follow it"},
    {.name = "EmptyListThenSomething", .printed = "(bookmarks ) x", .expected = "", .malformed =
     "1:14: the outline has ended; nothing may follow it"},
};

// GoogleTest builds the test names from these strings, so each row needs a unique name made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outlines, ReaderTable, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While djvused prints, the outline's depth is followed piece by piece, and
// what comes after its end (the page listing) is not taken for it.
TEST(PrintedDepthWatch, StopsAtTheBookmarkThatGoesTooDeep) {
  for (const size_t levels : {kMaxOutlineDepth, kMaxOutlineDepth + 1}) {
    std::string printed = "(bookmarks\n (\"(\\\"(\" \"#1\")";  // parentheses inside a title are no nesting
    for (size_t d = 0; d < levels; ++d) printed += "\n (\"T\"\n  \"#1\"";
    printed += std::string(levels + 1, ')') + "\n3\n" + std::string(200, '(');
    PrintedDepthWatch watch;
    bool more = true;
    for (size_t at = 0; at < printed.size() && more; at += 7) more = watch.Take(std::string_view(printed).substr(at, 7));
    EXPECT_EQ(more, levels == kMaxOutlineDepth) << levels;
    EXPECT_EQ(watch.too_deep(), !more);
    if (!more) EXPECT_EQ(watch.bookmark(), kMaxOutlineDepth + 2);  // the first, then 101 nested
  }
  // No outline: the listing that follows is not taken for one, whatever its names hold.
  PrintedDepthWatch listing;
  EXPECT_TRUE(listing.Take("3\n" + std::string(200, '(')));
}

// Each level deeper repeats every TAB above it: an outline deeper than any
// book's is refused at the bookmark that goes too deep, and no text is made.
TEST(OutlineReader, AnOutlineNestedTooDeepIsRefusedWhereItGoesTooDeep) {
  for (const size_t levels : {kMaxOutlineDepth, kMaxOutlineDepth + 1, size_t{100000}}) {
    std::string printed = "(bookmarks";
    for (size_t d = 0; d < levels; ++d) printed += "\n (\"T\" \"#1\"";
    printed += std::string(levels + 1, ')') + "\n";
    for (const auto file_parts : {OutlineReader::FileParts::kWhereTheyChange, OutlineReader::FileParts::kOnEveryLine}) {
      const ReadOutlineResult r = OutlineReader(printed, file_parts).Run();
      if (levels == kMaxOutlineDepth) {
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(std::count(r.text.begin(), r.text.end(), u'\n') + 1, static_cast<long>(levels));
        EXPECT_TRUE(r.text.ends_with(std::u16string(levels - 1, u'\t') + u"T■1"));
      } else {
        ASSERT_TRUE(r.refused) << levels;
        EXPECT_EQ(r.refused->line, kMaxOutlineDepth + 1);
        EXPECT_EQ(r.refused->message, "the outline is nested deeper than 100 levels here; nothing was read");
        EXPECT_TRUE(r.text.empty()) << levels;
      }
    }
  }
}

// The guess looks at the sequence of octal escapes only; plain bytes between
// them reset it, and the state carries over from one title to the next.
TEST(Utf8Guess, FollowsTheFirstDigits) {
  // Octal 300 to 377 are the bytes C0 to FF, where UTF-8 leads lie, and 200 to 277 are the
  // continuations 80 to BF, so the first digit is enough to tell them apart. The raw strings keep
  // the backslashes, as the reader meets them in printed output.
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
  // The closing quote, the destination and the parentheses between the two titles do not reset the
  // state, whereas a plain byte inside a title does. With "b" in place of "\223b" the same lead
  // byte would turn the guess false, as the row LeadByteEndingATitleThenPlainByte shows.
  const std::string printed = Printed(R"(("a\320" "#1" ) ("\223b" "#2"))");
  OutlineReader reader(printed);
  reader.ReadBytes();
  EXPECT_TRUE(reader.unicode()) << "a lead byte ending one title and a continuation beginning the next";
}

}  // namespace
}  // namespace quirandelle
