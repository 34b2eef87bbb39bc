#include "contents/contents_pages.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "contents/numbering.h"
#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

// Contents stand in the first or the last pages of a book.
constexpr size_t kFrontPages = 40;
constexpr size_t kBackPages = 20;
// A contents page's numbers rise from line to line in at least this share
// of the pairs (eight in ten: OCR misreads a few); an index's do not.
constexpr size_t kRisingTenths = 8;
// Entries on a contents page: at least this many under a "Contents"
// heading, more without one, and two lines in five at least.
constexpr size_t kLeastEntriesUnderHeading = 3;
constexpr size_t kLeastEntries = 5;
// In a picture laid out as contents, the page numbers stand apart from the
// word before them by two and a half heights, and at least this many end
// their rows at one right edge.
constexpr int kNumberGapTimesTwo = 5;  // gap * 2 >= 5 * height
constexpr size_t kLeastAlignedNumbers = 5;
// Of a contents page's lines (or rows), this many in five at least are entries.
constexpr size_t kEntryFifths = 2;
// A page number is a short word: at most this many heights wide.
constexpr int kNumberWidthHeights = 3;
// Right edges this close are aligned: a 150th of the page's height, and at
// least 4 pixels.
constexpr int kAlignedPerPageHeight = 150;
constexpr int kLeastAlignedTolerance = 4;
// A run of contents lines goes on over at most this many lines without a
// page number between two entries: a title wrapped over several lines, a
// part's heading, the foot of one page and the head of the next.
constexpr size_t kMostLinesBetweenEntries = 6;
// A number below the highest before it ends the run when the next this many
// are below it too; one alone is a misread number, or a column read beside
// another.
constexpr size_t kFallingBackEntries = 2;
// A contents read across two columns, each rising, rises in two pairs of
// three at least.
constexpr size_t kRisingThirdsAcross = 2;
// A run whose titles stand on this many pages at one offset from their
// numbers is borne out: two may stand there by chance (an index's terms are
// words of the text), three seldom do.
constexpr size_t kLeastBorneOut = 3;
// Titles shorter than this many letters and digits say nothing by
// standing on a page: "1", "ab" stand anywhere.
constexpr size_t kLeastKeyLetters = 3;
// Arabic page numbers order after every roman one below this.
constexpr int kArabicAfterRoman = 1000;

// The value of a label for ordering: arabic numbers as they are, roman
// numerals below every arabic one (front matter comes first).
int Order(const std::u32string& label) {
  const std::string text = EncodeUtf8(label);
  if (const int arabic = ArabicLabelValue(text); arabic > 0) return arabic + kArabicAfterRoman;
  return RomanLabelValue(text);
}

// A line of the pages that counts: its page (index), its line, where it
// stands among all counted lines, and for an entry the order of its number
// (-1 for a title whose number OCR lost).
struct CountedLine {
  size_t page = 0, line = 0, at = 0;
  bool entry = false;
  int order = -1;
};

bool IsHeadingLine(const ContentsLine& line) { return line.label.empty() && IsContentsHeading(line.title); }

// Whether a contents heading stands at the head of a run that starts with
// `first` (an index into `counted`): among its page's first lines, or just
// above the run.
bool HeadedAt(const std::vector<CountedLine>& counted, size_t first,
              const std::vector<std::vector<ContentsLine>>& lines) {
  const size_t page = counted[first].page;
  size_t top = first;
  while (top > 0 && counted[top - 1].page == page) --top;
  for (size_t i = top; i < first; ++i) {
    if (i - top >= kContentsHeadingLines && first - i > kContentsHeadingLines) continue;
    if (IsHeadingLine(lines[page][counted[i].line])) return true;
  }
  return false;
}

// The key a line is known by as a heading: its letters and digits, its
// numbering left out, its page number (if it reads as one) put back.
std::u32string LineKey(const ContentsLine& line) {
  return TitleKey(line.label.empty() ? line.title : line.title + U' ' + line.label);
}

// Of the run's entries, how many have their titles as lines of the other
// pages given (`keyed`: document pages by line key), at pages that lie one
// offset from their numbers: the contents' titles are headings of the pages
// they lead to; a list of figures' are captions, an index's are not lines.
struct BorneOut {
  size_t titles = 0;
  long long offset = 0;
};
BorneOut TitlesBorneOut(const ContentsRun& run, const std::vector<ContentsPage>& pages,
                      const std::vector<std::vector<ContentsLine>>& lines,
                      const std::map<std::u32string, std::vector<size_t>>& keyed) {
  const size_t first = pages[run.first_page].page, last = pages[run.last_page].page;
  std::map<long long, size_t> by_offset;
  for (size_t p = run.first_page; p <= run.last_page; ++p) {
    const size_t from = p == run.first_page ? run.first_line : 0;
    const size_t to = p == run.last_page ? run.last_line + 1 : lines[p].size();
    for (size_t l = from; l < to; ++l) {
      const ContentsLine& line = lines[p][l];
      if (line.label.empty() || line.title.empty()) continue;
      const std::u32string key = TitleKey(line.title);
      if (key.size() < kLeastKeyLetters) continue;
      const auto found = keyed.find(key);
      if (found == keyed.end()) continue;
      std::set<long long> offsets;
      for (const size_t page : found->second) {
        if (page < first || page > last) offsets.insert(static_cast<long long>(page) - Order(line.label));
      }
      for (const long long offset : offsets) ++by_offset[offset];
    }
  }
  BorneOut most;
  for (const auto& [offset, count] : by_offset) {
    if (count > most.titles) most = {count, offset};
  }
  return most;
}

}  // namespace

bool ReadsAsContents(size_t entries, size_t lines, bool under_heading) {
  const size_t least = under_heading ? kLeastEntriesUnderHeading : kLeastEntries;
  return entries >= least && 5 * entries >= kEntryFifths * lines;
}

bool LaidOutAsContents(const TextZone& page) {
  std::vector<Box> words;
  std::vector<int> row_tops;  // of the rows, top to bottom
  for (const TextZone& line : page.children) {
    if (line.children.empty()) continue;
    row_tops.push_back(line.top);
    for (const TextZone& w : line.children) words.push_back({w.left, w.bottom, w.right, line.top});
  }
  std::sort(row_tops.begin(), row_tops.end(), std::greater<>());
  // The right edges of short words that end their row, set apart from the
  // words before them by a gap of at least two and a half heights, with
  // the tops of their rows.
  std::vector<std::pair<int, int>> ends;  // right edge, top
  for (const Box& w : words) {
    const int h = std::max(1, w.height());
    if (w.width() > kNumberWidthHeights * h) continue;
    bool last = true, apart = false, close = false;
    for (const Box& o : words) {
      if (&o == &w || !SameLine(o, w)) continue;
      if (o.left > w.left) last = false;
      if (o.right > w.left) continue;
      if (w.left - o.right >= kNumberGapTimesTwo * h / 2) apart = true;
      else close = true;
    }
    // A number read in the same line as its title still has the title
    // before it: what matters is that the nearest word before it is far.
    if (last && apart && !close) ends.push_back({w.right, w.top});
  }
  // Aligned: the most right edges within a line's height of one another.
  const int tolerance = std::max(kLeastAlignedTolerance, page.top / kAlignedPerPageHeight);
  std::vector<int> aligned_tops;
  for (const auto& [edge, top] : ends) {
    std::vector<int> tops;
    for (const auto& [e, t] : ends) {
      if (std::abs(e - edge) <= tolerance) tops.push_back(t);
    }
    if (tops.size() > aligned_tops.size()) aligned_tops = std::move(tops);
  }
  if (aligned_tops.size() < kLeastAlignedNumbers) return false;
  std::sort(aligned_tops.begin(), aligned_tops.end(), std::greater<>());
  // The rows from one aligned number down to another, wherever on the page
  // they stand (under a title block, above a section's text): of the other
  // rows there (the numbers may be rows of their own), two in five at least
  // are entries.
  for (size_t a = 0; a < aligned_tops.size(); ++a) {
    for (size_t b = aligned_tops.size(); b >= a + kLeastAlignedNumbers; --b) {
      const size_t aligned = b - a;
      const auto from = std::lower_bound(row_tops.begin(), row_tops.end(), aligned_tops[a], std::greater<>());
      const auto to = std::upper_bound(row_tops.begin(), row_tops.end(), aligned_tops[b - 1], std::greater<>());
      const size_t rows = static_cast<size_t>(to - from);
      const size_t other_rows = rows > aligned ? rows - aligned : 0;
      if (5 * aligned >= kEntryFifths * other_rows) return true;
    }
  }
  return false;
}

std::vector<size_t> PagesToSearchForContents(size_t page_count) {
  std::vector<size_t> pages;
  for (size_t p = 1; p <= page_count; ++p) {
    if (p <= kFrontPages || p + kBackPages > page_count) pages.push_back(p);
  }
  return pages;
}

std::vector<ContentsRun> ContentsRuns(const std::vector<ContentsPage>& pages,
                                      const std::vector<std::vector<ContentsLine>>& lines) {
  std::vector<CountedLine> counted;
  for (size_t p = 0; p < lines.size() && p < pages.size(); ++p) {
    for (size_t l = 0; l < lines[p].size(); ++l) {
      const ContentsLine& line = lines[p][l];
      if (line.leaders_only) continue;
      CountedLine c{p, l, counted.size()};
      c.entry = (!line.label.empty() && !line.title.empty()) || line.lost_label;
      if (!line.label.empty() && !line.title.empty()) c.order = Order(line.label);
      counted.push_back(c);
    }
  }
  std::vector<size_t> entries;  // indices into `counted`
  for (size_t i = 0; i < counted.size(); ++i) {
    if (counted[i].entry) entries.push_back(i);
  }
  std::vector<ContentsRun> runs;
  size_t first = 0;  // of the open run, in `entries`
  const auto close = [&](size_t end) {  // one past its last entry
    // It starts and ends with a number, or with many titles whose numbers
    // were lost (OCR lost a page's column of numbers): a few alone are
    // dashes read as leaders, in the body.
    size_t from = first;
    while (from < end && counted[entries[from]].order < 0) ++from;
    if (from - first >= kLeastEntries) from = first;
    const size_t last = end;
    while (end > from && counted[entries[end - 1]].order < 0) --end;
    if (last - end >= kLeastEntries) end = last;
    if (from == end) return;
    const CountedLine& a = counted[entries[from]];
    const CountedLine& b = counted[entries[end - 1]];
    size_t numbered = 0, rising = 0;
    int before = -1;
    for (size_t k = from; k < end; ++k) {
      const int order = counted[entries[k]].order;
      if (order < 0) continue;
      if (before >= 0) rising += order >= before;
      ++numbered;
      before = order;
    }
    const size_t pairs = numbered > 0 ? numbered - 1 : 0;
    const bool heading = HeadedAt(counted, entries[from], lines);
    if (3 * rising < kRisingThirdsAcross * pairs || !ReadsAsContents(numbered, b.at - a.at + 1, heading)) return;
    runs.push_back({a.page, a.line, b.page, b.line, numbered, heading, 10 * rising >= kRisingTenths * pairs});
  };
  int highest = -1;
  for (size_t k = 0; k < entries.size(); ++k) {
    const CountedLine& here = counted[entries[k]];
    if (k > first) {
      const CountedLine& last = counted[entries[k - 1]];
      const size_t last_page = pages[last.page].page, page = pages[here.page].page;
      bool goes_on = (page == last_page || page == last_page + 1) && here.at - last.at - 1 <= kMostLinesBetweenEntries;
      // A number below the highest so far, with the next ones below it too
      // or under a contents heading of its own: the list has started over.
      if (goes_on && here.order >= 0 && here.order < highest) {
        size_t below = 0, after = 0;
        for (size_t n = k + 1; n < entries.size() && after < kFallingBackEntries; ++n) {
          if (counted[entries[n]].order < 0) continue;
          ++after;
          below += counted[entries[n]].order < highest;
        }
        bool headed = false;
        for (size_t i = last.at + 1; i < here.at; ++i) {
          headed = headed || IsHeadingLine(lines[counted[i].page][counted[i].line]);
        }
        goes_on = !headed && !(after == kFallingBackEntries && below == after);
      }
      if (!goes_on) {
        close(k);
        first = k;
        highest = -1;
      }
    }
    highest = std::max(highest, here.order);
  }
  if (!entries.empty()) close(entries.size());
  return runs;
}

std::optional<ContentsRun> BestContentsRun(const std::vector<ContentsPage>& pages,
                                           const std::vector<std::vector<ContentsLine>>& lines) {
  std::vector<ContentsRun> runs = ContentsRuns(pages, lines);
  if (runs.empty()) return std::nullopt;
  std::map<std::u32string, std::vector<size_t>> keyed;
  for (size_t p = 0; p < lines.size() && p < pages.size(); ++p) {
    for (const ContentsLine& line : lines[p]) {
      const std::u32string key = LineKey(line);
      if (key.size() < kLeastKeyLetters) continue;
      std::vector<size_t>& at = keyed[key];
      if (at.empty() || at.back() != pages[p].page) at.push_back(pages[p].page);
    }
  }
  std::vector<long long> offsets;
  for (ContentsRun& run : runs) {
    const BorneOut borne = TitlesBorneOut(run, pages, lines, keyed);
    run.borne_out = borne.titles;
    offsets.push_back(borne.offset);
  }
  // A contents read in pieces (its columns read across each other, a short
  // contents before the full one): runs one after another whose titles are
  // borne out at one offset are one.
  std::vector<ContentsRun> joined;
  for (size_t i = 0; i < runs.size(); ++i) {
    ContentsRun& run = runs[i];
    if (!joined.empty() && i > 0 && offsets[i] == offsets[i - 1] && run.borne_out >= kLeastBorneOut &&
        runs[i - 1].borne_out >= kLeastBorneOut &&
        pages[run.first_page].page <= pages[joined.back().last_page].page + 1) {
      ContentsRun& before = joined.back();
      before.last_page = run.last_page;
      before.last_line = run.last_line;
      before.entries += run.entries;
      before.borne_out += run.borne_out;
      before.heading = before.heading || run.heading;
      before.rising = before.rising || run.rising;
      continue;
    }
    joined.push_back(run);
  }
  runs = std::move(joined);
  // Numbers that rise less steadily are a contents' only where its titles
  // bear them out.
  std::erase_if(runs, [](const ContentsRun& run) { return !run.rising && run.borne_out < kLeastBorneOut; });
  if (runs.empty()) return std::nullopt;
  return *std::max_element(runs.begin(), runs.end(), [](const ContentsRun& a, const ContentsRun& b) {
    const bool a_borne = a.borne_out >= kLeastBorneOut, b_borne = b.borne_out >= kLeastBorneOut;
    if (a_borne != b_borne) return b_borne;
    if (a.heading != b.heading) return b.heading;
    return a.entries < b.entries;
  });
}

std::vector<size_t> FindContentsPages(const std::vector<ContentsPage>& pages) {
  const std::optional<ContentsRun> best = BestContentsRun(pages, ContentsLinesOf(pages));
  if (!best) return {};
  std::vector<size_t> found;
  for (size_t i = best->first_page; i <= best->last_page; ++i) found.push_back(pages[i].page);
  return found;
}

}  // namespace quirandelle
