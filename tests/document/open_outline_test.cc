#include "destinations/written_destination.h"
#include "document/open_outline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "destinations/viewer_readings.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// The destination that opens `page` in every viewer, where one does.
std::optional<std::string> EverywhereDestination(size_t page, const PageMap& pages) {
  const auto written = WrittenDestination::ForPage(page, pages);
  if (!written || !written->everywhere()) return std::nullopt;
  return written->destination();
}

// Five pages: p0001.djvu … p0005.djvu, titled i, 6, 7, 8, 9.
PageMap FivePages() {
  return *ParsePageList(
      "5\n"
      "   1 P  64  p0001.djvu T=i\n"
      "   2 P  64  p0002.djvu T=6\n"
      "   3 P  64  p0003.djvu T=7\n"
      "   4 P  64  p0004.djvu T=8\n"
      "   5 P  64  p0005.djvu T=9\n");
}

// The outline as the model reads it, kept in step with the text.
struct Outline {
  PlainTextLines lines;
  OpenOutline model;
  // Lines naming a printed number ("■p7") are read in `pages`: by default
  // the five pages most tests point lines at.
  explicit Outline(const std::u16string& text, const PageMap* pages = nullptr) : lines(text) {
    static const PageMap five = FivePages();
    model.SetPages(pages != nullptr ? pages : &five);
    model.Reset(lines);
  }

  std::string Destination(size_t n) const {
    return model.tracked().index().Resolve(n, lines.Line(n)).destination;
  }
  std::vector<std::string> Destinations() const {
    std::vector<std::string> all;
    for (size_t n = 0; n < lines.LineCount(); ++n) all.push_back(Destination(n));
    return all;
  }
  // The text after `change`, the model following it as the editor tells it:
  // the whole line range from the first spliced line on.
  void Apply(const EditorChange& change) {
    ASSERT_FALSE(change.splices.empty());
    const size_t before = lines.LineCount();
    lines = PlainTextLines(ApplySplices(lines.Text(), change.splices));
    model.Follow(0, before, lines.LineCount(), lines);
  }
};

size_t PageOf(const std::string& destination, const PageMap& pages) {
  const Resolution r = ResolveDestination(destination, &pages);
  return r.kind == Resolution::Kind::kPage ? r.page : 0;
}

const char16_t* kMixed =
    u"Number■2\r\nName■-#p4.djvu\r\nUnder the name\r\nOffset■-■1+2\r\nCarried■2\r\nLabel■-#7\r\nAlso label\r\nLast■3";

TEST(OpenOutline, UseThisPagePointsOneLineAndLeavesEveryOtherWhereItLed) {
  const PageMap pages = FivePages();
  const Outline start{kMixed};
  const std::vector<std::string> before = start.Destinations();
  std::vector<std::pair<size_t, size_t>> refused;
  for (size_t line = 0; line < before.size(); ++line) {
    for (size_t page = 1; page <= pages.size(); ++page) {
      Outline o{kMixed};
      const auto change = o.model.UseThisPage(o.lines, line, page, pages);
      const std::string row = "line " + std::to_string(line) + " to page " + std::to_string(page);
      if (!change) {
        refused.emplace_back(line, page);
        continue;
      }
      o.Apply(*change);
      ASSERT_EQ(o.lines.LineCount(), before.size()) << row;
      EXPECT_EQ(PageOf(o.Destination(line), pages), page) << row;
      for (size_t other = 0; other < before.size(); ++other) {
        if (other != line) {
          EXPECT_EQ(o.Destination(other), before[other]) << row << ", line " << other;
        }
      }
      // The caret behind the rewritten line.
      ASSERT_TRUE(change->select_after);
      EXPECT_EQ(change->select_after->start, o.lines.LineSpan(line).end) << row;
    }
  }
  // Even a page before the one the carried "+2" counts from: the line below
  // is given the "+2" it counted with.
  EXPECT_TRUE(refused.empty()) << refused.front().first << " to page " << refused.front().second;
  Outline o{kMixed};
  EXPECT_FALSE(o.model.UseThisPage(o.lines, 99, 1, pages));
}

TEST(OpenOutline, ContentsGoInAtTheCaretAndTheLinesBelowKeepTheirDestinations) {
  const PageMap pages = FivePages();
  ContentsDraft draft;
  draft.entries = {{"One", "2", 0}, {"One and a half", "3", 1}, {"Lost", "77", 0}};
  draft.numbering.how = "as printed";
  struct Case {
    const char* name;
    const char16_t* text;
    size_t caret_line;  // the caret at the start of this line
    size_t first;       // where the entries land
  };
  const Case cases[] = {
      {"an empty outline", u"", 0, 0},
      {"above a line that takes a file part over", u"A■-#p4.djvu\r\nB", 1, 1},
      {"above a line that takes an operator over", u"A■-■1+2\r\nB■2", 1, 1},
      {"at the top", u"A■3\r\nB■-#8", 0, 0},
  };
  for (const Case& c : cases) {
    Outline o{c.text};
    const std::vector<std::string> before = o.Destinations();
    const int32_t caret = o.lines.LineSpan(c.caret_line).start;
    const PlacedContents placed = o.model.PlaceContents(o.lines, {caret, caret}, draft, pages);
    ASSERT_TRUE(placed.change) << c.name << ": " << placed.why;
    EXPECT_EQ(placed.summary, "0 of 3 entries from the contents confirmed on their pages; as printed; "
                              "without a destination, as no page is printed so: 77 (Lost)")
        << c.name;
    o.Apply(*placed.change);
    EXPECT_EQ(o.lines.Line(c.first).rfind("One■", 0), 0u) << c.name;
    EXPECT_EQ(PageOf(o.Destination(c.first), pages), 2u) << c.name;
    EXPECT_EQ(PageOf(o.Destination(c.first + 1), pages), 3u) << c.name;
    if (*c.text == u'\0') continue;  // no lines to keep
    for (size_t n = 0; n < before.size(); ++n) {
      const size_t now = n < c.first ? n : n + 3;
      EXPECT_EQ(o.Destination(now), before[n]) << c.name << ", line " << n;
    }
  }
  // Entries cannot take over a page count that multiplies.
  Outline o{u"A■1*2\r\nB■2"};
  const int32_t caret = o.lines.LineSpan(1).start;
  const PlacedContents refused = o.model.PlaceContents(o.lines, {caret, caret}, draft, pages);
  EXPECT_FALSE(refused.change);
  EXPECT_NE(refused.why.find("* or /"), std::string::npos) << refused.why;
}

// Outline text from another file: each line leads where it leads on its own,
// every line below where it led, and the entries are siblings of the line
// below them.
TEST(OpenOutline, AnOutlineFromAFileGoesInAtTheCaretAndEveryLineKeepsItsDestination) {
  const std::string inserted = "In■1\n\tUnder■-x.djvu■2\nOut■-■3\n";
  const struct {
    const char* name;
    const char16_t* text;
    size_t caret_line;
    bool at_end;  // the caret at the line's end, else at its start
    size_t first;
    const char* first_line;
  } cases[] = {
      {"an empty outline", u"", 0, false, 0, "In■1"},
      {"below a line whose file part the next takes", u"A■-#p4.djvu■1\r\nB■2", 0, true, 1, "In■-■1"},
      {"above a line that takes an operator over", u"A■-■1+2\r\nB■2", 1, false, 1, "In■-■1+0"},
      {"among children", u"A■1\r\n\tB■2\r\n\tC■3", 1, true, 2, "\tIn■1"},
      {"at the end of children", u"A■1\r\n\tB■2", 1, true, 2, "\tIn■1"},
  };
  for (const auto& c : cases) {
    Outline o{c.text};
    const std::vector<std::string> before = o.Destinations();
    const Selection span = o.lines.LineSpan(c.caret_line);
    const int32_t caret = c.at_end ? span.end : span.start;
    const PlacedContents placed = o.model.PlaceOutline(o.lines, {caret, caret}, inserted);
    ASSERT_TRUE(placed.change) << c.name << ": " << placed.why;
    EXPECT_EQ(placed.summary, "3 entries put in") << c.name;
    o.Apply(*placed.change);
    EXPECT_EQ(o.lines.LineCount(), before.size() + 3 - (*c.text == u'\0')) << c.name;
    EXPECT_EQ(o.lines.Line(c.first), c.first_line) << c.name;
    EXPECT_EQ(o.Destination(c.first), "#1") << c.name;
    EXPECT_EQ(o.Destination(c.first + 1), "x.djvu#2") << c.name;
    EXPECT_EQ(o.Destination(c.first + 2), "#3") << c.name;
    if (*c.text == u'\0') continue;
    for (size_t n = 0; n < before.size(); ++n) {
      const size_t now = n < c.first ? n : n + 3;
      EXPECT_EQ(o.Destination(now), before[n]) << c.name << ", line " << n;
    }
  }
}

// Twenty pages without titles: a page number leads to its page.
PageMap TwentyPages() {
  std::string list = "20\n";
  for (int p = 1; p <= 20; ++p) list += "   " + std::to_string(p) + " P  64  p" + std::to_string(p) + ".djvu\n";
  return *ParsePageList(list);
}

TEST(OpenOutline, ARunMovesByOneCarriedOperatorAndEveryOtherLineLeadsWhereItDid) {
  const PageMap pages = TwentyPages();
  struct Case {
    const char16_t* text;
    size_t first, last;
    int64_t offset;
    const char16_t* moved;  // the text after the move
  };
  const Case cases[] = {
      // No operators before: "+2" on the run's first line, "+0" after it.
      {u"A■3\r\nB■5\r\nC■7\r\n\tno page\r\nD■9\r\nE■10", 1, 2, 2,
       u"A■3\r\nB■5+2\r\nC■7\r\n\tno page\r\nD■9+0\r\nE■10"},
      // A carried offset corrected; the line below gets it back.
      {u"A■1+4\r\nB■2\r\nC■3\r\nD■4", 1, 2, -2, u"A■1+4\r\nB■2+2\r\nC■3\r\nD■4+4"},
      // A line of the run with operators of its own has them moved too; a
      // line below with its own needs nothing.
      {u"A■2\r\nB■3-1\r\nC■4\r\nD■5*2\r\nE■1", 0, 2, 1, u"A■2+1\r\nB■3+0\r\nC■4\r\nD■5*2\r\nE■1"},
      // A multiplying operator gets an added one behind it.
      {u"A■1*2\r\nB■2\r\nC■3", 0, 1, 1, u"A■1*2+1\r\nB■2\r\nC■3*2"},
      // Two operators ending in "/": each line of the run is pointed at its page.
      {u"A■4+4/2\r\nB■6\r\nC■8", 0, 1, 3, u"A■10+4/2\r\nB■12\r\nC■8"},
      // A run at the end.
      {u"A■1\r\nB■2", 1, 1, 5, u"A■1\r\nB■2+5"},
  };
  for (const Case& c : cases) {
    const std::string row = Utf16ToUtf8(c.text);
    Outline o{c.text};
    const std::vector<std::string> before = o.Destinations();
    const auto change = o.model.MovePages(o.lines, c.first, c.last, c.offset, pages);
    ASSERT_TRUE(change) << row;
    o.Apply(*change);
    EXPECT_EQ(Utf16ToUtf8(o.lines.Text()), Utf16ToUtf8(c.moved)) << row;
    for (size_t n = 0; n < before.size(); ++n) {
      const size_t was = PageOf(before[n], pages);
      if (n >= c.first && n <= c.last && was != 0) {
        EXPECT_EQ(PageOf(o.Destination(n), pages), was + c.offset) << row << ", line " << n;
      } else {
        EXPECT_EQ(o.Destination(n), before[n]) << row << ", line " << n;
      }
    }
  }
  // Past the last page, or no run at all: nothing.
  Outline o{u"A■19\r\nB■20"};
  EXPECT_FALSE(o.model.MovePages(o.lines, 0, 1, 1, pages));
  EXPECT_FALSE(o.model.MovePages(o.lines, 1, 0, 1, pages));
  EXPECT_FALSE(o.model.MovePages(o.lines, 0, 2, 1, pages));
}

TEST(OpenOutline, AnEditAboveIsTrackedDescribedAndUndoneByKeepingPages) {
  const PageMap pages = FivePages();
  Outline o{u"A■-■1+2\r\nB■2\r\nC■1"};
  EXPECT_EQ(o.model.DescribeLine(1, o.lines, &pages).resolution.page, 4u);
  EXPECT_FALSE(o.model.KeepTheirPages(o.lines));
  // The operator goes from the first line: the two below lead elsewhere.
  EditorChange edit;
  edit.splices.push_back({2, 5, u"1"});
  o.Apply(edit);
  ASSERT_EQ(o.lines.Line(0), "A■1");
  EXPECT_EQ(o.model.changed_lines(), (std::vector<size_t>{1, 2}));
  const std::vector<ChangedDestination> changed = o.model.Changed(o.lines);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].title, "B");
  const CaretLine caret = o.model.DescribeLine(1, o.lines, &pages);
  EXPECT_EQ(caret.resolution.page, 2u);
  EXPECT_EQ(caret.status.rfind("⚠ was page 4, now page 2", 0), 0u) << caret.status;
  const auto kept = o.model.KeepTheirPages(o.lines);
  ASSERT_TRUE(kept);
  o.Apply(*kept);
  EXPECT_EQ(o.lines.Line(0), "A■1");  // the edit stays
  EXPECT_EQ(PageOf(o.Destination(0), pages), 1u);
  EXPECT_EQ(PageOf(o.Destination(1), pages), 4u);
  EXPECT_EQ(PageOf(o.Destination(2), pages), 3u);
}

TEST(OpenOutline, TheCaretLineSaysWhatIsWrongOrNothingForAnEmptyText) {
  const PageMap pages = FivePages();
  Outline malformed{u"A■2\r\nB■x"};
  const CaretLine caret = malformed.model.DescribeLine(1, malformed.lines, &pages);
  ASSERT_NE(caret.fault, nullptr);
  EXPECT_TRUE(caret.destination.empty());
  EXPECT_EQ(caret.status.rfind("⚠ line 2, column 3: ", 0), 0u) << caret.status;
  Outline empty{u""};
  EXPECT_EQ(empty.model.DescribeLine(0, empty.lines, &pages).status, "");
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// Every page of `pages` on which every viewer of the table opens
// `destination`, or 0 where they differ or open none.
size_t LandsEverywhere(const std::string& destination, const PageMap& pages) {
  const auto landings = ViewerLandings(destination, pages);
  return landings && LandsAlike(*landings) ? (*landings)[0].page : 0;
}

// A converted book's pages: names p0001.djvu …, and titles that are numbers
// shifted by `shift` from page `first_titled` on (the printed numbers).
PageMap ConvertedPages(size_t count, size_t first_titled, size_t shift) {
  std::vector<PageEntry> pages;
  for (size_t n = 1; n <= count; ++n) {
    char id[16];
    std::snprintf(id, sizeof id, "p%04zu.djvu", n);
    pages.push_back({id, n >= first_titled && n > shift ? std::to_string(n - shift) : std::string()});
  }
  return PageMap(std::move(pages));
}

// One random line of outline text as a user or a converter writes them.
std::u16string RandomLine(std::mt19937& random, size_t page_count) {
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::string line = "T" + std::to_string(pick(100));
  const size_t page = 1 + pick(page_count);
  switch (pick(8)) {
    case 0: break;                                                         // the carried destination
    case 1: line += "■" + std::to_string(page); break;                      // a page number
    case 2: line += "■0" + std::to_string(page); break;                     // with a zero in front
    case 3: { char id[32]; std::snprintf(id, sizeof id, "■-#p%04zu.djvu", page); line += id; break; }
    case 4: line += "■-#" + std::to_string(page); break;                    // a title, as a name
    case 5: line += "■" + std::to_string(page) + "+" + std::to_string(pick(3)); break;
    case 6: line += "■-■" + std::to_string(page); break;
    case 7: line += "■-notes.djvu■" + std::to_string(page); break;
  }
  return Utf8ToUtf16(line);
}

// A heading taken from a page of a converted book goes in in the form the
// user reads (the number the page prints), wherever it is put: below a line
// that names its page file, it says it takes no file part over; the line
// below it still leads where it led.
TEST(OpenOutline, ATakenLineNamesThePrintedNumberBelowALineNamingItsFile) {
  const PageMap pages = ConvertedPages(14, 6, 5);
  const struct {
    const char* name;
    const char16_t* text;
    size_t at;  // the line the taken one goes in above (the count: at the end)
    const char* taken;
  } cases[] = {
      {"in an empty text", u"", 0, "1 Taken■p2"},
      {"below a plain number", u"Start■p1", 1, "1 Taken■p2"},
      {"below a page file", u"Start■-#p0006.djvu", 1, "1 Taken■-■p2"},
      {"between page files", u"Start■-#p0006.djvu\r\nNext■-#p0012.djvu", 1, "1 Taken■-■p2"},
  };
  for (const auto& c : cases) {
    Outline outline(c.text, &pages);
    std::vector<std::string> before = outline.Destinations();
    if (outline.lines.Text().empty()) before.clear();
    const Selection at = outline.lines.Text().empty()             ? Selection{0, 0}
                         : c.at < outline.lines.LineCount()       ? Selection{outline.lines.LineSpan(c.at).start,
                                                                              outline.lines.LineSpan(c.at).start}
                                                                  : Selection{outline.lines.LineSpan(c.at - 1).end,
                                                                              outline.lines.LineSpan(c.at - 1).end};
    const PlacedContents placed =
        outline.model.PlaceTakenLine(outline.lines, at, "1 Taken", *WrittenDestination::ForPage(7, pages));
    ASSERT_TRUE(placed.change) << c.name << ": " << placed.why;
    outline.Apply(*placed.change);
    size_t taken = 0;
    while (taken < outline.lines.LineCount() && !outline.lines.Line(taken).starts_with("1 Taken")) ++taken;
    ASSERT_LT(taken, outline.lines.LineCount()) << c.name;
    EXPECT_EQ(outline.lines.Line(taken), c.taken) << c.name;
    EXPECT_EQ(LandsEverywhere(outline.Destination(taken), pages), 7u) << c.name;
    std::vector<std::string> others = outline.Destinations();
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(taken));
    EXPECT_EQ(others, before) << c.name;
  }
}

// Random texts, edits and rewrites on converted books: after Use This Page,
// Make Portable and Keep Their Pages each line leads to the page it is meant
// to, every viewer opening it there wherever some destination can.
TEST(OpenOutline, EveryRewriteLeavesEachLineOnThePageMeantInEveryViewer) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 300; ++round) {
    const size_t count = 6 + random() % 20;
    const PageMap pages = ConvertedPages(count, 1 + random() % 4, random() % 4);
    std::u16string text;
    const size_t lines = 2 + random() % 10;
    for (size_t n = 0; n < lines; ++n) text += (n ? u"\r\n" : u"") + RandomLine(random, count);
    Outline o{text};
    o.model.SetPages(&pages);
    const std::vector<std::string> meant = o.Destinations();
    const std::string row = "round " + std::to_string(round) + ": " + Utf16ToUtf8(text);

    // Make Portable: the page each line opens in this program stays, and a
    // rewritten line opens it in every viewer.
    if (const auto portable = o.model.MakePortable(o.lines, pages)) {
      Outline after{o.lines.Text(), &pages};
      after.Apply(portable->change);
      const std::vector<std::string> now = after.Destinations();
      ASSERT_EQ(now.size(), meant.size()) << row;
      for (size_t n = 0; n < now.size(); ++n) {
        EXPECT_EQ(PageOf(now[n], pages), PageOf(meant[n], pages)) << row << " line " << n + 1;
        if (now[n] != meant[n] && PageOf(meant[n], pages) != 0 &&
            EverywhereDestination(PageOf(meant[n], pages), pages)) {
          EXPECT_EQ(LandsEverywhere(now[n], pages), PageOf(meant[n], pages)) << row << " line " << n + 1;
        }
      }
    }

    // Use This Page on a random line: it opens that page everywhere, the
    // others lead where they did.
    const size_t line = random() % lines, page = 1 + random() % count;
    if (const auto change = o.model.UseThisPage(o.lines, line, page, pages)) {
      Outline after{o.lines.Text(), &pages};
      after.Apply(*change);
      const std::vector<std::string> now = after.Destinations();
      for (size_t n = 0; n < now.size(); ++n) {
        if (n == line) {
          EXPECT_EQ(PageOf(now[n], pages), page) << row << " pointed line " << n + 1;
          // A line that sets an operator part for the lines below keeps it,
          // and with it a plain page number.
          const LineParts parts = SplitLine(o.lines.Line(n));
          DestinationCarry probe;
          const bool own_operators = ReadDestinationFields(parts.fields, probe).operators_at != DestinationFields::npos;
          if (EverywhereDestination(page, pages) && !own_operators) EXPECT_EQ(LandsEverywhere(now[n], pages), page) << row << " → line " << n + 1 << ": " << now[n];
        } else {
          EXPECT_EQ(now[n], meant[n]) << row << " line " << n + 1;
        }
      }
    }

    // A line deleted, then Keep Their Pages: every other line leads where it did.
    const size_t gone = random() % lines;
    Outline edited{text};
    const Selection span = edited.lines.LineSpan(gone);
    const int32_t end = gone + 1 < lines ? edited.lines.LineSpan(gone + 1).start : span.end;
    const int32_t start = gone + 1 < lines || gone == 0 ? span.start : edited.lines.LineSpan(gone - 1).end;
    EditorChange deletion;
    deletion.splices.push_back(Splice{start, end - start, u""});
    edited.Apply(deletion);
    std::vector<std::string> expected = meant;
    expected.erase(expected.begin() + static_cast<ptrdiff_t>(gone));
    if (const auto kept = edited.model.KeepTheirPages(edited.lines)) edited.Apply(*kept);
    if (!edited.model.changed_lines().empty()) continue;  // named at Save instead
    const std::vector<std::string> now = edited.Destinations();
    ASSERT_EQ(now.size(), expected.size()) << row;
    for (size_t n = 0; n < now.size(); ++n) EXPECT_EQ(now[n], expected[n]) << row << " without line " << gone + 1;
  }
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// A drafted entry whose title is no heading of its page is marked as a
// problem while it reads as drafted; fixing the line clears the mark.
TEST(OpenOutline, DraftedEntriesNotOnTheirPagesStayMarkedUntilEdited) {
  const PageMap pages = FivePages();
  Outline o{u"Before■1"};
  o.model.SetPages(&pages);
  ContentsDraft draft;
  draft.numbering.kind = PageNumbering::Kind::kOffset;
  ContentsEntry sure{"Sure", "2"};
  ContentsEntry doubtful{"Doubtful", "3"};
  doubtful.unconfirmed = true;
  draft.entries = {sure, doubtful};
  const Selection end{o.lines.LineSpan(0).end, o.lines.LineSpan(0).end};
  const PlacedContents placed = o.model.PlaceContents(o.lines, end, draft, pages);
  ASSERT_TRUE(placed.change);
  EXPECT_NE(placed.summary.find("not on their pages as headings (F8 goes to each): Doubtful (page 3)"),
            std::string::npos)
      << placed.summary;
  o.model.MarkUnconfirmed(placed.unconfirmed);
  o.Apply(*placed.change);
  ASSERT_EQ(o.lines.LineCount(), 3u);
  EXPECT_EQ(o.model.Problems(), (std::vector<LineProblem>{{2, LineProblem::Kind::kUnconfirmed}}));
  EditorChange fix;
  fix.splices.push_back({o.lines.LineSpan(2).end, 0, u"+1"});
  o.Apply(fix);
  EXPECT_TRUE(o.model.Problems().empty());
}

}  // namespace
}  // namespace quirandelle
