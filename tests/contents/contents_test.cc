// Contents pages made with cjb2 and given a text layer with djvused's
// set-txt, read back through djvused the way the program reads them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/contents_from_pages.h"
#include "document/outline_document.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

using testing::MakeDjvuDocument;
using testing::SetPageText;
using testing::SetPageTitles;
using testing::TempDir;

struct Word {
  std::string text;
  int left = 0;
  int right = 0;  // 0: 20 units per character
  int height = 40;
  int raise = 0;  // above the row's bottom, as on a tilted scan
};

struct Row {
  int bottom = 0;
  std::vector<Word> words;
  bool number_apart = false;  // the last word in a line zone of its own
};

// Words laid out from `left` with ordinary word gaps.
std::vector<Word> Words(int left, const std::vector<std::string>& texts) {
  std::vector<Word> out;
  for (const std::string& t : texts) {
    out.push_back({t, left});
    left += 20 * static_cast<int>(t.size()) + 14;
  }
  return out;
}

// A contents line: the title's words, dot leaders up to the right column and
// the page number right-aligned at 2100.
Row Entry(int left, int bottom, const std::vector<std::string>& title, const std::string& label) {
  Row row{bottom, Words(left, title)};
  const int end = row.words.back().left + 20 * static_cast<int>(row.words.back().text.size());
  row.words.push_back({"..........", end + 20, 2040, 6});
  row.words.push_back({label, 2100 - 20 * static_cast<int>(label.size())});
  return row;
}

std::string PageText(const std::vector<Row>& rows) {
  std::string out = "(page 0 0 2550 3300";
  auto word = [&](const Word& w, int row_bottom) {
    const int bottom = row_bottom + w.raise;
    const int right = w.right ? w.right : w.left + 20 * static_cast<int>(w.text.size());
    out += "\n  (word " + std::to_string(w.left) + " " + std::to_string(bottom) + " " +
           std::to_string(right) + " " + std::to_string(bottom + w.height) + " \"" + w.text + "\")";
  };
  auto line = [&](const std::vector<Word>& words, int bottom) {
    out += "\n (line " + std::to_string(words.front().left) + " " + std::to_string(bottom) + " 2100 " +
           std::to_string(bottom + 40);
    for (const Word& w : words) word(w, bottom);
    out += ")";
  };
  for (const Row& r : rows) {
    if (r.number_apart) {
      line({r.words.begin(), r.words.end() - 1}, r.bottom);
      line({r.words.back()}, r.bottom);
    } else {
      line(r.words, r.bottom);
    }
  }
  return out + ")\n";
}

PageMap Pages(const std::string& document) {
  const ListedPages listed = ListDocumentPages(document);
  EXPECT_TRUE(listed.ok()) << listed.failure().message;
  return listed.ok() ? *listed : PageMap{};
}

// The draft, and the outline text it makes at the top of an empty outline.
struct WrittenDraft : ContentsDraft {
  bool ok = false;
  Failure failure;  // where there is no draft
  ContentsOutline outline;
};

WrittenDraft Draft(const std::string& document, std::vector<size_t> pages,
                   std::optional<int64_t> offset = std::nullopt) {
  const PageMap map = Pages(document);
  const Outcome<ContentsDraft> drafted = DraftContents(document, map, {std::move(pages), offset});
  WrittenDraft written;
  written.ok = drafted.ok();
  if (!drafted.ok()) {
    written.failure = drafted.failure();
    return written;
  }
  static_cast<ContentsDraft&>(written) = *drafted;
  written.outline = WriteContentsOutline(written.entries, map, written.numbering);
  return written;
}

TEST(ContentsFromPages, CleanPageNamesPagesThroughTheirTitles) {
  TempDir dir;
  const std::string doc = dir / "book.djvu";
  MakeDjvuDocument(doc, 7);
  SetPageTitles(doc, {"", "", "i", "1", "2", "3", "iv"});
  SetPageText(doc, 3, PageText({
                          {3000, Words(300, {"Table", "of", "Contents"})},
                          Entry(300, 2800, {"1", "Introduction"}, "1"),
                          Entry(300, 2700, {"2", "Using", "it"}, "2"),
                          Entry(360, 2600, {"2.1", "Options"}, "3"),
                          Entry(300, 2500, {"Index"}, "iv"),
                          {200, {{"i", 1250}}},
                      }));
  const WrittenDraft draft = Draft(doc, {3});
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.numbering.kind, PageNumbering::Kind::kTitles);
  // Each line opens its page in every viewer: the printed numbers with the
  // offset to their pages (a bare label is read as a page number by some
  // viewers), and the front matter's page by its number.
  EXPECT_EQ(draft.outline.text,
            "1 Introduction■1+3\r\n2 Using it■2\r\n\t2.1 Options■3\r\nIndex■7+0");
  EXPECT_TRUE(draft.outline.missing.empty());
}

// A converter titled the front pages 1, 2, 3 as well as the body's: the
// headings tell which page a printed number means, and an entry whose title
// is no heading of its page is marked and named.
TEST(ContentsFromPages, HeadingsTellWhichOfTwoPagesTitledAlikeAnEntryMeans) {
  TempDir dir;
  const std::string doc = dir / "converted.djvu";
  MakeDjvuDocument(doc, 9);
  SetPageTitles(doc, {"1", "2", "3", "1", "2", "3", "4", "5", "6"});
  SetPageText(doc, 3, PageText({
                          {3000, Words(300, {"Contents"})},
                          Entry(300, 2800, {"Getting", "started"}, "1"),
                          Entry(300, 2700, {"Drawing", "lines"}, "3"),
                          Entry(300, 2600, {"Colours", "and", "fills"}, "5"),
                      }));
  SetPageText(doc, 1, PageText({{3000, Words(300, {"A", "Manual"})}}));
  SetPageText(doc, 4, PageText({{3000, Words(300, {"Getting", "started"})}, {2900, Words(300, {"body"})}}));
  SetPageText(doc, 6, PageText({{3000, Words(300, {"Drawing", "lines"})}, {2900, Words(300, {"body"})}}));
  SetPageText(doc, 8, PageText({{3000, Words(300, {"Something", "else"})}, {2900, Words(300, {"body"})}}));
  const WrittenDraft draft = Draft(doc, {3});
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.numbering.kind, PageNumbering::Kind::kTitles);
  // Pages 4 and 6, not the cover and the contents page; "Colours and fills"
  // stays on page 8 and is named.
  EXPECT_EQ(draft.outline.text, "Getting started■04\r\nDrawing lines■06\r\nColours and fills■5+3");
  EXPECT_EQ(draft.corrected, 2u);
  EXPECT_EQ(draft.outline.unconfirmed_lines, std::vector<size_t>{2});
  EXPECT_EQ(draft.outline.unconfirmed, std::vector<std::string>{"Colours and fills (page 8)"});
}

TEST(ContentsFromPages, SeparateZonesSplitWordsLeadersRunningHeadsAndWrappedTitles) {
  TempDir dir;
  const std::string doc = dir / "manual.djvu";
  MakeDjvuDocument(doc, 14);
  Row canvas{2900, {{"Canvas", 300}, {"siz", 434}, {"e", 495}, {"1", 2080}}, true};
  canvas.words.insert(canvas.words.end() - 1, Word{"..........", 540, 2040, 6});
  SetPageText(doc, 2, PageText({
                          {3150, Words(300, {"Manual", "5.4"})},
                          canvas,
                          {2800, {{"Escapesequences..............3", 300, 2100}}},
                          {2600, Words(300, {"A", "title", "that", "runs"})},
                          Entry(300, 2550, {"over", "two", "lines"}, "5"),
                          {200, {{"ii", 1250}}},
                      }));
  SetPageText(doc, 3, PageText({
                          {3150, Words(300, {"Manual", "5.4"})},
                          {2900, Words(300, {"Reading", "eee", "cece", "ees", "7"})},
                          Entry(300, 2800, {"Index"}, "l0"),
                          {200, {{"iii", 1250}}},
                      }));
  const WrittenDraft draft = Draft(doc, {2, 3}, 4);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "Canvas size■1+4\r\nEscapesequences■3\r\nA title that runs over two lines■5\r\n"
            "Reading■7\r\nIndex■10");
}

// Titles as the contents prints them: a word broken at a wrapped line's end
// is whole again, an entry set without leader dots is kept, and an ellipsis
// in a title is the title's, not leaders.
TEST(ContentsFromPages, WrappedBrokenWordsEntriesWithoutLeadersAndEllipsesInTitles) {
  TempDir dir;
  const std::string doc = dir / "titles.djvu";
  MakeDjvuDocument(doc, 14);
  Row plain{2400, Words(300, {"Without", "leaders"})};
  plain.words.push_back({"6", 2080});
  SetPageText(doc, 2, PageText({
                          Entry(300, 2900, {"First"}, "1"),
                          {2800, Words(300, {"A", "title", "that", "is", "hyphen-"})},
                          Entry(300, 2750, {"ated", "here"}, "3"),
                          Entry(300, 2600, {"Options", "(...)"}, "4"),
                          Entry(300, 2500, {"More"}, "5"),
                          plain,
                          Entry(300, 2300, {"Last"}, "7"),
                      }));
  const WrittenDraft draft = Draft(doc, {2}, 4);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "First■1+4\r\nA title that is hyphenated here■3\r\nOptions (...)■4\r\nMore■5\r\n"
            "Without leaders■6\r\nLast■7");
}

// A contents page set in two columns, which the text layer reads straight
// across: the left column's entries come first, then the right's, and the
// page is found to hold contents, though the first chapter begins below
// them across the page.
TEST(ContentsFromPages, TwoColumnsAreReadColumnByColumn) {
  TempDir dir;
  const std::string doc = dir / "columns.djvu";
  MakeDjvuDocument(doc, 20);
  const auto half = [](int left, int right, const std::string& a, const std::string& b, const std::string& label) {
    std::vector<Word> words = Words(left, {a, b});
    const int end = words.back().left + 20 * static_cast<int>(words.back().text.size());
    words.push_back({"..........", end + 20, right - 60, 6});
    words.push_back({label, right - 20 * static_cast<int>(label.size())});
    return words;
  };
  std::vector<Row> rows;
  const char* left[] = {"Apples", "Pears", "Plums", "Cherries", "Grapes", "Melons"};
  const char* right[] = {"Oaks", "Elms", "Pines", "Birches", "Maples", "Willows"};
  for (int i = 0; i < 6; ++i) {
    Row row{3000 - 100 * i, half(300, 1150, left[i], "grow", std::to_string(i + 1))};
    for (Word& w : half(1400, 2100, right[i], "stand", std::to_string(i + 7))) row.words.push_back(w);
    rows.push_back(row);
  }
  rows.push_back({2000, Words(300, {"1", "Beginnings"})});
  for (int i = 0; i < 8; ++i) {
    rows.push_back({1850 - 60 * i, Words(300, {"the", "first", "chapter", "begins", "here", "and", "runs", "on",
                                                "across", "the", "whole", "width", "of", "the", "page"})});
  }
  SetPageText(doc, 2, PageText(rows));
  const WrittenDraft draft = Draft(doc, {2}, 2);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "Apples grow■1+2\r\nPears grow■2\r\nPlums grow■3\r\nCherries grow■4\r\nGrapes grow■5\r\n"
            "Melons grow■6\r\nOaks stand■7\r\nElms stand■8\r\nPines stand■9\r\nBirches stand■10\r\n"
            "Maples stand■11\r\nWillows stand■12");
  const Outcome<std::vector<size_t>> found = FindDocumentContentsPages(doc, Pages(doc), {});
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(*found, (std::vector<size_t>{2}));
}

// Words the contents page's text layer ran together are parted by the words
// the body prints apart, where no heading spaces them; a name the body
// writes as one word stays one.
TEST(ContentsFromPages, RunTogetherWordsArePartedByTheBodysOwnWords) {
  TempDir dir;
  const std::string doc = dir / "joined.djvu";
  MakeDjvuDocument(doc, 10);
  SetPageText(doc, 2, PageText({Entry(300, 2900, {"UsingtheLibrary"}, "1"), Entry(300, 2800, {"JavaScript", "Basics"}, "2"),
                                Entry(300, 2700, {"DerHTTP-Server"}, "3")}));
  SetPageText(doc, 3, PageText({{2000, Words(300, {"Before", "using", "the", "library,", "read", "this."})}}));
  SetPageText(doc, 4, PageText({{2000, Words(300, {"JavaScript", "runs", "in", "the", "page."})}}));
  SetPageText(doc, 5, PageText({{2000, Words(300, {"Der", "HTTP-Server", "startet", "hier."})}}));
  const WrittenDraft draft = Draft(doc, {2}, 2);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text, "Using the Library■1+2\r\nJavaScript Basics■2\r\nDer HTTP-Server■3");
}

// Each leader dot a word of its own, the last one glued to the page number
// (".6"), as one typesetter writes them: most words on the page are dots.
TEST(ContentsFromPages, LeaderDotsThatAreWordsOfTheirOwn) {
  TempDir dir;
  const std::string doc = dir / "dots.djvu";
  MakeDjvuDocument(doc, 9);
  const auto entry = [](int left, int bottom, const std::vector<std::string>& title, const std::string& label) {
    Row row{bottom, Words(left, title)};
    for (int x = 1000; x < 2040; x += 42) row.words.push_back({".", x, x + 6, 6});
    row.words.push_back({"." + label, 2060, 2100});
    return row;
  };
  SetPageText(doc, 2, PageText({
                          {3000, Words(300, {"Table", "of", "contents"})},
                          entry(300, 2800, {"Chapter", "1", "Introduction"}, "1"),
                          entry(380, 2700, {"1.1", "About", "this", "document"}, "1"),
                          entry(380, 2600, {"1.2", "Installation"}, "3"),
                          entry(300, 2500, {"Chapter", "2", "Graphics"}, "5"),
                      }));
  const WrittenDraft draft = Draft(doc, {2}, 3);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "Chapter 1 Introduction■1+3\r\n\t1.1 About this document■1\r\n\t1.2 Installation■3\r\n"
            "Chapter 2 Graphics■5");
}

// A running head with the page's number that changes sides from one
// contents page to the next is no entry.
TEST(ContentsFromPages, AlternatingRunningHeadWithItsPageNumber) {
  TempDir dir;
  const std::string doc = dir / "heads.djvu";
  MakeDjvuDocument(doc, 9);
  SetPageText(doc, 2, PageText({
                          {3150, {{"CONTENTS", 300}, {"Manual", 1000}, {"5.4", 1140}, {"3", 2080}}},
                          Entry(300, 2900, {"1", "Getting", "started"}, "1"),
                          Entry(300, 2800, {"2", "Drawing"}, "2"),
                      }));
  SetPageText(doc, 3, PageText({
                          {3150, {{"4", 300}, {"Manual", 1000}, {"5.4", 1140}, {"CONTENTS", 1900}}},
                          Entry(300, 2900, {"3", "Printing"}, "4"),
                          Entry(300, 2800, {"Index"}, "6"),
                      }));
  const WrittenDraft draft = Draft(doc, {2, 3}, 3);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text, "1 Getting started■1+3\r\n2 Drawing■2\r\n3 Printing■4\r\nIndex■6");
}

// A scan tilted a fraction of a degree: the page number at the right margin
// stands higher than the title's words, and a short word without ascenders
// lower; the line keeps them all.
TEST(ContentsFromPages, ATiltedLineKeepsItsShortWords) {
  TempDir dir;
  const std::string doc = dir / "tilted.djvu";
  MakeDjvuDocument(doc, 8);
  const auto tilted = [](int bottom, const std::vector<Word>& title, const std::string& label) {
    Row row{bottom, title};
    row.words.push_back({label, 2080, 2100, 28, 15});
    return row;
  };
  SetPageText(doc, 2,
              PageText({tilted(2900, {{"1.1", 400, 460, 30}, {"Configuration", 480, 700, 38, 2},
                                      {"réseau", 720, 820, 30, 4}, {"par", 840, 890, 27, -3},
                                      {"défaut", 910, 1010, 30, 5}},
                               "2"),
                        tilted(2800, {{"1.2", 400, 460, 30}, {"Clients", 480, 600, 36, 2},
                                      {"en", 620, 660, 20, 2}, {"réseau", 680, 780, 30, 4}},
                               "3"),
                        tilted(2700, {{"1.3", 400, 460, 30}, {"Serveur", 480, 620, 36, 2},
                                      {"principal", 640, 800, 36, 4}},
                               "4")}));
  const WrittenDraft draft = Draft(doc, {2}, 2);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text, "1.1 Configuration réseau par défaut■2+2\r\n1.2 Clients en réseau■3\r\n"
                                "1.3 Serveur principal■4");
}

// OCR drops the points of section numbers: "3.12" between "3.1.1" and
// "3.2", "41" under "4". A number that cannot follow the one above takes
// the point back where that makes it follow; numbers that can follow (a
// section left out, "10" after "9") stay as they are.
TEST(ContentsFromPages, PointsOcrDroppedFromSectionNumbersComeBack) {
  TempDir dir;
  const std::string doc = dir / "points.djvu";
  MakeDjvuDocument(doc, 20);
  const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
      {{"3", "Architecture"}, "1"}, {{"3.1", "Network"}, "1"}, {{"3.1.1", "Servers"}, "2"},
      {{"3.12", "Clients"}, "2"},   {{"3.2", "Setup"}, "3"},   {{"3.5", "Tuning"}, "4"},
      {{"4", "Needs"}, "5"},        {{"41", "Hardware"}, "5"}, {{"9", "Nine"}, "6"},
      {{"10", "Ten"}, "7"}};
  std::vector<Row> rows;
  int bottom = 3000;
  for (const auto& [title, label] : lines) {
    rows.push_back(Entry(300, bottom, title, label));
    bottom -= 100;
  }
  SetPageText(doc, 2, PageText(rows));
  const WrittenDraft draft = Draft(doc, {2}, 2);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "3 Architecture■1+2\r\n\t3.1 Network■1\r\n\t\t3.1.1 Servers■2\r\n\t\t3.1.2 Clients■2\r\n"
            "\t3.2 Setup■3\r\n\t3.5 Tuning■4\r\n4 Needs■5\r\n\t4.1 Hardware■5\r\n9 Nine■6\r\n10 Ten■7");
}

// A converter's text layer splits section numbers at their points
// ("4.1 .1 Widths"): they are whole again, and the depth is theirs.
TEST(ContentsFromPages, SectionNumbersTheTextLayerSplitAreWholeAgain) {
  TempDir dir;
  const std::string doc = dir / "split.djvu";
  MakeDjvuDocument(doc, 20);
  const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
      {{"4", "Limits"}, "1"}, {{"4.1", "Sizes"}, "1"}, {{"4.1", ".1", "Widths"}, "2"},
      {{"4.1", ".1", ".1", "Pixels"}, "3"}, {{"4.2", "Times"}, "4"}};
  std::vector<Row> rows;
  int bottom = 3000;
  for (const auto& [title, label] : lines) {
    rows.push_back(Entry(300, bottom, title, label));
    bottom -= 100;
  }
  SetPageText(doc, 2, PageText(rows));
  const WrittenDraft draft = Draft(doc, {2}, 2);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "4 Limits■1+2\r\n\t4.1 Sizes■1\r\n\t\t4.1.1 Widths■2\r\n\t\t\t4.1.1.1 Pixels■3\r\n\t4.2 Times■4");
}

TEST(ContentsFromPages, NestingByIndentAndByNumbering) {
  TempDir dir;
  const std::string doc = dir / "nested.djvu";
  MakeDjvuDocument(doc, 20);
  // Three levels by indent alone, the second page of the contents set a
  // little to the right as a scan would be.
  SetPageText(doc, 2, PageText({
                          Entry(300, 2900, {"Beginnings"}, "1"),
                          Entry(360, 2800, {"First", "steps"}, "2"),
                          Entry(420, 2700, {"Shoes"}, "3"),
                          Entry(420, 2600, {"Laces"}, "4"),
                          Entry(300, 2500, {"Middles"}, "5"),
                          Entry(360, 2400, {"Walking"}, "6"),
                      }));
  Row shifted = Entry(420, 2900, {"Running"}, "7");
  Row last = Entry(300, 2800, {"Ends"}, "8");
  Row deep = Entry(360, 2700, {"Rest"}, "9");
  for (Row* r : {&shifted, &last, &deep}) {
    for (Word& w : r->words) {
      w.left += 30;
      if (w.right) w.right += 30;
    }
  }
  SetPageText(doc, 3, PageText({shifted, last, deep}));
  WrittenDraft draft = Draft(doc, {2, 3}, 0);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "Beginnings■1\r\n\tFirst steps■2\r\n\t\tShoes■3\r\n\t\tLaces■4\r\nMiddles■5\r\n"
            "\tWalking■6\r\n\t\tRunning■7\r\nEnds■8\r\n\tRest■9");

  // Numbering alone, every line at one left edge, and a part heading
  // without a page kept above its chapters.
  SetPageText(doc, 4, PageText({
                          {2950, Words(300, {"Part", "I"})},
                          Entry(300, 2900, {"1", "Basics"}, "1"),
                          Entry(300, 2800, {"1.1", "Words"}, "2"),
                          Entry(300, 2700, {"1.1.1", "Letters"}, "3"),
                          Entry(300, 2600, {"1.2.Sentences"}, "4"),
                          Entry(300, 2500, {"2", "More"}, "5"),
                          Entry(300, 2400, {"AppendixA", "Tables"}, "6"),
                          Entry(300, 2300, {"A.1", "Sizes"}, "7"),
                      }));
  draft = Draft(doc, {4}, 0);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "Part I\r\n\t1 Basics■1\r\n\t\t1.1 Words■2\r\n\t\t\t1.1.1 Letters■3\r\n"
            "\t\t1.2. Sentences■4\r\n\t2 More■5\r\n\tAppendix A Tables■6\r\n\t\tA.1 Sizes■7");
}

// Without pages named, the contents are found among pages that hold other
// lists: a numbered list, a table whose last column holds numbers, an index.
TEST(ContentsFromPages, TheContentsPagesAreFoundAmongOtherLists) {
  TempDir dir;
  const std::string doc = dir / "lists.djvu";
  MakeDjvuDocument(doc, 30);
  SetPageText(doc, 2, PageText({{3000, Words(300, {"Steps"})},
                                {2900, Words(300, {"1.", "Unpack", "the", "box"})},
                                {2800, Words(300, {"2.", "Plug", "it", "in"})},
                                {2700, Words(300, {"3.", "Turn", "it", "on"})}}));
  SetPageText(doc, 3, PageText({Entry(300, 2900, {"Width"}, "40"), Entry(300, 2800, {"Height"}, "12"),
                                Entry(300, 2700, {"Depth"}, "7"), Entry(300, 2600, {"Weight"}, "30"),
                                Entry(300, 2500, {"Speed"}, "3"), Entry(300, 2400, {"Noise"}, "25")}));
  // No contents heading: the numbers rising from line to line and on to the
  // next page tell the contents from the index, which has more entries.
  SetPageText(doc, 4, PageText({Entry(300, 2900, {"1", "Start"}, "1"), Entry(300, 2800, {"2", "Use"}, "4"),
                                Entry(300, 2700, {"3", "Care"}, "7"), Entry(300, 2600, {"4", "Repair"}, "9"),
                                Entry(300, 2500, {"5", "Tools"}, "10"), {200, {{"iv", 1250}}}}));
  SetPageText(doc, 5, PageText({Entry(300, 2900, {"6", "Parts"}, "12"), Entry(300, 2800, {"Index"}, "20"),
                                {200, {{"v", 1250}}}}));
  SetPageText(doc, 28, PageText({Entry(300, 2900, {"battery"}, "12"), Entry(300, 2800, {"cable"}, "4"),
                                 Entry(300, 2700, {"fan"}, "9"), Entry(300, 2600, {"fuse"}, "3"),
                                 Entry(300, 2500, {"plug"}, "2"), Entry(300, 2400, {"switch"}, "7"),
                                 Entry(300, 2300, {"valve"}, "5"), Entry(300, 2200, {"wheel"}, "1")}));
  const WrittenDraft draft = Draft(doc, {}, 5);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.contents_pages, (std::vector<size_t>{4, 5}));
  EXPECT_EQ(draft.outline.text,
            "1 Start■1+5\r\n2 Use■4\r\n3 Care■7\r\n4 Repair■9\r\n5 Tools■10\r\n6 Parts■12\r\nIndex■20");

  // Nothing that reads as contents: said so, and nothing is drafted.
  SetPageText(doc, 4, PageText({{3000, Words(300, {"Some", "text"})}}));
  SetPageText(doc, 5, PageText({{3000, Words(300, {"More", "text"})}}));
  const WrittenDraft none = Draft(doc, {}, 5);
  EXPECT_EQ(none.failure.kind, Failure::Kind::kNoEntries);
  EXPECT_EQ(none.failure.message,
            "no page near the start or the end of the document reads as a table of contents; name its pages");
}

// Parts numbered by roman numerals alone over chapters without numbers, at
// one indent: the chapters stand under their parts.
TEST(ContentsFromPages, RomanPartsOverUnnumberedChapters) {
  TempDir dir;
  const std::string doc = dir / "parts.djvu";
  MakeDjvuDocument(doc, 14);
  SetPageText(doc, 2, PageText({
                          {3000, Words(300, {"Contents"})},
                          Entry(300, 2900, {"I", "Basics"}, "1"),
                          Entry(300, 2800, {"Getting", "started"}, "1"),
                          Entry(300, 2700, {"Lines", "and", "points"}, "3"),
                          Entry(300, 2600, {"II", "Drawing"}, "5"),
                          Entry(300, 2500, {"Curves"}, "5"),
                          Entry(300, 2400, {"Filling", "shapes"}, "8"),
                          Entry(300, 2300, {"Index"}, "10"),
                      }));
  const WrittenDraft draft = Draft(doc, {2}, 2);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "I Basics■1+2\r\n\tGetting started■1\r\n\tLines and points■3\r\nII Drawing■5\r\n\tCurves■5\r\n"
            "\tFilling shapes■8\r\nIndex■10");
}

// The body's headings check every entry: a title whose words the contents
// page's text ran together takes the spaces of its heading; a page number
// read wrongly (out of order with the entries around it) is put right where
// the heading stands; the summary counts what was confirmed.
TEST(ContentsFromPages, EntriesCheckedAgainstTheirHeadingsInTheBody) {
  TempDir dir;
  const std::string doc = dir / "checked.djvu";
  MakeDjvuDocument(doc, 12);
  SetPageText(doc, 2, PageText({
                          {3000, Words(300, {"Contents"})},
                          {2900, {{"1Gettingstarted..........3", 300, 2100}}},
                          Entry(300, 2800, {"2.1Networksettings"}, "5"),
                          Entry(300, 2700, {"2.2", "Printers"}, "86"),  // misread: 6
                          Entry(300, 2600, {"3", "Index"}, "7"),
                      }));
  const std::vector<std::pair<int, std::vector<std::string>>> headings = {
      {5, {"1", "Getting", "started"}}, {7, {"2.1", "Network", "settings"}}, {8, {"2.2", "Printers"}},
      {9, {"3", "Index"}}};
  for (const auto& [page, words] : headings) {
    SetPageText(doc, page, PageText({{3000, Words(300, words)}, {2900, Words(300, {"body", "text"})}}));
  }
  const WrittenDraft draft = Draft(doc, {2}, 2);
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.outline.text,
            "1 Getting started■3+2\r\n\t2.1 Network settings■5\r\n\t2.2 Printers■6\r\n3 Index■7");
  EXPECT_EQ(draft.with_page, 4u);
  EXPECT_EQ(draft.confirmed, 3u);
  EXPECT_EQ(draft.corrected, 1u);
  EXPECT_EQ(draft.spaced, 2u);
  EXPECT_EQ(DescribeChecks(draft),
            "3 of 4 links confirmed by the headings on their pages; 1 misread page number put right by its "
            "heading; 2 titles spaced as their headings print them");
}

TEST(ContentsFromPages, OffsetFromThePageNumbersPrintedInTheBodyOrRefused) {
  TempDir dir;
  const std::string doc = dir / "body.djvu";
  MakeDjvuDocument(doc, 12);
  SetPageText(doc, 2, PageText({Entry(300, 2900, {"Preface"}, "ii"), Entry(300, 2800, {"One"}, "1"),
                                Entry(300, 2700, {"Two"}, "3")}));
  const WrittenDraft refused = Draft(doc, {2});
  EXPECT_EQ(refused.failure.kind, Failure::Kind::kNoNumbering);
  EXPECT_EQ(refused.failure.message,
            "the printed page numbers cannot be turned into pages: no printed page numbers were "
            "found on the pages around the contents. Give the offset: the document's page number "
            "minus the printed one");

  // Body pages 4 to 12 print 1 to 9, at their foot or in their head as "6 / 9"
  // (page 6 of 9, in three words as OCR reads it); the contents page "ii".
  SetPageText(doc, 2, PageText({Entry(300, 2900, {"Preface"}, "i"), Entry(300, 2800, {"One"}, "1"),
                                Entry(300, 2700, {"Two"}, "3"), {200, {{"ii", 1250}}}}));
  SetPageText(doc, 1, PageText({{2900, Words(300, {"Some", "preface", "text"})}, {200, {{"i", 1250}}}}));
  for (int page = 4; page <= 12; ++page) {
    const std::string number = std::to_string(page - 3);
    SetPageText(doc, page,
                page < 8 ? PageText({{2900, Words(300, {"Body", "text"})}, {200, {{number, 1250}}}})
                         : PageText({{3100, Words(300, {"Guide", number, "/", "9"})},
                                     {2900, Words(300, {"Body", "text"})}}));
  }
  const WrittenDraft found = Draft(doc, {2});
  ASSERT_TRUE(found.ok) << found.failure.message;
  EXPECT_EQ(found.numbering.offset, 3);
  EXPECT_EQ(found.numbering.how,
            "the page numbers printed on 9 of 11 pages with text put printed page 1 on page 4, "
            "and page i on page 1");
  // Front matter counts by its own roman numbers; its page is written plainly
  // before the offset starts.
  EXPECT_EQ(found.outline.text, "Preface■1\r\nOne■1+3\r\nTwo■3");
}

// A book that prints no page numbers, with a blank page before its third
// chapter: the entries map through the pages their titles head, the blank
// page moving only the chapters after it, and nothing is asked.
TEST(ContentsFromPages, WithoutPrintedNumbersTheHeadingsMapEachEntry) {
  TempDir dir;
  const std::string doc = dir / "unnumbered.djvu";
  MakeDjvuDocument(doc, 12);
  SetPageText(doc, 2, PageText({Entry(300, 2900, {"Alpha", "steps"}, "1"), Entry(300, 2800, {"Beta", "steps"}, "3"),
                                Entry(300, 2700, {"Gamma", "steps"}, "4"), Entry(300, 2600, {"Delta", "steps"}, "5"),
                                Entry(300, 2500, {"Epsilon", "steps"}, "6")}));
  const std::map<int, std::string> headings = {{3, "Alpha"}, {5, "Beta"}, {6, "Gamma"}, {8, "Delta"}, {9, "Epsilon"}};
  for (int page = 3; page <= 12; ++page) {
    if (page == 7) continue;  // blank
    std::vector<Row> rows;
    if (headings.count(page)) rows.push_back({2900, Words(300, {headings.at(page), "steps"})});
    rows.push_back({2500, Words(300, {"running", "text", "of", "the", "chapter"})});
    SetPageText(doc, page, PageText(rows));
  }
  const WrittenDraft draft = Draft(doc, {2});
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.numbering.how,
            "the headings of 3 entries on their pages put printed page 1 on page 3, and 2 entries on pages "
            "moved by a page that prints no number");
  const PageMap map = Pages(doc);
  const std::vector<size_t> expected = {3, 5, 6, 8, 9};
  ASSERT_EQ(draft.entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const size_t page = draft.entries[i].found_page ? draft.entries[i].found_page
                                                    : PageOfLabel(draft.entries[i].label, map, draft.numbering);
    EXPECT_EQ(page, expected[i]) << draft.entries[i].title;
    EXPECT_TRUE(draft.entries[i].confirmed) << draft.entries[i].title;
  }
  EXPECT_EQ(draft.outline.text, "Alpha steps■1+2\r\nBeta steps■3\r\nGamma steps■4\r\nDelta steps■6\r\nEpsilon steps■7");
}

// OCR often loses the column of page numbers: an entry whose leaders lead to
// no number is looked for by its heading between the entries around it.
TEST(ContentsFromPages, LostPageNumberFoundByItsHeading) {
  TempDir dir;
  const std::string doc = dir / "ocr.djvu";
  MakeDjvuDocument(doc, 12);
  Row lost = Entry(300, 2800, {"Second", "steps"}, "9");
  lost.words.pop_back();  // the number OCR did not read
  SetPageText(doc, 2, PageText({Entry(300, 2900, {"First", "steps"}, "1"), lost,
                                Entry(300, 2700, {"Shoes"}, "5")}));
  for (int page = 4; page <= 12; ++page) {
    std::vector<Row> rows = {{2900, Words(300, {"Body", "text"})}};
    // Running text with the same words comes first; the heading is on page 6.
    if (page == 5) rows.push_back({2500, Words(300, {"second", "steps", "are", "small"})});
    if (page == 6) rows.push_back({2500, Words(300, {"2", "Second", "steps"})});
    rows.push_back({200, {{std::to_string(page - 3), 1250}}});
    SetPageText(doc, page, PageText(rows));
  }
  const WrittenDraft draft = Draft(doc, {2});
  ASSERT_TRUE(draft.ok) << draft.failure.message;
  EXPECT_EQ(draft.found_by_heading, 1u);
  EXPECT_EQ(draft.outline.text, "First steps■1+3\r\nSecond steps■3\r\nShoes■5");
}

TEST(ContentsFromPages, PagesWithoutTextOrEntriesAreNamed) {
  TempDir dir;
  const std::string doc = dir / "plain.djvu";
  MakeDjvuDocument(doc, 6);
  // Pages without text are read by OCR, which finds nothing on these.
  WrittenDraft draft = Draft(doc, {5, 6});
  EXPECT_EQ(draft.failure.kind, Failure::Kind::kNoText);
  EXPECT_EQ(draft.failure.message, "pages 5-6 have no text layer, and OCR read no text on them");
  draft = Draft(doc, {9});
  EXPECT_EQ(draft.failure.kind, Failure::Kind::kNoText);
  EXPECT_EQ(draft.failure.message, "page 9: the document has 6 pages");
  EXPECT_EQ(draft.failure.page, 9u);
  SetPageText(doc, 2, PageText({{2900, Words(300, {"Just", "a", "paragraph"})}}));
  draft = Draft(doc, {2});
  EXPECT_EQ(draft.failure.kind, Failure::Kind::kNoEntries);
  EXPECT_EQ(draft.failure.message, "no line of page 2 reads as a title with a page number");
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// Written for a place among other lines: what those above carry is taken
// into account, and what the lines below count on is handed back.
TEST(WriteContentsOutline, HandsBackWhatTheLinesBelowCountOn) {
  const PageMap pages({{"p1.djvu", ""}, {"p2.djvu", "i"}, {"p3.djvu", "1"}, {"p4.djvu", "2"},
                       {"p5.djvu", "3"}, {"p6.djvu", "4"}, {"p7.djvu", ""}});
  const std::vector<ContentsEntry> entries = {{"One", "1", 0}, {"Two", "3", 1}};
  PageNumbering titles;
  titles.kind = PageNumbering::Kind::kTitles;

  DestinationCarry offset;  // the lines above count with +2
  offset.first_operator = '+';
  offset.first_operand = 2;
  ContentsOutline out = WriteContentsOutline(entries, pages, titles, offset, "Below■5");
  // Page 3 is titled 1 and page 5 titled 3: under the carried +2 no page
  // number opens page 3 in every viewer; the number it prints does, and
  // hands the +2 on.
  EXPECT_EQ(out.text, "One■p1\r\n\tTwo■3");
  EXPECT_FALSE(out.below_rewritten);

  DestinationCarry named;  // the lines above name another file
  named.file_part = "notes.djvu";
  out = WriteContentsOutline(entries, pages, titles, named, "Below■5");
  // Page 5 is titled 3: page 3 is named by the number it prints; page 5's
  // number opens it in every viewer.
  EXPECT_EQ(out.text, "One■-■p1\r\n\tTwo■5");
  EXPECT_EQ(out.below_rewritten, "Below■-notes.djvu■5");
  out = WriteContentsOutline(entries, pages, titles, named, "Own■-other.djvu■5");
  EXPECT_FALSE(out.below_rewritten);  // it names its own

  DestinationCarry scaled;  // an operator part no entry can hand back
  scaled.first_operator = '*';
  scaled.first_operand = 2;
  out = WriteContentsOutline(entries, pages, titles, scaled, "Below■2");
  EXPECT_TRUE(out.cannot_hand_back);
  EXPECT_EQ(out.text, "");
  out = WriteContentsOutline(entries, pages, titles, scaled);  // nothing below: nothing to hand back
  EXPECT_FALSE(out.cannot_hand_back);
}

}  // namespace
}  // namespace quirandelle
