// Other tools' outline formats: outline text -> format -> outline text on a
// table of outlines, each reader on input as its tool writes it, and the
// guess of a file's format.
#include "formats/outline_formats.h"

#include <gtest/gtest.h>

#include <set>

namespace quirandelle {
namespace {

using F = OutlineFormat;
// The hold set for outlines that lose nothing in any of the six formats. The round trip loops over
// OutlineFormats(), so a format listed there but absent here is expected to report a problem for
// these outlines.
const std::set<F> kAll = {F::kPdftk, F::kPdfoutline, F::kCpdf, F::kTocgen, F::kHtml, F::kList};

// What one round trip leaves: the outline text that came back and the problems met on the way.
struct Converted {
  std::string text;
  std::vector<FormatProblem> problems;  // writing's, then reading's
};

// Parses the outline text, writes the entries in the format, reads that output back and turns the
// entries into outline text again, so a loss in either direction shows as changed text or as a
// problem.
Converted ThereAndBack(F format, std::string_view outline_text) {
  const EntriesOfText entries = EntriesFromOutlineText(outline_text);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns one.
  EXPECT_FALSE(entries.fault) << DescribeFault(entries.fault);
  WrittenFormat written = WriteOutlineFormat(format, entries.entries);
  ReadEntries read = ReadOutlineFormat(format, written.text);
  // Moving the problems out is fine here, as written.text has already been read above and nothing
  // uses written.problems afterwards.
  Converted back{OutlineTextFromEntries(read.entries), std::move(written.problems)};
  // Reading's problems go behind writing's, so front() is a writing problem whenever writing
  // reported one. The round-trip test relies on this order.
  back.problems.insert(back.problems.end(), read.problems.begin(), read.problems.end());
  return back;
}

// One "line: what" row per problem. An empty list gives "", so comparing with "" prints the
// unexpected problems when the check fails.
std::string Lines(const std::vector<FormatProblem>& problems) {
  std::string lines;
  for (const FormatProblem& p : problems) lines += std::to_string(p.line) + ": " + p.what + "\n";
  return lines;
}

// Outlines, and the formats that can hold each: those must give it back
// byte for byte; the others must say which line they could not carry.
TEST(OutlineFormats, RoundTripsWhereTheFormatCanHoldTheOutline) {
  // The same outline goes through all formats, and hold divides them into those that must return
  // it and those that must complain. "Chapter 2" without a page leaves out kList too, since a list
  // line ending in a number reads as title and page: "2 Use 12" becomes title "2 Use", page 12.
  const struct {
    const char* name;
    const char* text;
    std::set<F> hold;
    // Counted from 1; 0 stands where hold is kAll and the value is not looked at.
    size_t line_not_held;  // the line the others report
  } cases[] = {
      {"nesting", "Preface■1\nPart One■2\n\tChapter 1■2\n\t\tSection■3\n\t\t\tDeeper■3\n\tChapter 2■3\nIndex■4\n",
       kAll, 0},
      {"cyrillic", "Глава 1. Начало■1\n\tРаздел «знак» — два■2\nУказатель■40\n", kAll, 0},
      {"quotes, backslashes, markup", "A \"quoted\" \\ title■1\n\t<b>&amp;</b> 'x'■2\n# not a comment■3\n", kAll, 0},
      {"spaces inside titles", "Two  spaces■1\n\t  led by spaces■2\n", {F::kPdftk, F::kPdfoutline, F::kCpdf, F::kTocgen, F::kHtml}, 2},
      {"a line break in a title", "Intro■1\nFirst line■■second line■2\n", {F::kCpdf, F::kHtml}, 2},
      {"an entry without a page", "Part I\n\tChapter 1■3\n", {F::kPdftk, F::kHtml, F::kList}, 1},
      {"other files and anchors", "Intro■1\nNotes■-notes.djvu■2\n\tAnchor■-#intro\nBack■-■7\n", {F::kHtml}, 2},
      {"a title ending in a number, no page", "Intro■1\nChapter 2\n", {F::kPdftk, F::kHtml}, 2},
  };
  for (const auto& c : cases) {
    for (const OutlineFormatInfo& info : OutlineFormats()) {
      SCOPED_TRACE(std::string(c.name) + " in " + std::string(info.name));
      const Converted back = ThereAndBack(info.format, c.text);
      if (c.hold.contains(info.format)) {
        EXPECT_EQ(back.text, c.text);
        EXPECT_EQ(Lines(back.problems), "");
      } else {
        // Must be fatal, since front() on an empty vector below is undefined.
        ASSERT_FALSE(back.problems.empty()) << back.text;
        // Checks just the first problem, so later ones may concern other lines.
        EXPECT_EQ(back.problems.front().line, c.line_not_held) << Lines(back.problems);
      }
    }
  }
}

TEST(OutlineFormats, TitleCharactersTheNotationGivesAMeaningToAreEscapedAndComeBackExactly) {
  // Each entry puts a character with a meaning in the notation where it could be misread: the
  // field mark in a title and in a file name, a leading TAB that would look like depth, a line
  // feed, and a carriage return before a line feed.
  const std::vector<OutlineEntry> entries{
      {0, "A ■ square", "", 1, 1}, {0, "\tTabbed", "", 2, 2}, {0, "Two\nlines", "", 3, 3}, {0, "■■", "a■b.djvu", 4, 4},
      {0, "CR\r\nthen a break", "", 5, 5}};
  const std::string text = OutlineTextFromEntries(entries);
  // A line feed becomes ■■, so a literal ■ needs its own form, ■\■, and a title of two marks
  // becomes ■\■■\■. The last entry is written ■-■5 and not ■5: the lone dash ends the file part
  // carried from a■b.djvu, without which page 5 would be looked for in that file.
  EXPECT_EQ(text, "A ■\\■ square■1\n■\\tTabbed■2\nTwo■■lines■3\n■\\■■\\■■-a■\\■b.djvu■4\nCR■\\r■■then a break■-■5\n");
  const EntriesOfText back = EntriesFromOutlineText(text);
  ASSERT_FALSE(back.fault) << back.fault.line;
  EXPECT_EQ(back.entries, entries);
}

TEST(OutlineFormats, EntriesOfTextStopAtAMalformedLineAndResolveCarriedParts) {
  // Covers a carried file part on B, a lone dash that drops it on C, a sum as page (4+1 is 5), a
  // CRLF ending, and a last line with neither line break nor page, which reads as page 0.
  const EntriesOfText ok = EntriesFromOutlineText("A■-x.djvu■2\n\tB■3\nC■-■4+1\r\nD");
  ASSERT_FALSE(ok.fault);
  // Fatal, because the checks below index up to entry 3.
  ASSERT_EQ(ok.entries.size(), 4u);
  EXPECT_EQ(ok.entries[1], (OutlineEntry{1, "B", "x.djvu", 3}));  // the file part carried
  EXPECT_EQ(ok.entries[2], (OutlineEntry{0, "C", "", 5}));
  EXPECT_EQ(ok.entries[3], (OutlineEntry{0, "D", "", 0}));
  const EntriesOfText bad = EntriesFromOutlineText("A■1\n\t\tToo deep■2\n");
  ASSERT_TRUE(bad.fault);
  EXPECT_EQ(bad.fault.line, 2u);
}

// Input as each tool writes it, with what it carries beside the bookmarks.
TEST(OutlineFormats, ReadersTakeWhatTheirToolsWrite) {
  const struct {
    const char* name;
    F format;
    const char* input;
    const char* text;
    std::vector<size_t> problem_lines;
  } cases[] = {
      {"pdftk dump_data_utf8", F::kPdftk,
       "InfoBegin\nInfoKey: Title\nInfoValue: Manual\nNumberOfPages: 9\nBookmarkBegin\nBookmarkTitle: 1. Intro\n"
       "BookmarkLevel: 1\nBookmarkPageNumber: 1\nBookmarkBegin\nBookmarkTitle: Глава &amp; два\nBookmarkLevel: 2\n"
       "BookmarkPageNumber: 3\nPageMediaBegin\nPageMediaNumber: 1\n",
       "1. Intro■1\n\tГлава &amp; два■3\n", {}},
      {"pdftk dump_data, entities", F::kPdftk,
       "BookmarkBegin\nBookmarkTitle: &#1043;&#1083; &amp; &lt;x&gt;\nBookmarkLevel: 1\nBookmarkPageNumber: 0\n",
       "Гл & <x>\n", {}},
      {"pdftk, a level skipped", F::kPdftk,
       "BookmarkBegin\nBookmarkTitle: A\nBookmarkLevel: 1\nBookmarkPageNumber: 1\n"
       "BookmarkBegin\nBookmarkTitle: B\nBookmarkLevel: 3\nBookmarkPageNumber: 2\n",
       "A■1\n\tB■2\n", {5}},
      {"pdfoutline from level 1, comments", F::kPdfoutline,
       "# made by hand\n\n1 1 Document title\n2 3 Chapter 1\n3 3  1.1 Basics\nbroken line\n2 9 Index\n",
       "Document title■1\n\tChapter 1■3\n\t\t 1.1 Basics■3\n\tIndex■9\n", {6}},
      {"cpdf with open flags and destinations", F::kCpdf,
       "0 \"Part \\\"I\\\"\" 1 open\n1 \"Ch\\\\1\" 3 \"[3 /XYZ 0 800 null]\"\n1 \"Two\\nlines\" 4\n",
       "Part \"I\"■1\n\tCh\\1■3\n\tTwo■■lines■4\n", {}},
      {"tocgen with heights", F::kTocgen,
       "\"1 Basics\" 3\n    \"1.1 Naming\" 5 432.0\n      \"odd indent\" 6\n\"2 End\" x\n",
       "1 Basics■3\n\t1.1 Naming■5\n\todd indent■6\n2 End\n", {3, 4}},
      {"html from a Windows bookmark tool", F::kHtml,
       "<HTML><HEAD><TITLE>Bookmarks</TITLE></HEAD><BODY>\r\n<UL>\r\n<LI><A HREF='#1'>Preface</A>\r\n"
       "<LI><A href=\"#3\">Part&nbsp;One\r\n  of  two</A>\r\n<UL><LI><a href=\"#4\">Ch &#8470;1</a></LI>\r\n"
       "<LI>No link<BR>here</LI></UL>\r\n<LI><A HREF=\"b.djvu#2\">Other</A></LI></UL></BODY></HTML>\r\n",
       "Preface■1\nPart One of two■3\n\tCh №1■4\n\tNo link■■here\nOther■-b.djvu■2\n", {}},
      // Hostile HTML: each input read exactly, or reported at its line.
      {"html, a quote left open", F::kHtml,
       "<ul>\n<li><a href=\"#1>One</a></li>\n<li><a href=\"#2\">Two</a></li></ul>\n", "One■1\nTwo■2\n", {2}},
      {"html, line breaks and a field mark in links", F::kHtml,
       "<ul><li><a href=\"#\n3\">Three</a>\n<li><a href=\"a■b.djvu#2\">X</a></ul>\n",
       "Three■3\nX■-a■\\■b.djvu■2\n", {1}},
      {"html, control characters as references", F::kHtml,
       "<ul><li><a href=\"#1\">A&#13;B&#9;C</a>\n<li><a href=\"#2\">D&#10;E</a>\n<li><a href=\"#3\">F&#10;</a></ul>\n",
       "A■\\rB■\\tC■1\nD■■E■2\nF■3\n", {2, 3, 3}},
      {"html, a quote left open at the end of the file", F::kHtml, "<ul><li><a href='#1>One", "One■1\n", {1}},
      {"html, stray tags as a browser passes over them", F::kHtml,
       "<ul><li>A</b>B</span> C&amp;<li>D<html>E&#32;&#32;F</ul>\n", "AB C&\nDE  F\n", {}},
      {"a typed contents list", F::kList,
       "Preface ................ vii\n1 Basics ............... 1\n\t1.1 Naming …… 3\n\t1.2 Types · · · 5\n"
       "   1.3 Values\t8\n2 Use 12\n\n        2.1 Deep 14\n",
       "Preface\n1 Basics■1\n\t1.1 Naming■3\n\t1.2 Types■5\n\t1.3 Values■8\n2 Use■12\n\t2.1 Deep■14\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadEntries read = ReadOutlineFormat(c.format, c.input);
    std::vector<FormatProblem> problems = read.problems;
    EXPECT_EQ(OutlineTextFromEntries(read.entries), c.text);
    // Equal text alone would not show that the notation accepts it, for example after a skipped
    // level was closed up.
    EXPECT_FALSE(EntriesFromOutlineText(c.text).fault);  // what is read can be stored
    std::vector<size_t> lines;
    for (const FormatProblem& p : problems) lines.push_back(p.line);
    EXPECT_EQ(lines, c.problem_lines) << Lines(problems);
  }
}

// An outline nested as deep as a file can say is refused at the line where it
// passes the limit, in the memory its entries take, not a TAB per level per line.
TEST(OutlineFormats, OutlinesNestedPastTheLimitAreRefusedAtTheirLine) {
  const struct {
    F format;
    // A plain function pointer suffices because the lambdas below capture nothing. Depth counts
    // from 0, so pdftk, whose levels start at 1, writes depth + 1; the HTML entry leaves its list
    // open, which nests the next entry inside it.
    std::string (*entry)(size_t depth);  // the entry at this depth, under the one before
    std::string head, tail;
    // Turns an entry's index into its input line for the refusal check.
    size_t lines_per_entry;
  } kDeep[] = {
      {F::kPdftk, [](size_t d) { return "BookmarkBegin\nBookmarkTitle: T\nBookmarkLevel: " + std::to_string(d + 1) +
                                        "\nBookmarkPageNumber: 1\n"; }, "", "", 4},
      {F::kPdfoutline, [](size_t d) { return std::to_string(d) + " 1 T\n"; }, "", "", 1},
      {F::kCpdf, [](size_t d) { return std::to_string(d) + " \"T\" 1\n"; }, "", "", 1},
      {F::kHtml, [](size_t) { return std::string("<li><a href=\"#1\">T</a><ul>\n"); }, "<ul>\n", "", 1},
  };
  for (const auto& c : kDeep) {
    // The first size sits exactly on the limit and must still be read; the second goes far past it
    // and must be refused.
    for (const size_t levels : {kMaxOutlineDepth, size_t{100000}}) {
      std::string text = c.head;
      for (size_t d = 0; d < levels; ++d) text += c.entry(d);
      text += c.tail;
      const ReadEntries read = ReadOutlineFormat(c.format, text);
      const auto name = InfoOf(c.format).name;
      if (levels == kMaxOutlineDepth) {
        EXPECT_FALSE(read.refused) << name;
        ASSERT_EQ(read.entries.size(), levels) << name;
        EXPECT_EQ(read.entries.back().depth, levels - 1) << name;
      } else {
        ASSERT_TRUE(read.refused) << name;
        EXPECT_EQ(read.refused->line, 1 + kMaxOutlineDepth * c.lines_per_entry + (c.head.empty() ? 0 : 1)) << name;
        EXPECT_NE(read.refused->message.find("deeper than 100 levels"), std::string::npos) << name;
        // A refusal hands over no partial outline, not even the entries above the limit.
        EXPECT_TRUE(read.entries.empty()) << name;
      }
    }
  }
}

// Markup nested past what any outline needs is refused where it passes the
// limit, whether or not its lists go that deep.
TEST(OutlineFormats, HtmlNestedPastAThousandElementsIsRefusedAtItsLine) {
  std::string text = "<ul><li>A\n";
  for (size_t d = 0; d < 100000; ++d) text += "<div>\n";
  const ReadEntries read = ReadOutlineFormat(F::kHtml, text);
  ASSERT_TRUE(read.refused);
  EXPECT_EQ(read.refused->line, 1001u);
  EXPECT_NE(read.refused->message.find("deeper than 1000 elements"), std::string::npos);
  EXPECT_TRUE(read.entries.empty());
}

TEST(OutlineFormats, InputBytesLoseTheirByteOrderMarkAndCp1251IsDecoded) {
  // Starts as true so that the false expected below proves that the call sets the flag.
  bool cp1251 = true;
  // The literal is split because a hex escape takes in all hex digits that follow, and the "1"
  // would become part of \xBF.
  EXPECT_EQ(FormatInputAsUtf8("\xEF\xBB\xBF" "1 2 Intro\n", cp1251), "1 2 Intro\n");
  EXPECT_FALSE(cp1251);
  // These bytes cannot be UTF-8: 0xC3 opens a two-byte sequence that 0xEB cannot continue.
  EXPECT_EQ(FormatInputAsUtf8("\xC3\xEB\xE0\xE2\xE0 .... 3\n", cp1251), "Глава .... 3\n");
  EXPECT_TRUE(cp1251);
  // One line of code page 1251 among UTF-8 ones: each line is read as it is.
  EXPECT_EQ(FormatInputAsUtf8("Введение .... 1\r\n\xC3\xEB\xE0\xE2\xE0 .... 3\r\nÉtude .... 5", cp1251),
            "Введение .... 1\r\nГлава .... 3\r\nÉtude .... 5");
  // One decoded line among UTF-8 ones is enough for true.
  EXPECT_TRUE(cp1251);
  // The reader is given the mark directly, without FormatInputAsUtf8 being called here first, and
  // must still find the depth at the start of the line.
  const ReadEntries read = ReadOutlineFormat(F::kCpdf, "\xEF\xBB\xBF" "0 \"Intro\" 2\n");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].title, "Intro");
}

TEST(OutlineFormats, EachWrittenFormatIsRecognisedAsItself) {
  // Each line has a page and a plain title, so all the formats can carry this outline and the
  // guess works on complete output.
  const EntriesOfText entries =
      EntriesFromOutlineText("Preface■1\nPart One■2\n\tChapter 1■2\n\t\tSection■3\n\tChapter 2■3\nIndex■4\n");
  for (const OutlineFormatInfo& info : OutlineFormats()) {
    SCOPED_TRACE(info.name);
    const FormatGuess guess = GuessOutlineFormat(WriteOutlineFormat(info.format, entries.entries).text);
    ASSERT_FALSE(guess.formats.empty());
    // The best guess comes first, and clear must also be set, so a right format among equally
    // likely ones is not enough.
    EXPECT_EQ(guess.formats.front(), info.format);
    EXPECT_TRUE(guess.clear);
  }
  // Although a typed list may hold lines without a page, text with no page at all must not pass
  // for one.
  EXPECT_TRUE(GuessOutlineFormat("Just some prose\nwithout any numbers\n").formats.empty());
  EXPECT_TRUE(GuessOutlineFormat("Intro■1\n\tPart■2\n").formats.empty());  // outline text itself
}

}  // namespace
}  // namespace quirandelle
