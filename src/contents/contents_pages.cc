#include "contents/contents_pages.h"

#include <algorithm>
#include <cstdlib>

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
// The next page goes on a run of contents pages with this many entries at least.
constexpr size_t kLeastEntriesGoingOn = 2;
// Arabic page numbers order after every roman one below this.
constexpr int kArabicAfterRoman = 1000;

struct PageScore {
  size_t page = 0;
  size_t entries = 0;
  bool heading = false;
  bool dense = false;    // enough entries, rising, among few other lines
  int last = 0;  // the order of its last number (see Order), 0 for none
};

// The value of a label for ordering: arabic numbers as they are, roman
// numerals below every arabic one (front matter comes first).
int Order(const std::string& label) {
  if (const int arabic = ArabicLabelValue(label); arabic > 0) return arabic + kArabicAfterRoman;
  return RomanLabelValue(label);
}

PageScore Score(const ContentsPage& page) {
  const ContentsSigns signs = ReadContentsSigns(page.text);
  PageScore score{page.page, signs.labels.size(), signs.heading};
  if (signs.labels.empty()) return score;
  // Contents numbers rise from line to line; an index's or a table's do not.
  size_t rising = 0;
  for (size_t i = 1; i < signs.labels.size(); ++i) rising += Order(signs.labels[i]) >= Order(signs.labels[i - 1]);
  const size_t pairs = signs.labels.size() - 1;
  const bool rises = pairs == 0 || 10 * rising >= kRisingTenths * pairs;
  score.dense = rises && ReadsAsContents(score.entries, signs.lines, signs.heading);
  score.last = Order(signs.labels.back());
  return score;
}

}  // namespace

bool ReadsAsContents(size_t entries, size_t lines, bool under_heading) {
  const size_t least = under_heading ? kLeastEntriesUnderHeading : kLeastEntries;
  return entries >= least && 5 * entries >= kEntryFifths * lines;
}

bool LaidOutAsContents(const TextZone& page) {
  std::vector<Box> words;
  size_t rows = 0;
  for (const TextZone& line : page.children) {
    if (line.children.empty()) continue;
    ++rows;
    for (const TextZone& w : line.children) words.push_back({w.left, w.bottom, w.right, line.top});
  }
  // The right edges of short words that end their row, set apart from the
  // words before them by a gap of at least two and a half heights.
  std::vector<int> ends;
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
    if (last && apart && !close) ends.push_back(w.right);
  }
  // Aligned: the most right edges within a line's height of one another.
  size_t aligned = 0;
  for (const int edge : ends) {
    const int tolerance = std::max(kLeastAlignedTolerance, page.top / kAlignedPerPageHeight);
    aligned = std::max(aligned, static_cast<size_t>(std::count_if(ends.begin(), ends.end(), [&](int e) {
                                  return std::abs(e - edge) <= tolerance;
                                })));
  }
  // Of the other rows (the numbers may be lines of their own), two in five
  // at least are entries.
  const size_t other_rows = rows > aligned ? rows - aligned : 0;
  return aligned >= kLeastAlignedNumbers && 5 * aligned >= kEntryFifths * other_rows;
}

std::vector<size_t> PagesToSearchForContents(size_t page_count) {
  std::vector<size_t> pages;
  for (size_t p = 1; p <= page_count; ++p) {
    if (p <= kFrontPages || p + kBackPages > page_count) pages.push_back(p);
  }
  return pages;
}

std::vector<size_t> FindContentsPages(const std::vector<ContentsPage>& pages) {
  std::vector<PageScore> scores;
  for (const ContentsPage& page : pages) scores.push_back(Score(page));
  // Runs of dense pages one after another, each going on from where the one
  // before stopped; a last page with a few entries that go on belongs too.
  struct Run {
    size_t first = 0, last = 0;  // indices into `scores`
    size_t entries = 0;
    bool heading = false;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < scores.size(); ++i) {
    if (!scores[i].dense) continue;
    Run run{i, i, scores[i].entries, scores[i].heading};
    while (run.last + 1 < scores.size()) {
      const PageScore& here = scores[run.last];
      const PageScore& next = scores[run.last + 1];
      if (next.page != here.page + 1 || next.entries < kLeastEntriesGoingOn || next.last < here.last) break;
      ++run.last;
      run.entries += next.entries;
      if (!next.dense) break;
    }
    runs.push_back(run);
    i = run.last;
  }
  if (runs.empty()) return {};
  // A run under a contents heading first, then the one with most entries.
  const auto best = std::max_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    if (a.heading != b.heading) return b.heading;
    return a.entries < b.entries;
  });
  std::vector<size_t> found;
  for (size_t i = best->first; i <= best->last; ++i) found.push_back(scores[i].page);
  return found;
}

}  // namespace quirandelle
