#include "contents/entry_pages.h"

#include <algorithm>
#include <map>
#include <set>

#include "contents/page_labels.h"

namespace quirandelle {
namespace {

// An offset is the book's from this many entries headed on their pages by
// it, as the printed numbers of three pages make one.
constexpr size_t kLeastAgreeingEntries = 3;
// A blank verso, a plate or an unnumbered opening moves the pages after it
// by a page or two; an entry whose heading stands farther from where the
// offset so far leads is another heading of the same words.
constexpr int64_t kMostLocalShift = 4;

int64_t Distance(int64_t a, int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

HeadingOffsets OffsetsFromHeadings(const std::vector<ContentsEntry>& entries, const PageHeadings& headings,
                                   size_t first_page) {
  HeadingOffsets out;
  out.moved.assign(entries.size(), 0);
  // The offsets each entry allows: its title's heading pages minus its number.
  std::vector<int> numbers(entries.size(), 0);
  std::vector<std::set<int64_t>> allowed(entries.size());
  std::map<int64_t, size_t> votes;
  for (size_t i = 0; i < entries.size(); ++i) {
    numbers[i] = ArabicLabelValue(entries[i].label);
    if (numbers[i] <= 0) continue;
    for (const size_t page : headings.PagesHeadedBy(entries[i].title)) {
      if (page >= first_page) allowed[i].insert(static_cast<int64_t>(page) - numbers[i]);
    }
    for (const int64_t o : allowed[i]) ++votes[o];
  }
  for (const auto& [offset, n] : votes) {
    if (n > out.agreeing) out.offset = offset, out.agreeing = n;
  }
  if (out.agreeing < kLeastAgreeingEntries) return {{}, 0, 0, std::vector<size_t>(entries.size(), 0)};
  // Entry by entry: the offset so far, unless the entry's heading stands
  // a little off it, no earlier than the entry before.
  int64_t current = *out.offset;
  int64_t last_page = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (numbers[i] <= 0) continue;
    int64_t chosen = current;
    if (allowed[i].count(current) == 0) {
      std::vector<int64_t> near;  // the offsets it allows near the current one, nearest first
      for (const int64_t o : allowed[i]) {
        if (Distance(o, current) <= kMostLocalShift && numbers[i] + o >= last_page) near.push_back(o);
      }
      std::stable_sort(near.begin(), near.end(),
                       [&](int64_t a, int64_t b) { return Distance(a, current) < Distance(b, current); });
      // A page that prints no number moves the entries after it as well:
      // the next entry headed anywhere stands by the shift too. An entry
      // alone off the offset moves by itself where its heading stands on
      // one page near it only, not on every other one as a running head.
      size_t next = i + 1;
      while (next < entries.size() && allowed[next].empty()) ++next;
      if (!near.empty() && next < entries.size() && allowed[next].count(near.front())) {
        current = chosen = near.front();
      } else if (near.size() == 1) {
        chosen = near.front();
      }
    }
    if (allowed[i].count(chosen)) ++out.placed;
    const int64_t page = numbers[i] + chosen;
    if (chosen != *out.offset && page >= 1) out.moved[i] = static_cast<size_t>(page);
    last_page = std::max(last_page, page);
  }
  return out;
}

}  // namespace quirandelle
