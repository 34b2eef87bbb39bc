#include "contents/heading_confirmation.h"

#include <algorithm>
#include <cstdlib>

#include "contents/heading_levels.h"
#include "contents/numbering.h"

namespace quirandelle {
namespace {

// A number may skip this many of its level's numbers and still follow: the
// headings between were missed, or are printed without a line of their own.
constexpr int kMostSkipped = 3;
// A number follows one of this many numbered headings before it, or leads
// to one of as many after it.
constexpr size_t kStrayNumbers = 2;
// The largest chapter number a book has (as body_headings.cc).
constexpr int kLargestChapterNumber = 60;
// A type takes this many headings at least to be one of the book's heading
// styles; a title printed as a heading this often is a side note or a
// running head's.
constexpr size_t kLeastInStyle = 3;
constexpr size_t kMostRepeated = 2;
// An unnumbered heading is one of the book's when it is set as its numbered
// ones of this many parts or fewer are (a preface as a chapter); the deeper
// ones' type is shared with run-in heads and code.
constexpr size_t kDeepestStyleGiving = 2;
// A heading starts at the column's edge, or is centred on it, within this
// share of the column's width; a line this wide is running text.
constexpr double kAlignedWithin = 0.02;
constexpr double kFullWidth = 0.92;

bool SameType(int a, int b) { return SameTypeSize(a, b); }

bool IsSectionByDigits(const Numbering& n) { return n.kind == NumberingKind::kSection && !n.parts.empty(); }

// Arabic, Hebrew, Syriac, Thaana, N'Ko and their presentation forms: a text
// layer often gives their words in the order they stand on the page.
bool RightToLeft(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool MostlyRightToLeft(const std::u32string& title) {
  const auto rtl = std::count_if(title.begin(), title.end(), RightToLeft);
  return 2 * rtl > static_cast<long>(title.size()) - std::count(title.begin(), title.end(), U' ');
}

// The left edges the book sets its headings at: its columns' own, and those
// it sets this share of its headings at (a margin of their own, as some
// books indent the text and not the headings, on left and right pages).
constexpr double kHeadingMarginShare = 0.15;

struct Placing {
  const TextColumns& columns;
  std::vector<int> lefts;  // of all the headings, in order

  double Within(size_t page) const {
    const auto column = columns.by_page.find(page);
    return column == columns.by_page.end() ? 0 : kAlignedWithin * column->second.width();
  }
  // Where a heading stands on its page: at an edge the headings share, or
  // centred on the column; short of the column's width.
  bool StandsInColumn(const BodyHeading& h) const {
    const auto column = columns.by_page.find(h.page);
    if (column == columns.by_page.end() || column->second.width() <= 0) return true;  // nothing to measure by
    const Box& c = column->second;
    const double within = Within(h.page);
    const auto sharing = std::count_if(lefts.begin(), lefts.end(), [&](int l) { return std::abs(l - h.left) <= within; });
    const bool at_edge = std::abs(h.left - c.left) <= within ||
                         static_cast<double>(sharing) >= std::max<double>(kLeastInStyle, kHeadingMarginShare * lefts.size());
    const bool centred = std::abs((h.left + h.right) - (c.left + c.right)) <= 2 * within;
    return (at_edge || centred) && h.width() < kFullWidth * c.width();
  }
};

}  // namespace

bool FollowsInNumbering(const std::vector<int>& before, const std::vector<int>& after) {
  // A first part this large is a listing's line number or a quantity.
  if (after.empty() || after.front() > kLargestChapterNumber) return false;
  if (before.empty()) return after.front() >= 0 && after.front() <= 1 + kMostSkipped;
  size_t same = 0;
  while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
  if (same == after.size()) return false;  // the same number, or one above it
  // At the first part that differs: one level down from 3.1 starts near 3.1.1;
  // at a level both have, the number goes on.
  const int step = same < before.size() ? after[same] - before[same] : after[same];
  if (step < 1 || step > 1 + kMostSkipped) return false;
  // Below it, the numbers start again.
  for (size_t k = same + 1; k < after.size(); ++k) {
    if (after[k] < 0 || after[k] > 1 + kMostSkipped) return false;
  }
  return true;
}

void ConfirmHeadings(std::vector<BodyHeading>& headings, const std::vector<Numbering>& numberings,
                     const TextColumns& columns) {
  std::map<std::u32string, size_t> printed;  // how often each title stands as a heading
  for (const BodyHeading& h : headings) ++printed[h.title];
  Placing placing{columns, {}};
  for (const BodyHeading& h : headings) placing.lefts.push_back(h.left);
  std::vector<bool> stands(headings.size());
  for (size_t i = 0; i < headings.size(); ++i) {
    // A numbering alone ("Chapter 3", its title not read) is no title to look up.
    const bool titled = numberings[i].kind == NumberingKind::kNone || numberings[i].end < headings[i].title.size();
    stands[i] = titled && placing.StandsInColumn(headings[i]) && printed[headings[i].title] < kMostRepeated &&
                !MostlyRightToLeft(headings[i].title);
  }
  // The numbered headings (by digits) in order, of those that stand as
  // headings do: each confirmed where its number follows the one before or
  // leads to the one after.
  std::vector<size_t> numbered;
  for (size_t i = 0; i < headings.size(); ++i) {
    if (IsSectionByDigits(numberings[i]) && stands[i]) numbered.push_back(i);
  }
  std::vector<int> numbered_sizes;  // of the chapters' and sections' (3, 3.1), not of minor ones below
  for (size_t k = 0; k < numbered.size(); ++k) {
    const std::vector<int>& parts = numberings[numbered[k]].parts;
    // A stray number between (a list's item, a sample's) does not break the run.
    bool follows = false;
    for (size_t j = k >= kStrayNumbers ? k - kStrayNumbers : 0; j < k && !follows; ++j) {
      follows = FollowsInNumbering(numberings[numbered[j]].parts, parts);
    }
    for (size_t j = k + 1; j < numbered.size() && j <= k + kStrayNumbers && !follows; ++j) {
      follows = FollowsInNumbering(parts, numberings[numbered[j]].parts);
    }
    headings[numbered[k]].confirmed = follows;
    if (headings[numbered[k]].confirmed && parts.size() <= kDeepestStyleGiving) {
      numbered_sizes.push_back(headings[numbered[k]].type_size);
    }
  }
  const auto count_in_type = [&](int size) {
    return std::count_if(headings.begin(), headings.end(), [&](const BodyHeading& h) { return SameType(h.type_size, size); });
  };
  const bool numbers_its_headings = numbered_sizes.size() >= kLeastInStyle;
  for (size_t i = 0; i < headings.size(); ++i) {
    if (IsSectionByDigits(numberings[i]) || !stands[i]) continue;
    const int size = headings[i].type_size;
    if (numberings[i].kind == NumberingKind::kPart || numberings[i].kind == NumberingKind::kChapter) {
      headings[i].confirmed = true;  // named by its word: "Chapter 3", "Part II"
    } else if (numbers_its_headings) {
      headings[i].confirmed = std::any_of(numbered_sizes.begin(), numbered_sizes.end(), [&](int s) { return SameType(s, size); });
    } else {
      headings[i].confirmed = size > columns.body_type && !SameType(size, columns.body_type) &&
                              static_cast<size_t>(count_in_type(size)) >= kLeastInStyle;
    }
  }
}

}  // namespace quirandelle
