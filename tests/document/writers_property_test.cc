// Every command that writes a line's destination, over random converted
// books (page names p0001.djvu …, front matter untitled or in roman
// numerals, the printed numbers as titles shifted 0 to 8 pages, a duplicate
// title now and then, and books without titles): after each, every line the
// command wrote opens, in every viewer of the table, the page the command was
// pointed at, and every other line leads where it led. A new command that
// writes destinations joins by its entry in kWriters.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/physical_pages.h"
#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"
#include "destinations/written_destination.h"
#include "document/headings_from_pages.h"
#include "document/open_outline.h"
#include "formats/outline_entries.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

using Random = std::mt19937;

size_t Pick(Random& random, size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }

const char* const kRoman[] = {"i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x", "xi", "xii"};

// `count` pages, or a random number of them.
PageMap RandomBook(Random& random, size_t count = 0) {
  if (count == 0) count = 6 + Pick(random, 40);
  const size_t shift = Pick(random, 9);            // pages before printed page 1
  const bool titled = Pick(random, 6) != 0;
  const bool roman = Pick(random, 2) != 0;         // the front matter numbered i, ii, …
  const bool duplicate = Pick(random, 5) == 0;     // a title printed twice (a plate, a misprint)
  std::vector<PageEntry> pages;
  for (size_t n = 1; n <= count; ++n) {
    char id[16];
    std::snprintf(id, sizeof id, "p%04zu.djvu", n);
    std::string title;
    if (titled && n > shift) title = std::to_string(n - shift);
    if (titled && n <= shift && roman && n > 1) title = kRoman[n - 2];
    pages.push_back({id, title});
  }
  if (duplicate && count > shift + 3) pages[count - 1].title = pages[shift + 1].title;
  return PageMap(std::move(pages));
}

// One line as a user or a converter writes them.
std::string RandomLine(Random& random, const PageMap& pages, size_t n) {
  std::string line = std::string(n > 0 && Pick(random, 4) == 0 ? "\t" : "") + "T" + std::to_string(n);
  const size_t page = 1 + Pick(random, pages.size());
  char id[32];
  std::snprintf(id, sizeof id, "■-#p%04zu.djvu", page);
  switch (Pick(random, 10)) {
    case 0: break;                                                         // the carried destination
    case 1: line += "■" + std::to_string(page); break;                      // a page number or a printed one
    case 2: line += "■0" + std::to_string(page); break;
    case 3: line += id; break;                                              // a page name
    case 4: line += "■" + std::to_string(page) + "+" + std::to_string(Pick(random, 6)); break;
    case 5: line += "■-■" + std::to_string(page); break;
    case 6: line += "■-notes.djvu■" + std::to_string(page); break;
    case 7: line += std::string(id) + "■" + std::to_string(page); break;   // a name and a page that disagree
    case 8: {
      const std::string& title = pages.page(page).title;
      line += title.empty() ? "■" + std::to_string(page) : "■p" + title;
      break;
    }
    case 9: line += "■-#" + std::to_string(page); break;                    // a title as a name
  }
  return line;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t n = 0; n < lines.size(); ++n) text += (n ? "\r\n" : "") + lines[n];
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t p = 0;;) {
    const size_t end = std::min(text.find("\r\n", p), text.size());
    lines.emplace_back(text.substr(p, end - p));
    if (end == text.size()) break;
    p = end + 2;
  }
  return lines;
}

constexpr const char* kMalformed = "(malformed)";

// Where each line leads, read as Save reads it.
std::vector<std::string> Destinations(const std::string& text, const PageMap& pages) {
  const TitledPages printed(&pages);
  std::vector<std::string> all;
  ForEachLineDestination(text, [&](size_t, const LineDestination& line) {
    all.push_back(line.malformed() ? std::string(kMalformed) : line.destination);
  }, &printed);
  return all;
}

size_t DjviewPage(const std::string& destination, const PageMap& pages) {
  const Resolution r = ResolveDestination(destination, &pages);
  return r.kind == Resolution::Kind::kPage ? r.page : 0;
}

// What one line of the text after a command must do.
struct Expect {
  size_t page = 0;                         // the page the command pointed it at
  std::optional<std::string> destination;  // else: where it led before
  bool untouched = false;                  // its very text stays
};

struct Case {
  PageMap pages;
  std::vector<std::string> lines;  // the text before, a line each
  Random* random;
};

struct Written {
  std::string text;  // after the command
  std::vector<Expect> expect;  // a line each
  std::shared_ptr<const PageMap> pages;  // where the text after is read, when not the case's
};

// Each line of the text before as it led: nothing to point.
std::vector<Expect> AsTheyLed(const Case& c) {
  std::vector<Expect> all;
  for (const std::string& d : Destinations(JoinLines(c.lines), c.pages)) all.push_back({0, d, false});
  return all;
}

std::string Text(const TextLines& lines) { return Utf16ToUtf8(lines.Text()); }

struct Model {
  PlainTextLines lines;
  OpenOutline outline;
  Model(const std::vector<std::string>& text, const PageMap& pages) : lines(Utf8ToUtf16(JoinLines(text))) {
    outline.SetPages(&pages);
    outline.Reset(lines);
  }
  std::string After(const EditorChange& change) const {
    return Utf16ToUtf8(ApplySplices(lines.Text(), change.splices));
  }
};

// Lines put in at line `at` of the text before: they lead to `pages` (0: a
// line that may have none), the lines around them where they led.
std::vector<Expect> PutIn(const Case& c, size_t at, const std::vector<size_t>& pages) {
  std::vector<Expect> all = AsTheyLed(c);
  std::vector<Expect> in;
  for (const size_t p : pages) in.push_back({p, p == 0 ? std::optional<std::string>() : std::nullopt, false});
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(at), in.begin(), in.end());
  return all;
}

Selection StartOf(const TextLines& lines, size_t line) {
  if (line >= lines.LineCount()) {
    const auto end = static_cast<int32_t>(lines.Text().size());
    return {end, end};
  }
  const Selection span = lines.LineSpan(line);
  return {span.start, span.start};
}

struct Writer {
  const char* name;
  std::function<std::optional<Written>(const Case&)> write;
};

std::optional<Written> UseThisPage(const Case& c, size_t line, size_t page) {
  const Model m(c.lines, c.pages);
  const auto change = m.outline.UseThisPage(m.lines, line, page, c.pages);
  if (!change) return std::nullopt;
  Written w{m.After(*change), AsTheyLed(c)};
  w.expect[line] = {page, std::nullopt, false};
  return w;
}

// Outline text standalone (lines ended by LF or parted by CR LF), each line
// to its page (0: none).
Written Standalone(std::string text, const std::vector<size_t>& pages) {
  if (text.ends_with('\n')) text.pop_back();
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
    if (at == 0 || text[at - 1] != '\r') text.insert(at, 1, '\r');
  }
  Written w{text, {}};
  for (const size_t p : pages) w.expect.push_back({p, p == 0 ? std::optional<std::string>("") : std::nullopt});
  return w;
}

const Writer kWriters[] = {
    {"Use This Page (F4)",
     [](const Case& c) {
       return UseThisPage(c, Pick(*c.random, c.lines.size()), 1 + Pick(*c.random, c.pages.size()));
     }},
    {"Fix (Check Against Pages)",
     // The page its title stands on, near where it leads.
     [](const Case& c) -> std::optional<Written> {
       const size_t line = Pick(*c.random, c.lines.size());
       const size_t now = DjviewPage(Destinations(JoinLines(c.lines), c.pages)[line], c.pages);
       if (now == 0) return std::nullopt;
       const int64_t page = static_cast<int64_t>(now) + static_cast<int64_t>(Pick(*c.random, 17)) - 8;
       if (page < 1 || page > static_cast<int64_t>(c.pages.size()) || page == static_cast<int64_t>(now)) return std::nullopt;
       return UseThisPage(c, line, static_cast<size_t>(page));
     }},
    {"Fix Run (Check Against Pages)",
     [](const Case& c) -> std::optional<Written> {
       const Model m(c.lines, c.pages);
       const size_t first = Pick(*c.random, c.lines.size());
       const size_t last = first + Pick(*c.random, std::min<size_t>(4, c.lines.size() - first));
       const int64_t offset = static_cast<int64_t>(Pick(*c.random, 11)) - 5;
       const auto change = m.outline.MovePages(m.lines, first, last, offset, c.pages);
       if (!change) return std::nullopt;
       Written w{m.After(*change), AsTheyLed(c)};
       for (size_t n = first; n <= last; ++n) {
         if (const size_t p = DjviewPage(*w.expect[n].destination, c.pages)) {
           w.expect[n] = {static_cast<size_t>(static_cast<int64_t>(p) + offset), std::nullopt, false};
         }
       }
       return w;
     }},
    {"Keep Their Pages",
     // An edit above sends lines elsewhere: an operator part put in, or a
     // line with a file part taken out.
     [](const Case& c) -> std::optional<Written> {
       Model m(c.lines, c.pages);
       std::vector<std::string> edited = c.lines;
       const size_t at = Pick(*c.random, edited.size());
       if (Pick(*c.random, 2) == 0 && edited.size() > 1) {
         edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(at));
       } else {
         edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(at), "Inserted■1+" + std::to_string(1 + Pick(*c.random, 4)));
       }
       const size_t before = m.lines.LineCount();
       m.lines = PlainTextLines(Utf8ToUtf16(JoinLines(edited)));
       m.outline.Follow(0, before, m.lines.LineCount(), m.lines);
       const TrackedDestinations& tracked = m.outline.tracked();
       if (tracked.changed_lines().empty()) return std::nullopt;
       Written w{Text(m.lines), {}};
       for (const std::string& d : Destinations(w.text, c.pages)) w.expect.push_back({0, d, false});
       for (const size_t n : tracked.changed_lines()) {
         const std::string was = tracked.ChangedAt(n, m.lines.Line(n))->was;
         const size_t page = DjviewPage(was, c.pages);
         // A page every viewer opened is opened so again; any other
         // destination is given back as it was.
         w.expect[n] = OpensEverywhere(was, page, c.pages) ? Expect{page, std::nullopt, false} : Expect{0, was, false};
       }
       const auto change = m.outline.KeepTheirPages(m.lines);
       if (!change) return std::nullopt;
       w.text = m.After(*change);
       return w;
     }},
    {"Make Portable",
     [](const Case& c) -> std::optional<Written> {
       const Model m(c.lines, c.pages);
       const auto portable = m.outline.MakePortable(m.lines, c.pages);
       if (!portable) return std::nullopt;
       Written w{m.After(portable->change), AsTheyLed(c)};
       const TitledPages printed(&c.pages);
       const std::vector<std::string> after = SplitLines(w.text);
       const auto carried_alike = [&](size_t n) {
         DestinationCarry was, now;
         for (size_t k = 0; k < n; ++k) {
           ReadLineDestination(c.lines[k], was, &printed);
           ReadLineDestination(after[k], now, &printed);
         }
         return was == now;
       };
       DestinationCarry carry;
       for (size_t n = 0; n < c.lines.size(); ++n) {
         const DestinationCarry before = carry;
         ReadLineDestination(c.lines[n], carry, &printed);
         const std::string& d = *w.expect[n].destination;
         const auto landings = ViewerLandings(d, c.pages);
         const size_t page = DjviewPage(d, c.pages);
         if (page == 0 || !landings) continue;
         if (LandsAlike(*landings) && !NameAndPageDisagree(c.lines[n], before)) {
           // Already portable: as typed, unless a line above stopped handing
           // on what it counted with.
           w.expect[n].untouched = carried_alike(n);
         } else {
           w.expect[n] = {page, std::nullopt, false};
         }
       }
       return w;
     }},
    {"Put In Line From Page (Ctrl+B)",
     [](const Case& c) -> std::optional<Written> {
       const Model m(c.lines, c.pages);
       const size_t at = Pick(*c.random, c.lines.size() + 1);
       const size_t page = 1 + Pick(*c.random, c.pages.size());
       const PlacedContents placed = m.outline.PlaceTakenLine(m.lines, StartOf(m.lines, at), "2.1 Taken",
                                                              *WrittenDestination::ForPage(page, c.pages));
       if (!placed.change) return std::nullopt;
       return Written{m.After(*placed.change), PutIn(c, at, {page})};
     }},
    {"Contents from Pages",
     [](const Case& c) -> std::optional<Written> {
       const Model m(c.lines, c.pages);
       ContentsDraft draft;
       const bool titled = !c.pages.page(c.pages.size()).title.empty();
       draft.numbering.kind = titled ? PageNumbering::Kind::kTitles : PageNumbering::Kind::kOffset;
       draft.numbering.offset = static_cast<int64_t>(Pick(*c.random, 5));
       std::vector<size_t> pages;
       for (size_t i = 0, count = 1 + Pick(*c.random, 5); i < count; ++i) {
         const size_t page = 1 + Pick(*c.random, c.pages.size());
         const std::string label = titled ? c.pages.page(page).title : std::to_string(page);
         draft.entries.push_back({"E" + std::to_string(i), label, i > 0 && Pick(*c.random, 3) == 0 ? 1 : 0});
         pages.push_back(PageOfLabel(label, c.pages, draft.numbering));
       }
       const size_t at = Pick(*c.random, c.lines.size() + 1);
       const PlacedContents placed = m.outline.PlaceContents(m.lines, StartOf(m.lines, at), draft, c.pages);
       if (!placed.change) return std::nullopt;
       return Written{m.After(*placed.change), PutIn(c, at, pages)};
     }},
    {"Headings from Pages",
     [](const Case& c) -> std::optional<Written> {
       std::vector<BodyHeading> headings;
       std::vector<size_t> pages;
       for (size_t i = 0, count = 1 + Pick(*c.random, 6); i < count; ++i) {
         BodyHeading h;
         h.page = 1 + Pick(*c.random, c.pages.size());
         h.title = U"Heading";
         headings.push_back(h);
         pages.push_back(h.page);
       }
       return Standalone(HeadingsText(headings, c.pages), pages);
     }},
    {"Insert Outline From File",
     // A PDF outline's pages counted from the first, put in at a line.
     [](const Case& c) -> std::optional<Written> {
       const Model m(c.lines, c.pages);
       std::vector<OutlineEntry> entries;
       std::vector<size_t> pages;
       for (size_t i = 0, count = 1 + Pick(*c.random, 5); i < count; ++i) {
         OutlineEntry e;
         e.title = "F" + std::to_string(i);
         e.page = static_cast<int64_t>(1 + Pick(*c.random, c.pages.size()));
         e.line = i + 1;
         pages.push_back(static_cast<size_t>(e.page));
         entries.push_back(e);
       }
       std::vector<FormatProblem> problems;
       PointAtPhysicalPages(entries, c.pages, problems);
       const size_t at = Pick(*c.random, c.lines.size() + 1);
       const PlacedContents placed =
           m.outline.PlaceOutline(m.lines, StartOf(m.lines, at), OutlineTextFromEntries(entries));
       if (!placed.change) return std::nullopt;
       return Written{m.After(*placed.change), PutIn(c, at, pages)};
     }},
    {"quirandelle-outline from --document",
     [](const Case& c) -> std::optional<Written> {
       std::vector<OutlineEntry> entries;
       std::vector<size_t> pages;
       for (size_t i = 0, count = 1 + Pick(*c.random, 6); i < count; ++i) {
         OutlineEntry e;
         e.title = "F" + std::to_string(i);
         e.page = static_cast<int64_t>(1 + Pick(*c.random, c.pages.size()));
         if (i > 0 && Pick(*c.random, 4) == 0) e.file_part = "notes.djvu";  // another file stays as it is
         pages.push_back(e.file_part.empty() ? static_cast<size_t>(e.page) : 0);
         entries.push_back(e);
       }
       std::vector<FormatProblem> problems;
       PointAtPhysicalPages(entries, c.pages, problems);
       Written w = Standalone(OutlineTextFromEntries(entries), pages);
       for (size_t i = 0; i < entries.size(); ++i) {
         if (pages[i] == 0) w.expect[i].destination = "notes.djvu#" + std::to_string(entries[i].page);
       }
       return w;
     }},
    {"quirandelle-outline import",
     // What Save and import store for a page named by the number it prints.
     [](const Case& c) -> std::optional<Written> {
       std::vector<std::string> lines;
       std::vector<size_t> pages;
       for (size_t i = 0, count = 1 + Pick(*c.random, 6); i < count; ++i) {
         const size_t page = 1 + Pick(*c.random, c.pages.size());
         const std::string& title = c.pages.page(page).title;
         if (title.empty()) continue;
         lines.push_back("L" + std::to_string(i) + "■p" + title);
         pages.push_back(c.pages.FindTitle(title));
       }
       if (lines.empty()) return std::nullopt;
       const TitledPages printed(&c.pages);
       const std::string stored = ComposeOutline(JoinLines(lines) + "\r\n", &printed);
       // The stored destinations, one a bookmark, as the written text.
       static const std::regex bookmark(R"re(\("L\d+" "([^"]*)"\))re");
       std::vector<std::string> stored_lines;
       for (auto it = std::sregex_iterator(stored.begin(), stored.end(), bookmark); it != std::sregex_iterator(); ++it) {
         stored_lines.push_back("S■-" + (*it)[1].str());
       }
       return Standalone(JoinLines(stored_lines), pages);
     }},
    {"quirandelle-outline labels --set (and View > Page Numbers)",
     // New titles: every line opens the page it opened, in every viewer.
     [](const Case& c) -> std::optional<Written> {
       const PageMap after = RandomBook(*c.random, c.pages.size());
       const PlainTextLines lines(Utf8ToUtf16(JoinLines(c.lines)));
       const auto kept = KeepPagesUnderNewTitles(lines, c.pages, after);
       Written w{kept ? Utf16ToUtf8(ApplySplices(lines.Text(), kept->change.splices)) : JoinLines(c.lines),
                 AsTheyLed(c)};
       for (size_t n = 0; n < w.expect.size(); ++n) {
         Expect& e = w.expect[n];
         // A page named by the number it prints goes with that number.
         if (c.lines[n].find("■p") != std::string::npos) {
           e = {};
           continue;
         }
         if (const size_t page = DjviewPage(*e.destination, c.pages)) {
           if (WrittenDestination::ForPage(page, after)->everywhere()) e = {page, std::nullopt, false};
         }
       }
       w.pages = std::make_shared<const PageMap>(after);
       return w;
     }},
};

TEST(Writers, EveryLineWrittenOpensItsPageInEveryViewerAndNoOtherLineMoves) {
  Random random(20270105);
  constexpr size_t kBooks = 320;
  std::vector<size_t> written(std::size(kWriters)), refused(std::size(kWriters));
  size_t lines_checked = 0;
  for (size_t book = 0; book < kBooks; ++book) {
    Case c{RandomBook(random), {}, &random};
    for (size_t n = 0, count = 2 + Pick(random, 9); n < count; ++n) c.lines.push_back(RandomLine(random, c.pages, n));
    // Malformed lines are Save's to report: the outlines here read whole.
    const std::vector<std::string> read = Destinations(JoinLines(c.lines), c.pages);
    for (size_t n = 0; n < read.size(); ++n) {
      if (read[n] == kMalformed) c.lines[n] = "T" + std::to_string(n) + "■-■" + std::to_string(1 + Pick(random, c.pages.size()));
    }
    const std::string before = JoinLines(c.lines);
    for (size_t w = 0; w < std::size(kWriters); ++w) {
      const std::optional<Written> out = kWriters[w].write(c);
      if (!out) {
        ++refused[w];
        continue;
      }
      ++written[w];
      const PageMap& pages = out->pages ? *out->pages : c.pages;
      const std::vector<std::string> now = Destinations(out->text, pages);
      const std::vector<std::string> after_lines = SplitLines(out->text);
      const std::string row = std::string(kWriters[w].name) + ", book " + std::to_string(book) + ": " + before +
                              "\n  after: " + out->text;
      ASSERT_EQ(now.size(), out->expect.size()) << row;
      for (size_t n = 0; n < now.size(); ++n) {
        const Expect& e = out->expect[n];
        ++lines_checked;
        if (e.page != 0) {
          const auto written_page = WrittenDestination::ForPage(e.page, pages);
          ASSERT_TRUE(written_page) << row;
          if (written_page->everywhere()) {
            EXPECT_TRUE(OpensEverywhere(now[n], e.page, pages))
                << row << "\n  line " << n + 1 << " " << now[n] << " should open page " << e.page << ": "
                << (ViewerLandings(now[n], pages) ? DescribeLandings(*ViewerLandings(now[n], pages)) : "");
          } else {
            EXPECT_EQ(DjviewPage(now[n], pages), e.page) << row << "\n  line " << n + 1;
          }
        } else if (e.destination) {
          EXPECT_EQ(now[n], *e.destination) << row << "\n  line " << n + 1;
        }
        if (e.untouched) EXPECT_EQ(after_lines[n], c.lines[n]) << row << "\n  line " << n + 1;
      }
    }
  }
  std::cout << kBooks << " books, " << lines_checked << " lines checked; writers covered:\n";
  for (size_t w = 0; w < std::size(kWriters); ++w) {
    std::cout << "  " << kWriters[w].name << ": " << written[w] << " written, " << refused[w] << " not written (nothing to do, or refused)\n";
    EXPECT_GT(written[w], kBooks / 10) << kWriters[w].name << " wrote too seldom to be tested";
  }
}

}  // namespace
}  // namespace quirandelle
