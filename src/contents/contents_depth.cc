#include "contents/contents_depth.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <utility>

#include "contents/letters.h"
#include "contents/numbering.h"
#include "contents/page_labels.h"
#include "contents/unicode_text.h"
#include "contents/visual_lines.h"

namespace quirandelle {
namespace {

// The leading section number of a title ("3.1.4 Clients" -> {3, 1, 4}) and
// where it ends; empty when the title does not start with one of digits
// spaced from its words.
std::vector<int> SectionNumber(const std::u32string& title, size_t& end) {
  Numbering n = ReadNumbering(title);
  if (n.parts.empty() || n.end >= title.size() || title[n.end] != U' ') return {};
  end = n.end;
  return std::move(n.parts);
}

// A section number may leave out this many numbers after the one before
// (sections a contents does not list) and still follow it; one that does
// not is looked at for a point OCR dropped.
constexpr int kMostSkippedSections = 3;

// Whether `next` can follow `before` in a book's numbering, allowing `skip`
// numbers left out: its first child, or the next at its level or above.
bool Follows(const std::vector<int>& before, const std::vector<int>& next, int skip) {
  if (next.size() == before.size() + 1 && next.back() == 1 &&
      std::equal(before.begin(), before.end(), next.begin())) {
    return true;
  }
  if (next.empty() || next.size() > before.size()) return false;
  const size_t k = next.size() - 1;
  return std::equal(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(k), before.begin()) &&
         next[k] > before[k] && next[k] <= before[k] + 1 + skip;
}

// Clusters the left edges: edges closer than half the type size are one level
// of indent. Returns each edge's rank, counted from the leftmost.
std::vector<int> IndentRanks(const std::vector<int>& lefts, int tolerance) {
  std::vector<int> sorted = lefts;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> starts;  // the first edge of each cluster
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || sorted[i] - sorted[i - 1] > tolerance) starts.push_back(sorted[i]);
  }
  std::vector<int> ranks;
  for (int left : lefts) {
    ranks.push_back(static_cast<int>(std::upper_bound(starts.begin(), starts.end(), left) -
                                     starts.begin()) - 1);
  }
  return ranks;
}

}  // namespace

void RestoreDroppedPoints(std::vector<LineEntry>& drafts) {
  std::vector<int> before;
  for (LineEntry& d : drafts) {
    size_t end = 0;
    std::vector<int> number = SectionNumber(d.title, end);
    if (number.empty()) continue;
    if (!before.empty() && !Follows(before, number, kMostSkippedSections)) {
      const std::u32string token = d.title.substr(0, end);
      for (size_t at = 1; at < token.size(); ++at) {
        if (!IsDigit(token[at - 1]) || !IsDigit(token[at])) continue;
        const std::u32string pointed = token.substr(0, at) + U"." + token.substr(at) + d.title.substr(end);
        size_t pointed_end = 0;
        const std::vector<int> candidate = SectionNumber(pointed, pointed_end);
        if (Follows(before, candidate, 0)) {
          d.title = pointed;
          number = candidate;
          break;
        }
      }
    }
    before = number;
  }
}

namespace {

// A page's lines are aligned with the others' by their page numbers only
// where it has this many: fewer say too little about where the page sits.
constexpr size_t kLeastNumbersToAlignAPage = 3;
// Indents closer than this share of the type size are one indent.
constexpr int kIndentToleranceDivisor = 2;
// A run of roman numerals counting I, II, ... numbers parts from this many.
constexpr size_t kLeastRomanParts = 2;
// Numbering decides the depths once this share of the titles carries some
// (one in three); below it, a few numbered titles say less than the indents.
constexpr size_t kNumberedShareDivisor = 3;

// The rank of each entry's indent, 0 for the leftmost. Pages of a scanned
// book sit at different places on the scan: they are aligned first by the
// right edge of their page numbers.
std::vector<int> IndentRanksOf(const std::vector<LineEntry>& drafts) {
  std::map<size_t, std::vector<int>> rights_by_page;
  std::vector<int> all_rights;
  for (const LineEntry& d : drafts) {
    if (d.label_right > 0) {
      rights_by_page[d.page].push_back(d.label_right);
      all_rights.push_back(d.label_right);
    }
  }
  const int common_right = Median(all_rights);
  std::map<size_t, int> shift;
  for (auto& [page, rights] : rights_by_page) {
    if (rights.size() >= kLeastNumbersToAlignAPage) shift[page] = Median(rights) - common_right;
  }
  std::vector<int> lefts, sizes;
  for (const LineEntry& d : drafts) {
    lefts.push_back(d.left - shift[d.page]);
    sizes.push_back(d.type_size);
  }
  return IndentRanks(lefts, std::max(1, Median(sizes) / kIndentToleranceDivisor));
}

// The numbering of each title; parts numbered by roman numerals alone ("I
// Basics", "II Drawing") where a run of such titles counts I, II, III, ...
std::vector<Numbering> NumberingsOf(const std::vector<LineEntry>& drafts) {
  std::vector<Numbering> numbering;
  for (const LineEntry& d : drafts) numbering.push_back(ReadNumbering(d.title));
  std::vector<std::pair<size_t, size_t>> roman;  // entry, where its numeral ends
  for (size_t i = 0; i < drafts.size(); ++i) {
    if (numbering[i].kind != NumberingKind::kNone) continue;
    const std::u32string& t = drafts[i].title;
    size_t end = 0;
    while (end < t.size() && IsRomanLetter(t[end], true)) ++end;
    if (end == 0 || end + 1 >= t.size() || (t[end] != U' ' && t[end] != U'.')) continue;
    const size_t next = t[end] == U'.' ? end + 2 : end + 1;
    if (next >= t.size() || !IsLetter(t[next])) continue;
    if (RomanLabelValue(EncodeUtf8(t.substr(0, end))) == static_cast<int>(roman.size()) + 1) {
      roman.emplace_back(i, end);
    }
  }
  if (roman.size() >= kLeastRomanParts) {
    for (const auto& [i, end] : roman) numbering[i] = {NumberingKind::kPart, 0, end};
  }
  // Sections numbered by a word ("Section 2", "第 2 节") stand under the
  // chapters where the book numbers chapters too.
  if (std::any_of(numbering.begin(), numbering.end(), [](const Numbering& n) { return n.kind == NumberingKind::kChapter; })) {
    for (Numbering& n : numbering) {
      if (n.kind == NumberingKind::kSection && n.level == 0 && n.parts.empty()) n.level = 1;
    }
  }
  return numbering;
}

// Depths by indent alone. Under parts, each entry is one deeper than its
// indent says; the index and the like at the end of the book stand beside
// the parts.
std::vector<int> DepthsByIndent(const std::vector<LineEntry>& drafts, const std::vector<int>& ranks,
                                const std::vector<Numbering>& numbering) {
  static const std::set<std::u32string> kBackMatter = {
      U"index", U"bibliography", U"references", U"glossary", U"bibliographie", U"glossaire",
      U"literatur", U"register", U"литература", U"указатель", U"предметныйуказатель", U"словарь"};
  const bool parts = std::any_of(numbering.begin(), numbering.end(),
                                 [](const Numbering& num) { return num.kind == NumberingKind::kPart; });
  std::vector<int> depths(drafts.size(), 0);
  for (size_t i = 0; i < drafts.size(); ++i) {
    const bool under = parts && numbering[i].kind != NumberingKind::kPart &&
                       kBackMatter.count(HeadKey(drafts[i].title)) == 0;
    depths[i] = ranks[i] + (under ? 1 : 0);
  }
  return depths;
}

// Depths by numbering where there is some; the indent of numbered lines
// tells the depth of the others at the same indent, or near it.
std::vector<int> DepthsByNumbering(const std::vector<int>& ranks, const std::vector<Numbering>& numbering) {
  const size_t n = ranks.size();
  const auto numbered_depth = [](const Numbering& num) {
    switch (num.kind) {
      case NumberingKind::kPart: return -1;
      case NumberingKind::kChapter: return 0;
      default: return num.level;
    }
  };
  std::map<int, std::map<int, int>> votes;  // rank -> depth -> count
  for (size_t i = 0; i < n; ++i) {
    if (numbering[i].kind != NumberingKind::kNone) ++votes[ranks[i]][numbered_depth(numbering[i])];
  }
  std::map<int, int> rank_depth;
  for (auto& [rank, counts] : votes) {
    rank_depth[rank] =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  }
  // Where no number has fewer than two parts ("1.1" and deeper), the book
  // numbers its sections and not its chapters: the entries without a number
  // at the shallowest numbers' depth are the chapters above them.
  int shallowest = INT32_MAX;
  for (size_t i = 0; i < n; ++i) {
    if (numbering[i].kind != NumberingKind::kNone) shallowest = std::min(shallowest, numbered_depth(numbering[i]));
  }
  std::vector<int> depths(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (numbering[i].kind != NumberingKind::kNone) {
      depths[i] = numbered_depth(numbering[i]);
      continue;
    }
    // The nearest indent whose depth is known, and the difference in ranks.
    int best = 0;
    int best_distance = -1;
    for (auto& [rank, depth] : rank_depth) {
      const int distance = std::abs(rank - ranks[i]);
      if (best_distance < 0 || distance < best_distance) {
        best_distance = distance;
        best = depth + (ranks[i] - rank);
      }
    }
    depths[i] = shallowest > 0 && best == shallowest ? best - 1 : best;
  }
  const int lowest = *std::min_element(depths.begin(), depths.end());
  for (int& d : depths) d -= lowest;
  return depths;
}

}  // namespace

std::vector<int> Depths(const std::vector<LineEntry>& drafts) {
  if (drafts.empty()) return {};
  const std::vector<int> ranks = IndentRanksOf(drafts);
  const std::vector<Numbering> numbering = NumberingsOf(drafts);
  const size_t numbered = static_cast<size_t>(std::count_if(
      numbering.begin(), numbering.end(), [](const Numbering& num) { return num.kind != NumberingKind::kNone; }));
  std::vector<int> depths = kNumberedShareDivisor * numbered < drafts.size()
                                ? DepthsByIndent(drafts, ranks, numbering)
                                : DepthsByNumbering(ranks, numbering);
  // No entry deeper than one below the one before it.
  int previous = -1;
  for (int& d : depths) {
    d = std::clamp(d, 0, previous + 1);
    previous = d;
  }
  return depths;
}

}  // namespace quirandelle
