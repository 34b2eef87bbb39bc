#include <gtest/gtest.h>

#include <random>

#include "destinations/written_destination.h"
#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "destinations/page_map.h"
#include "destinations/printed_pages.h"
#include "destinations/use_page.h"
#include "destinations/viewer_readings.h"
#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "support/notation.h"

namespace quirandelle {
namespace {

// The destination that opens `page` in every viewer, where one does.
std::optional<std::string> EverywhereDestination(size_t page, const PageMap& pages) {
  const auto written = WrittenDestination::ForPage(page, pages);
  if (!written || !written->everywhere()) return std::nullopt;
  return written->destination();
}

using testing::NotationUtf8;

// Eleven pages: the body's labels start at page 4, where the printed page 1 is.
PageMap BookPages() {
  // With three front pages, pages 4 to 11 get labels 1 to 8. So "5" is both the label of page 8
  // and the number of page 5, while 9, 10 and 11 are no labels and can only be page numbers. The
  // tables below depend on this overlap.
  std::vector<PageEntry> pages = {{"cover.djvu", ""}, {"p0002.djvu", "ii"}, {"p0003.djvu", "iii"}};
  for (int i = 4; i <= 11; ++i) {
    pages.push_back({"p" + std::string(i < 10 ? "000" : "00") + std::to_string(i) + ".djvu",
                     std::to_string(i - 3)});
  }
  return PageMap(std::move(pages));
}

struct ResolveCase {
  const char* name;
  const char* destination;
  Resolution::Kind kind;
  size_t page;             // kPage
  const char* described;  // what the status bar says
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a failed
// case; without it the struct would be printed as raw bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name << ": " << c.destination; }

class ResolveTable : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTable, ResolvesAsTheViewerFollowsIt) {
  const ResolveCase& c = GetParam();
  const PageMap pages = BookPages();
  const Resolution r = ResolveDestination(c.destination, &pages);
  EXPECT_EQ(r.kind, c.kind);
  // Rows that lead to no page hold 0 only as a filler, so the page is compared for kPage alone.
  if (c.kind == Resolution::Kind::kPage) {
    EXPECT_EQ(r.page, c.page);
  }
  EXPECT_EQ(DescribeDestination(c.destination, r, &pages), c.described);
}

using K = Resolution::Kind;
const ResolveCase kResolveCases[] = {
    {"ALabelThatIsANumberWins", "#1", K::kPage, 4, "→ page 1 (4 of 11) · p0004.djvu"},
    {"PageWithoutLabel", "#cover.djvu", K::kPage, 1, "→ page 1 of 11 · cover.djvu"},
    {"PageLabelGoesBeforeThePageNumber", "#5", K::kPage, 8, "→ page 5 (8 of 11) · p0008.djvu"},
    {"NumberThatIsNoLabel", "#10", K::kPage, 10, "→ page 7 (10 of 11) · p0010.djvu"},
    {"LeadingZeros", "#011", K::kPage, 11, "→ page 8 (11 of 11) · p0011.djvu"},
    {"RomanLabel", "#iii", K::kPage, 3, "→ page iii (3 of 11) · p0003.djvu"},
    {"ComponentName", "#p0004.djvu", K::kPage, 4, "→ page 1 (4 of 11) · p0004.djvu"},
    {"PageZero", "#0", K::kBroken, 0, "⚠ page 0: pages are counted from 1"},
    {"PastTheEnd", "#12", K::kBroken, 0, "⚠ page 12: the document has 11 pages"},
    {"FarPastTheEnd", "#99999999999999999999", K::kBroken, 0,
     "⚠ page 99999999999999999999: the document has 11 pages"},
    {"NameAndPage", "#p0007.djvu#70", K::kBroken, 0, "⚠ no page p0007.djvu#70 in this document"},
    {"UnknownName", "#preface", K::kBroken, 0, "⚠ no page preface in this document"},
    {"BareHash", "#", K::kBroken, 0, "⚠ no page is named"},
    {"OtherDocument", "notes.djvu#2", K::kOutside, 0, "→ outside the document: notes.djvu#2"},
    {"WebAddress", "https://example.org/x", K::kOutside, 0, "→ outside the document: https://example.org/x"},
    {"ViewerArguments", "?page=3&zoom=width", K::kViewerArguments, 0, "→ viewer arguments: ?page=3&zoom=width"},
    {"NoDestination", "", K::kNone, 0, "→ no destination"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Destinations, ResolveTable, ::testing::ValuesIn(kResolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveDestination, UnknownPagesLeaveDestinationsIntoTheDocumentUnchecked) {
  // A null page list means the pages are unknown, which is neither sound nor broken. "a.djvu#5"
  // needs no list to be recognised as outside the document, so it gets the same kind as it would
  // with one.
  EXPECT_EQ(ResolveDestination("#5", nullptr).kind, K::kUnchecked);
  EXPECT_EQ(ResolveDestination("a.djvu#5", nullptr).kind, K::kOutside);
  EXPECT_EQ(DescribeDestination("#5", ResolveDestination("#5", nullptr), nullptr),
            "→ #5 (not checked: the document's pages are not known)");
}

// Save's lists name destinations as people read them, not as they are stored.
TEST(ShownDestination, ReadsAsPeopleSayIt) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"#6", "page 6"},
      {"notes.djvu#2", "notes.djvu, page 2"},
      {"p0012.djvu", "p0012.djvu"},
      {"#intro", "#intro"},
      {"#p0013.djvu#9", "#p0013.djvu, page 9"},
      {"", "no destination"},
      {"https://example.org/x#12a", "https://example.org/x#12a"},
      {"#99999999999", "#99999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownDestination(c.stored), c.shown) << c.stored;
}

TEST(ParsePageList, ReadsPagesTitlesAndSkipsOtherComponents) {
  // The leading 3 counts only the P rows; the A and T rows are passed over. The first " T=" ends
  // the file name and the rest is title, so the name may contain a space and the second row's
  // title is "x T=y".
  const auto map = ParsePageList(
      "3\n"
      "   1 P       64  p0001.djvu T=a\"b\\c é\n"
      "     A       20  shared_anno.iff\n"
      "   2 P       64  p 2.djvu T=x T=y\n"
      "   3 P       64  p0003.djvu\n"
      "     T           <thumbnails>\n");
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->pages(), (std::vector<PageEntry>{
                              {"p0001.djvu", "a\"b\\c é"}, {"p 2.djvu", "x T=y"}, {"p0003.djvu", ""}}));
  // Both lookups count pages from 1 and give 0 for no match. A page without a title is not found
  // under its file name by FindTitle.
  EXPECT_EQ(map->FindTitle("x T=y"), 2u);
  EXPECT_EQ(map->FindId("p0003.djvu"), 3u);
  EXPECT_EQ(map->FindTitle("p0003.djvu"), 0u);
}

TEST(ParsePageList, RefusesWhatItDoesNotUnderstand) {
  EXPECT_FALSE(ParsePageList(""));
  EXPECT_FALSE(ParsePageList("2\n   1 P       64  a.djvu\n"));  // counts two, lists one
  EXPECT_FALSE(ParsePageList("1\n   2 P       64  a.djvu\n"));  // out of order
  EXPECT_FALSE(ParsePageList("1\nsomething else\n"));
  // A line that fits no row continues the title before it, but the same kind of line is refused
  // where a first page row is due, as in the case above.
  const auto title_with_break = ParsePageList("1\n   1 P       64  a.djvu T=two\nlines\n");
  ASSERT_TRUE(title_with_break);
  EXPECT_EQ(title_with_break->page(1).title, "two\nlines");
}

// The destinations ComposeOutline stores, in order: every second string of
// the s-expression.
std::vector<std::string> StoredDestinations(const std::string& sexp) {
  // Gathers every quoted string, then keeps those at odd positions: ("A" "#1" ("B" "#2")) gives A,
  // #1, B, #2 and so #1, #2. It relies on each bookmark having exactly a title and a destination,
  // and on every quote being closed.
  std::vector<std::string> strings;
  for (size_t p = 0; p < sexp.size(); ++p) {
    if (sexp[p] != '"') continue;
    std::string s;
    for (++p; sexp[p] != '"'; ++p) {
      // The character after a backslash is taken as it is, so an escaped quote does not end the
      // string.
      if (sexp[p] == '\\') ++p;
      s.push_back(sexp[p]);
    }
    strings.push_back(std::move(s));
  }
  std::vector<std::string> destinations;
  for (size_t i = 1; i < strings.size(); i += 2) destinations.push_back(strings[i]);
  return destinations;
}

std::vector<std::string> LineDestinations(std::string_view utf8_text, const PrintedPages* printed = nullptr) {
  std::vector<std::string> destinations;
  DestinationCarry carry;
  size_t p = 0;
  for (;;) {
    const size_t end = std::min(utf8_text.find("\r\n", p), utf8_text.size());
    destinations.push_back(ReadLineDestination(utf8_text.substr(p, end - p), carry, printed).destination);
    if (end == utf8_text.size()) break;
    p = end + 2;
  }
  return destinations;
}

TEST(ReadLineDestination, GivesWhatComposeOutlineStoresForEveryLine) {
  const char* texts[] = {
      "Introduction■5↵→A \"quoted\" part■7↵Index■-notes.djvu■2*10↵After■3",
      "A■-#p0007.djvu↵B↵C■70↵D■-■70↵E",
      "A■1+3↵B■5↵→C■2*2+1↵→D■4↵E■-x.djvu■↵F■-  sp ace  ■ 3 ↵G■-■ 007 ",
      "Title■■with break■■■4↵Nothing↵Mark only■↵Tab\tin title■-?page=2",
      "Глава■-файл.djvu■1↵Вторая■2↵■-#iii",
  };
  for (const char* marked : texts) {
    const std::string text = NotationUtf8(marked);
    // The added break only ends the last line for ComposeOutline and makes no bookmark.
    // LineDestinations would count an empty line after it, so it gets the text without the break.
    EXPECT_EQ(LineDestinations(text), StoredDestinations(ComposeOutline(text + "\r\n"))) << marked;
  }
}

TEST(ReadLineDestination, TellsTheFaultAndItsColumnAsTheWriterDoes) {
  const std::string text = NotationUtf8("A■1↵→Bé■x");
  DestinationCarry carry;
  ReadLineDestination("A■1", carry);
  const LineDestination line = ReadLineDestination(NotationUtf8("→Bé■x"), carry);
  ASSERT_TRUE(line.malformed());
  try {
    ComposeOutline(text + "\r\n");
    FAIL() << "no fault";
  } catch (const OutlineStructureError& e) {
    EXPECT_EQ(line.fault.what, std::string(e.what()));
    EXPECT_EQ(line.fault.column, e.fault().column);
  }
  // The reader knows only its own line, so the line number is passed in here. Column 5 counts
  // characters from 1: the indent, B, é, the field mark, x. Counting bytes would give a higher
  // number, as é alone takes two.
  EXPECT_EQ(DescribeLine(2, line, nullptr), "⚠ line 2, column 5: a number is expected here");
}

TEST(FindBrokenDestinations, ListsEachLineThatPointsToNoPage) {
  const PageMap pages = BookPages();
  const std::string text = NotationUtf8(
      "Cover■-#cover.djvu↵Preface■-#iii↵Chapter■■One■5↵Deep■-■12↵Elsewhere■-a.djvu■3↵Bad■x↵Last■-#0");
  const std::vector<BrokenDestination> broken = FindBrokenDestinations(text + "\r\n", pages);
  // "Chapter One" leads to page 5: a page field does not join the page name
  // carried from the line above.
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0].line, 4u);
  EXPECT_EQ(broken[0].title, "Deep");
  EXPECT_EQ(broken[0].why, "page 12: the document has 11 pages");
  EXPECT_EQ(broken[1].line, 7u);  // "Bad" is malformed: Save reports it, not this list
  EXPECT_EQ(broken[1].destination, "#0");
  // Page 11 is the last page and still sound, and the text may come without a closing break.
  EXPECT_TRUE(FindBrokenDestinations(NotationUtf8("A■1↵B■-#p0005.djvu↵C■-■11"), pages).empty());
}

std::string WithoutLine(std::string_view text, size_t n) {
  std::vector<std::string> lines;
  for (size_t p = 0;;) {
    const size_t end = std::min(text.find("\r\n", p), text.size());
    lines.emplace_back(text.substr(p, end - p));
    if (end == text.size()) break;
    p = end + 2;
  }
  // n counts from 0 and must be an existing line, since erasing at end() is undefined.
  lines.erase(lines.begin() + static_cast<ptrdiff_t>(n));
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\r\n") + line;
  return joined;
}

TEST(EveryFilePart, StoresTheSameOutlineAndNoDeletionRetargetsAnotherLine) {
  const std::string printed =
      R"((bookmarks ("A" "#p1.djvu") ("B" "#p1.djvu") ("C" "#5" ("D" "#p2.djvu#3")) ("E" "#6") ("F" "") ("G" "x.djvu")))";
  const std::string usual = OutlineReader(printed).ReadBytes();
  // In the usual form B is bare because it takes over A's file part, and C needs "-" to drop it.
  // With kOnEveryLine, B repeats the name and F gets a "-" although nothing is carried to it, so
  // no line leans on the one above.
  const std::string every = OutlineReader(printed, OutlineReader::FileParts::kOnEveryLine).ReadBytes();
  // "#p2.djvu#3" stays whole: a page field would not join the page name.
  EXPECT_EQ(usual, NotationUtf8("A■-#p1.djvu↵B↵C■-■5↵→D■-#p2.djvu#3↵E■-■6↵F↵G■-x.djvu"));
  EXPECT_EQ(every, NotationUtf8("A■-#p1.djvu↵B■-#p1.djvu↵C■-■5↵→D■-#p2.djvu#3↵E■-■6↵F■-↵G■-x.djvu"));
  EXPECT_EQ(ComposeOutline(every + "\r\n"), ComposeOutline(usual + "\r\n"));
  const std::vector<std::string> destinations = LineDestinations(every);
  // Each line is deleted in turn from the full text, and the remaining destinations must be the
  // old list with just that entry gone.
  for (size_t n = 0; n < destinations.size(); ++n) {
    std::vector<std::string> expected = destinations;
    expected.erase(expected.begin() + static_cast<ptrdiff_t>(n));
    EXPECT_EQ(LineDestinations(WithoutLine(every, n)), expected) << "without line " << n + 1;
  }
  // In the usual text, deleting the line that names a file part retargets the next one.
  EXPECT_NE(LineDestinations(WithoutLine(usual, 0))[0], "#p1.djvu");
  // An outline without file parts reads the same either way.
  const std::string pages_only = R"((bookmarks ("A" "#1") ("B" "#2")))";
  EXPECT_EQ(OutlineReader(pages_only, OutlineReader::FileParts::kOnEveryLine).ReadBytes(),
            OutlineReader(pages_only).ReadBytes());
}

// The index must always agree with reading the whole text again.
TEST(DestinationIndex, UpdatesAgreeWithReadingEverythingAgain) {
  const char* pieces[] = {"T■3", "U■-#p1.djvu", "V■-■2+1", "W■4", "X", "Y■-a.djvu■2", "Z■-", "Q■1*2", ""};
  // A fixed seed with plain modulo gives the same edits on every platform, so a failing round can
  // be repeated.
  std::mt19937 random(7);
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back(NotationUtf8(pieces[random() % std::size(pieces)]));
  // Captures the vector by reference and so reads the lines as they are after an edit. The vector
  // must be changed before Update is called, because Update asks for lines by their new numbers.
  auto source = [&lines](size_t n) { return lines[n]; };
  DestinationIndex index;
  index.Reset(lines.size(), source);
  for (int round = 0; round < 400; ++round) {
    const size_t first = random() % (lines.size() + 1);
    // Removes at most three lines and never more than there are: with two lines left the modulus
    // is min(4, 3), giving 0 to 2. At the end, where first equals the line count, the edit can
    // only append.
    const size_t removed = first == lines.size() ? 0 : random() % std::min<size_t>(4, lines.size() - first + 1);
    const size_t inserted = random() % 4;
    if (lines.size() - removed + inserted == 0) continue;
    std::vector<std::string> added;
    for (size_t i = 0; i < inserted; ++i) added.push_back(NotationUtf8(pieces[random() % std::size(pieces)]));
    lines.erase(lines.begin() + first, lines.begin() + first + removed);
    lines.insert(lines.begin() + first, added.begin(), added.end());
    ASSERT_TRUE(index.Update(first, removed, inserted, source));
    DestinationIndex fresh;
    fresh.Reset(lines.size(), source);
    ASSERT_EQ(index.line_count(), lines.size());
    // Every line is compared, not just the edited ones, since a changed carry can alter lines far
    // below the edit.
    for (size_t n = 0; n < lines.size(); ++n) {
      ASSERT_EQ(index.Resolve(n, lines[n]).destination, fresh.Resolve(n, lines[n]).destination)
          << "round " << round << ", line " << n;
    }
  }
  // A start one past the end is refused, whereas a start equal to the line count is a valid
  // append.
  EXPECT_FALSE(index.Update(lines.size() + 1, 0, 1, source));
}

TEST(DestinationIndex, ResetFromTextMatchesResetFromLines) {
  const std::string text = NotationUtf8("A■-#x↵B■2↵C■-■1+1↵D■3↵");
  DestinationIndex index;
  index.Reset(text);
  ASSERT_EQ(index.line_count(), 5u);
  EXPECT_EQ(index.CarryBefore(1).file_part, "#x");
  EXPECT_EQ(index.Resolve(3, "D■3").destination, "#4");
  EXPECT_EQ(index.CarryBefore(4).file_part, "");
}

struct PointCase {
  const char* name;
  const char* above;  // the lines above, marked notation; they give the carry
  const char* line;
  const char* next;   // the line below, or null
  size_t page;
  const char* expected;
  const char* expected_next;  // null: the line below stays as it is
};

void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.name << ": " << c.line << " to page " << c.page;
}

class PointTable : public ::testing::TestWithParam<PointCase> {};

// Pointing a line at a page writes the expected fields, the line then leads
// there, and every other line still leads where it did.
TEST_P(PointTable, WritesTheShortestFieldThatLeadsToThePage) {
  const PointCase& c = GetParam();
  const PageMap pages = BookPages();
  DestinationCarry carry;
  const std::string above = NotationUtf8(c.above);
  std::vector<std::string> lines;
  for (size_t p = 0; !above.empty();) {
    const size_t end = std::min(above.find("\r\n", p), above.size());
    lines.push_back(above.substr(p, end - p));
    if (end == above.size()) break;
    p = end + 2;
  }
  for (const std::string& l : lines) ReadLineDestination(l, carry);
  const std::string line = NotationUtf8(c.line);
  const std::optional<std::string> next = c.next ? std::optional<std::string>(NotationUtf8(c.next)) : std::nullopt;
  const auto pointed = PointLineAtPage(line, carry, next ? std::optional<std::string_view>(*next) : std::nullopt,
                                       *WrittenDestination::ForPage(c.page, pages), pages);
  ASSERT_TRUE(pointed.has_value());
  EXPECT_EQ(pointed->line, NotationUtf8(c.expected));
  if (c.expected_next == nullptr) {
    EXPECT_FALSE(pointed->next_line.has_value()) << *pointed->next_line;
  } else {
    ASSERT_TRUE(pointed->next_line.has_value());
    EXPECT_EQ(*pointed->next_line, NotationUtf8(c.expected_next));
  }
  // The whole text before and after: only the pointed line leads elsewhere.
  std::string before = above.empty() ? "" : above + "\r\n";
  std::string after = before;
  before += line;
  after += pointed->line;
  if (next) {
    before += "\r\n" + *next + "\r\nAfter";
    after += "\r\n" + pointed->next_line.value_or(*next) + "\r\nAfter";
  }
  const TitledPages printed(&pages);
  const std::vector<std::string> old_destinations = LineDestinations(before, &printed);
  const std::vector<std::string> new_destinations = LineDestinations(after, &printed);
  ASSERT_EQ(old_destinations.size(), new_destinations.size());
  for (size_t n = 0; n < old_destinations.size(); ++n) {
    if (n == lines.size()) {
      EXPECT_EQ(ResolveDestination(new_destinations[n], &pages).page, c.page) << new_destinations[n];
      // Where some destination opens the page in every viewer, it is that one.
      if (const auto portable = EverywhereDestination(c.page, pages)) EXPECT_EQ(new_destinations[n], *portable);
    } else {
      EXPECT_EQ(new_destinations[n], old_destinations[n]) << "line " << n + 1;
    }
  }
}

const PointCase kPointCases[] = {
    // The label 7 opens page 10 only in viewers that read titles: the
    // printed number names it for all of them.
    {"PrintedNumberEveryViewerOpens", "", "A■3", nullptr, 10, "A■p7", nullptr},
    {"NoFieldsYet", "", "A", nullptr, 10, "A■p7", nullptr},
    {"CarriedOffsetGivesThePrintedNumber", "X■1+3", "A■2", nullptr, 10, "A■7", nullptr},
    {"OwnOperatorPartStays", "", "A■1+3", "B■4", 10, "A■7+3", nullptr},
    // A page field does not join a page name carried from above: the lines
    // below keep taking it over.
    {"CarriedPageNameStaysForTheLinesBelow", "X■-#iii", "A", "B", 5, "A■p2", nullptr},
    {"NextLineWithItsOwnFileFieldStays", "X■-#iii", "A", "B■-■4", 5, "A■p2", nullptr},
    {"NextLineKeepsItsPageField", "X■-#iii", "A", "B■-#iii■", 5, "A■p2", nullptr},
    // Page 6 is labelled 3 and stored as "#06", since the label 6 stands on
    // page 9.
    {"OtherDocumentGivesWayToThePage", "", "A■-notes.djvu■2", "B■3", 6, "A■p3", "B■-notes.djvu■3"},
    {"UnlabelledPageWhoseNumberIsALabel", "", "A■5", "B■6", 1, "A■01", nullptr},
    {"RomanLabel", "", "A■5", nullptr, 2, "A■pii", nullptr},
    // A page name in front of a page field shows one page and opens another:
    // it goes, and the next line takes it over where it named none.
    {"PageNameDoesNotStandBeforeAPage", "", "A■-#p0004.djvu", "B", 6, "A■p3", "B■-#p0004.djvu"},
    {"PageNameBeforeAPageFieldGoes", "", "A■-#p0004.djvu■5", nullptr, 6, "A■p3", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Pages, PointTable, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A page field may name the page by the number it prints: "■p5" is the
// page titled "5", stored in the form that opens it in every viewer, and it
// leaves the operator part that the lines below count with as it was.
TEST(PrintedPageFields, ArePagesByTheirTitlesOpenedAlikeEverywhere) {
  const PageMap pages = BookPages();
  const TitledPages printed(&pages);
  const struct {
    const char* text;
    const char* expected;  // the outline stored, or the fault
  } cases[] = {
      // "#2" is the page titled 2 to some viewers; "#02" is page 2 to all.
      {"Preface■pii", R"((bookmarks ("Preface" "#02")))"},
      {"Preface■ P III ", R"((bookmarks ("Preface" "#03")))"},  // roman in either case, spaces skipped
      {"Five■p5", R"((bookmarks ("Five" "#08")))"},
      {"A■1+3↵B■p1↵C■2", R"((bookmarks ("A" "#4")("B" "#04")("C" "#5")))"},
      {"A■-#p0003.djvu■↵B■p2", R"((bookmarks ("A" "#p0003.djvu")("B" "#05")))"},
      {"Nine■p9", "no page prints this number (see View › Page Numbers)"},
      {"Blank■p", "a number is expected here"},
      {"Other■-other.djvu■p1", "a printed page number (■p) leads into this document, not into the file part in force"},
  };
  for (const auto& c : cases) {
    const std::string text = NotationUtf8(c.text) + "\r\n";
    std::string got;
    try {
      got = ComposeOutline(text, &printed);
    } catch (const OutlineStructureError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.expected) << c.text;
  }
  // Without the document's pages there is nothing to find the number in.
  EXPECT_THROW(ComposeOutline(NotationUtf8("Five■p5\r\n")), OutlineStructureError);
  EXPECT_TRUE(FindBrokenDestinations(NotationUtf8("Five■p5\r\nSix■p6"), pages).empty());
  // Use This Page on such a line keeps naming the page by its number.
  DestinationCarry carry;
  const auto pointed = PointLineAtPage(NotationUtf8("Five■p5"), carry, std::nullopt, *WrittenDestination::ForPage(10, pages), pages);
  ASSERT_TRUE(pointed);
  EXPECT_EQ(pointed->line, NotationUtf8("Five■p7"));
  const auto untitled = PointLineAtPage(NotationUtf8("Five■p5"), carry, std::nullopt, *WrittenDestination::ForPage(1, pages), pages);
  ASSERT_TRUE(untitled);
  EXPECT_EQ(untitled->line, NotationUtf8("Five■01"));
}

}  // namespace
}  // namespace quirandelle
