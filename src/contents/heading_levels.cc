#include "contents/heading_levels.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "contents/visual_lines.h"

namespace quirandelle {
namespace {

// Sizes within this share of each other are one type size.
constexpr double kSameType = 0.06;
// Where a book numbers this many sections, its unnumbered headings in
// smaller type are minor ones; where this share of the headings in percent
// are numbered sections, so are those in the sections' type.
constexpr size_t kLeastSections = 5;
constexpr size_t kNumberedShare = 50;

bool SameType(int a, int b) { return SameTypeSize(a, b); }

}  // namespace

bool SameTypeSize(int a, int b) { return std::abs(a - b) <= kSameType * std::max(a, b) + 1; }

std::vector<int> Levels(const std::vector<BodyHeading>& headings, const std::vector<Numbering>& numberings) {
  std::vector<int> sizes;  // one a type size, largest first
  for (const BodyHeading& h : headings) {
    if (std::none_of(sizes.begin(), sizes.end(), [&](int s) { return SameType(s, h.type_size); })) {
      sizes.push_back(h.type_size);
    }
  }
  std::sort(sizes.rbegin(), sizes.rend());
  const auto cluster = [&](int size) {
    return static_cast<size_t>(std::find_if(sizes.begin(), sizes.end(), [&](int s) { return SameType(s, size); }) -
                               sizes.begin());
  };
  std::vector<std::map<int, size_t>> votes(sizes.size());
  std::vector<int> levels(headings.size(), -1);
  for (size_t i = 0; i < headings.size(); ++i) {
    const Numbering& n = numberings[i];
    if (n.kind == NumberingKind::kNone) continue;
    levels[i] = n.kind == NumberingKind::kPart ? 0 : n.kind == NumberingKind::kChapter ? 1 : 1 + n.level;
    ++votes[cluster(headings[i].type_size)][levels[i]];
  }
  std::vector<int> by_size(sizes.size(), -1);
  for (size_t c = 0; c < sizes.size(); ++c) {
    size_t most = 0;
    for (const auto& [level, count] : votes[c]) {
      if (count > most) most = count, by_size[c] = level;
    }
  }
  // Sizes without numbered headings: one below the larger size before them,
  // or one above the smaller size after them.
  for (size_t c = 0; c < sizes.size(); ++c) {
    if (by_size[c] >= 0) continue;
    if (c > 0 && by_size[c - 1] >= 0) {
      by_size[c] = by_size[c - 1] + 1;
      continue;
    }
    const auto next = std::find_if(by_size.begin() + static_cast<ptrdiff_t>(c), by_size.end(), [](int l) { return l >= 0; });
    by_size[c] = next == by_size.end() ? static_cast<int>(c) : std::max(0, *next - 1);
  }
  // Display type larger than the chapters' (a title page, a sample) is not
  // above them.
  int shallowest = -1;
  for (int level : levels) {
    if (level >= 0 && (shallowest < 0 || level < shallowest)) shallowest = level;
  }
  for (size_t i = 0; i < headings.size(); ++i) {
    if (levels[i] < 0) levels[i] = std::max(by_size[cluster(headings[i].type_size)], shallowest);
  }
  return levels;
}

void DropMinorHeadings(std::vector<BodyHeading>& headings, std::vector<Numbering>& numberings) {
  std::vector<int> sections;
  for (size_t i = 0; i < headings.size(); ++i) {
    if (numberings[i].kind == NumberingKind::kSection && numberings[i].level > 0) sections.push_back(headings[i].type_size);
  }
  if (sections.size() < kLeastSections) return;
  const bool mostly_numbered = sections.size() * 100 >= kNumberedShare * headings.size();
  const int section_size = Median(sections);
  size_t kept = 0;
  for (size_t i = 0; i < headings.size(); ++i) {
    const int size = headings[i].type_size;
    const bool minor = numberings[i].kind == NumberingKind::kNone &&
                       (SameType(size, section_size) ? mostly_numbered : size < section_size);
    if (minor) continue;
    if (kept != i) {
      headings[kept] = std::move(headings[i]);
      numberings[kept] = numberings[i];
    }
    ++kept;
  }
  headings.resize(kept);
  numberings.resize(kept);
}

}  // namespace quirandelle
