#include "destinations/tracked_destinations.h"

#include "outline/translation.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "destinations/destination.h"
#include "destinations/use_page.h"
#include "destinations/written_destination.h"
#include "outline/escaped_text.h"
#include "outline/field_mark.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

uint64_t HashLine(std::string_view text) { return LineHash(text); }

// Pairs equal elements of `a` and `b` in order, the fewest changes first
// (Myers' O(ND) diff); `pair(i, j, count)` is called for each run of pairs
// (i + t, j + t), from the back. `known(i, j)` says how many elements from
// a[i] and b[j] on are known to be equal without looking (0 or 1 for none),
// so that a long run is crossed at once. False, and nothing paired, when
// more than `max_d` changes are needed.
template <typename Pair, typename Known>
bool ShortestDiff(const uint64_t* a, int64_t n, const uint64_t* b, int64_t m, int64_t max_d, Pair pair,
                  Known known) {
  const int64_t limit = std::min(n + m, max_d);
  // v[k + offset]: the furthest x on diagonal k; one snapshot per step.
  const int64_t offset = limit + 1;
  std::vector<int64_t> v(static_cast<size_t>(2 * offset + 1), 0);
  std::vector<std::vector<int64_t>> trace;
  int64_t found = -1;
  for (int64_t d = 0; d <= limit && found < 0; ++d) {
    trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
    for (int64_t k = -d; k <= d; k += 2) {
      int64_t x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                 : v[offset + k - 1] + 1;
      int64_t y = x - k;
      while (x < n && y < m && a[x] == b[y]) {
        const int64_t step = std::min({std::max<int64_t>(1, known(x, y)), n - x, m - y});
        x += step, y += step;
      }
      v[offset + k] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return false;
  int64_t x = n, y = m;
  for (int64_t d = found; d >= 0; --d) {
    const std::vector<int64_t>& s = trace[static_cast<size_t>(d)];
    const auto at = [&](int64_t k) { return s[static_cast<size_t>(k + d + 1)]; };
    const int64_t k = x - y;
    const int64_t prev_k = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
    const int64_t prev_x = at(prev_k);
    const int64_t prev_y = prev_x - prev_k;
    const int64_t run = std::min({x - prev_x, y - prev_y, x, y});
    if (run > 0) {
      x -= run, y -= run;
      pair(x, y, run);
    }
    if (d > 0) x = prev_x, y = prev_y;
  }
  return true;
}

// The title of a whole line, as shown.
std::string LineTitle(std::string_view line) { return ShownTitle(SplitLine(line).title); }

}  // namespace

// std::hash promises equal results only within one run of the program, so these values are not for
// storing.
uint64_t LineHash(std::string_view text) { return std::hash<std::string_view>{}(text); }

bool IsBlankTitle(std::string_view title) { return title.find_first_not_of(" \t") == std::string_view::npos; }

TrackedDestinations::TrackedDestinations(size_t max_edit_distance) : max_edit_distance_(max_edit_distance) {}

// The number is an index into names_ and faults_, which grow together, and it stands until Begin
// clears them. That is why base_targets_ and targets_ can still be compared as plain numbers after
// many updates. Lines with the same fault text share a number.
uint32_t TrackedDestinations::Intern(const LineDestination& destination) {
  if (!destination.malformed()) {
    const auto found = numbers_.find(std::string_view(destination.destination));
    if (found != numbers_.end()) return found->second;
  }
  // A fault gets a name no destination can have: a NUL never reaches one.
  std::string key = destination.malformed() ? std::string(1, '\0') + destination.fault.what
                                                 : destination.destination;
  const auto [it, added] = numbers_.try_emplace(std::move(key), static_cast<uint32_t>(names_.size()));
  if (added) {
    names_.push_back(destination.malformed() ? std::string() : destination.destination);
    faults_.push_back(destination.fault.what);
  }
  return it->second;
}

// Without `rehash` only the destination is resolved again, for lines below an edit whose own text
// is unchanged but which may take over something else. Lines past the end of `read` are fetched
// through `line`.
void TrackedDestinations::ReadLines(size_t from, size_t to, const std::vector<std::string>& read,
                                    const LineSource& line, bool rehash) {
  for (size_t n = from; n < to; ++n) {
    const size_t i = n - from;
    const std::string fetched = i < read.size() ? std::string() : line(n);
    const std::string_view text = i < read.size() ? std::string_view(read[i]) : std::string_view(fetched);
    if (rehash) {
      hashes_[n] = HashLine(text);
      const LineParts parts = SplitLine(text);
      depths_[n] = static_cast<uint32_t>(parts.depth);
      untitled_[n] = IsBlankTitle(parts.title);
    }
    targets_[n] = Intern(index_.Resolve(n, text));
  }
}

void TrackedDestinations::Reset(std::string_view utf8_text) {
  std::vector<std::string_view> lines;
  // Lines end at CR or CR LF; a lone LF does not split. The `<=` gives "a\r" its last empty line,
  // and an empty text one empty line.
  for (size_t p = 0; p <= utf8_text.size();) {
    const void* cr = std::memchr(utf8_text.data() + p, '\r', utf8_text.size() - p);
    const size_t end = cr == nullptr ? utf8_text.size() : static_cast<const char*>(cr) - utf8_text.data();
    lines.push_back(utf8_text.substr(p, end - p));
    if (cr == nullptr) break;
    p = end + (end + 1 < utf8_text.size() && utf8_text[end + 1] == '\n' ? 2 : 1);
  }
  Begin(lines.size());
  index_.Reset(lines, [this](size_t n, std::string_view text, const LineDestination& read) { Adopt(n, text, read); });
  End();
}

void TrackedDestinations::Reset(size_t line_count, const LineSource& line) {
  Begin(line_count);
  index_.Reset(line_count, line,
               [this](size_t n, std::string_view text, const LineDestination& read) { Adopt(n, text, read); });
  End();
}

// Must run before the index reads, because Adopt writes by line number into vectors sized here.
// Clearing the names makes earlier target numbers meaningless, so the base has to be rebuilt by
// End as well.
void TrackedDestinations::Begin(size_t line_count) {
  names_.clear();
  faults_.clear();
  numbers_.clear();
  hashes_.assign(line_count, 0);
  targets_.assign(line_count, 0);
  depths_.assign(line_count, 0);
  untitled_.assign(line_count, 0);
}

// Called back by the index as it reads a line, so the destination comes ready and is not resolved
// a second time.
void TrackedDestinations::Adopt(size_t n, std::string_view text, const LineDestination& read) {
  hashes_[n] = HashLine(text);
  targets_[n] = Intern(read);
  const LineParts parts = SplitLine(text);
  depths_[n] = static_cast<uint32_t>(parts.depth);
  untitled_[n] = IsBlankTitle(parts.title);
}

void TrackedDestinations::End() {
  base_hashes_ = hashes_;
  base_targets_ = targets_;
  origin_.resize(hashes_.size());
  for (size_t n = 0; n < origin_.size(); ++n) origin_[n] = static_cast<int64_t>(n);
  changed_.clear();
  accepted_.clear();
  head_ = tail_ = hashes_.size();
  touched_ = {0, 0, hashes_.size()};
  greedy_ = false;
  greedy_where_.clear();
  greedy_pairs_.clear();
  run_ends_.clear();
  if (!hashes_.empty()) run_ends_.push_back(hashes_.size() - 1);
}

bool TrackedDestinations::Update(size_t first, size_t removed, size_t inserted, const LineSource& line) {
  // The index reads the lines from `first` on in order; what it read is kept
  // for the hashes and destinations.
  std::vector<std::string> read;
  size_t read_up_to = first;
  const bool fits = index_.Update(
      first, removed, inserted,
      [&](size_t n) {
        std::string text = line(n);
        if (n == first + read.size()) read.push_back(text);
        return text;
      },
      &read_up_to);
  if (!fits) return false;
  const auto at = [first](auto& v) { return v.begin() + static_cast<ptrdiff_t>(first); };
  if (inserted > removed) {
    hashes_.insert(at(hashes_), inserted - removed, 0);
    targets_.insert(at(targets_), inserted - removed, 0);
    depths_.insert(at(depths_), inserted - removed, 0);
    untitled_.insert(at(untitled_), inserted - removed, 0);
    origin_.insert(at(origin_), inserted - removed, -1);
  } else if (removed > inserted) {
    hashes_.erase(at(hashes_), at(hashes_) + static_cast<ptrdiff_t>(removed - inserted));
    targets_.erase(at(targets_), at(targets_) + static_cast<ptrdiff_t>(removed - inserted));
    depths_.erase(at(depths_), at(depths_) + static_cast<ptrdiff_t>(removed - inserted));
    untitled_.erase(at(untitled_), at(untitled_) + static_cast<ptrdiff_t>(removed - inserted));
    origin_.erase(at(origin_), at(origin_) + static_cast<ptrdiff_t>(removed - inserted));
  }
  ReadLines(first, first + inserted, read, line, true);
  if (read_up_to > first + inserted) {
    std::vector<std::string> below(read.begin() + static_cast<ptrdiff_t>(std::min(read.size(), inserted)), read.end());
    ReadLines(first + inserted, read_up_to, below, line, false);
  }
  // The runs' ends below the edit move with their lines; those of the
  // lines it replaced are found again.
  const auto stale = std::lower_bound(run_ends_.begin(), run_ends_.end(), first);
  const auto kept = std::lower_bound(stale, run_ends_.end(), first + removed);
  for (auto it = kept; it != run_ends_.end() && removed != inserted; ++it) *it = *it + inserted - removed;
  run_ends_.erase(stale, kept);
  Pair(first, removed, inserted, read_up_to);
  return true;
}

void TrackedDestinations::Pair(size_t first, size_t removed, size_t inserted, size_t read_up_to) {
  const size_t n = base_hashes_.size(), m = hashes_.size();
  const size_t m_before = m + removed - inserted;
  const size_t head_before = head_, tail_before = tail_;
  const auto bounded_tail = [n](size_t tail, size_t head, size_t lines) {
    return std::min({tail, n - std::min(n, head), lines - std::min(lines, head)});
  };
  // The run at the top as opened: the lines above the edit keep their part
  // of it, and where the edit ends, the run goes on as far as the lines
  // below agree; a run of lines known equal is stepped over at once.
  size_t head = head_before;
  if (first <= head_before) {
    head = first;
    while (head < n && head < m) {
      if (head >= first + inserted) {
        const size_t was = head + removed - inserted;  // the same line before the edit
        if (removed == inserted && was < head_before) {
          head = head_before;
          continue;
        }
        if (m == n && was >= m_before - tail_before) {
          head = n;  // the rest was the run at the bottom, now in its place
          break;
        }
      }
      if (base_hashes_[head] != hashes_[head]) break;
      ++head;
    }
  }
  // The run at the bottom, counted from the end, likewise.
  const size_t below = m - first - inserted;  // the lines under the edit
  size_t tail = tail_before;
  if (below <= tail_before) {
    tail = below;
    while (tail < n && tail < m) {
      const size_t k = m - 1 - tail;
      if (tail >= below + inserted) {  // line k is above the edit
        if (removed == inserted && k >= m_before - tail_before) {
          tail = tail_before;
          continue;
        }
        if (m == n && k < head_before) {
          tail = n;
          break;
        }
      }
      if (base_hashes_[n - 1 - tail] != hashes_[k]) break;
      ++tail;
    }
  }
  head_ = head;
  tail_ = tail;
  // The lines whose pairing may differ: the lines between the runs, before
  // and after, and those the edit touched or read again.
  const size_t middle_end_before = m_before - bounded_tail(tail_before, head_before, m_before);
  const size_t bottom = bounded_tail(tail, head, m);
  size_t lo = std::min({first, head_before, head});
  size_t hi = std::max({first + inserted, read_up_to, m - bottom});
  if (middle_end_before >= first + removed) hi = std::max(hi, middle_end_before + inserted - removed);
  hi = std::min(hi, m);
  // Each line's origin set anew, noting the lines outside the edit whose
  // pairing differs from before.
  size_t touched_from = first, touched_to = std::max(first + inserted, std::min(read_up_to, m));
  const auto set = [&](size_t j, int64_t origin) {
    if (origin_[j] == origin) return;
    origin_[j] = origin;
    if (j >= first && j < first + inserted) return;
    touched_from = std::min(touched_from, j);
    touched_to = std::max(touched_to, j + 1);
  };
  const size_t middle_end = m - bottom;
  const int64_t an = static_cast<int64_t>(n - std::min(n, head) - bottom);
  const int64_t bm = static_cast<int64_t>(middle_end - head);
  // The fewest changes cost about (an + bm) steps for each one: past a
  // budget of steps (a frame's worth), the greedy pairing takes over, so
  // that a key after a large paste or move never waits on the diff.
  constexpr int64_t kStepBudget = 8'000'000;
  const int64_t most = std::min(static_cast<int64_t>(max_edit_distance_),
                                std::max<int64_t>(16, kStepBudget / std::max<int64_t>(1, an + bm)));
  // Fewer changes than the counts differ by cannot be.
  const bool beyond_budget = std::abs(an - bm) > most;
  const bool same_middle = greedy_ && head == head_before && head == greedy_head_ &&
                           bottom == bounded_tail(tail_before, head_before, m_before) &&
                           n - bottom == greedy_end_;
  if (an > 0 && bm > 0 && beyond_budget && same_middle && first >= head && first + inserted <= middle_end) {
    // Paired greedily before and now, over the same lines as opened: the
    // lines above the edit keep their pairs, and below it the pairing goes
    // on from where it stands until it agrees with the pairing before.
    const auto by_line = [](const std::pair<size_t, size_t>& p, size_t j) { return p.first < j; };
    const auto above = std::lower_bound(greedy_pairs_.begin(), greedy_pairs_.end(), first, by_line);
    size_t last = above == greedy_pairs_.begin() ? head : std::prev(above)->second + 1;  // pairs go on from here
    auto old = above;
    size_t old_last = last;
    for (; old != greedy_pairs_.end() && old->first < first + removed; ++old) old_last = old->second + 1;
    std::vector<std::pair<size_t, size_t>> fresh;
    size_t j = first;
    for (; j < middle_end; ++j) {
      if (j >= first + inserted) {
        if (last == old_last) break;  // as before from here on
        if (old != greedy_pairs_.end() && old->first == j + removed - inserted) old_last = (old++)->second + 1;
      }
      const size_t i = NextEqualLine(hashes_[j], last);
      if (i < greedy_end_) {
        set(j, static_cast<int64_t>(i));
        fresh.emplace_back(j, i);
        last = i + 1;
      } else {
        set(j, -1);
      }
    }
    for (auto it = old; it != greedy_pairs_.end() && removed != inserted; ++it) it->first = it->first + inserted - removed;
    greedy_pairs_.insert(greedy_pairs_.erase(above, old), fresh.begin(), fresh.end());
    touched_to = std::max(touched_to, j);
  } else {
    for (size_t j = lo; j < head; ++j) set(j, static_cast<int64_t>(j));
    for (size_t j = middle_end; j < hi; ++j) set(j, static_cast<int64_t>(j + n - m));
    const uint64_t* a = base_hashes_.data() + head;
    const uint64_t* b = hashes_.data() + head;
    // A run of lines that the edit left alone and that were paired in order
    // with the lines as opened is equal to them still.
    const auto known = [&](int64_t i, int64_t j) -> int64_t {
      const size_t line = head + static_cast<size_t>(j);
      if ((line >= first && line < first + inserted) || origin_[line] != static_cast<int64_t>(head) + i) return 0;
      const auto end = std::lower_bound(run_ends_.begin(), run_ends_.end(), line);
      if (end == run_ends_.end()) return 0;
      size_t last = *end;
      if (line < first) last = std::min(last, first - 1);
      return static_cast<int64_t>(last - line + 1);
    };
    // The lines between two paired ones are paired with none.
    size_t unpaired_to = middle_end;  // the diff pairs from the back
    const auto pair_back = [&](int64_t i, int64_t j, int64_t count) {
      const size_t line = head + static_cast<size_t>(j);
      for (size_t k = line + static_cast<size_t>(count); k < unpaired_to; ++k) set(k, -1);
      for (int64_t t = 0; t < count;) {
        const int64_t same = known(i + t, j + t);  // paired so already
        if (same > 0) {
          t += std::min(same, count - t);
          continue;
        }
        set(line + static_cast<size_t>(t), static_cast<int64_t>(head) + i + t);
        ++t;
      }
      unpaired_to = line;
    };
    greedy_ = false;
    if (an > 0 && bm > 0 && (beyond_budget || !ShortestDiff(a, an, b, bm, most, pair_back, known))) {
      // Each line paired with the next equal line as opened after the last one paired.
      greedy_ = true;
      if (greedy_head_ != head || greedy_end_ != n - bottom || greedy_where_.empty()) {
        greedy_head_ = head;
        greedy_end_ = n - bottom;
        greedy_where_.clear();
        for (size_t i = head; i < greedy_end_; ++i) greedy_where_[base_hashes_[i]].push_back(i);
      }
      greedy_pairs_.clear();
      size_t last = head;
      for (size_t k = head; k < middle_end; ++k) {
        const size_t i = NextEqualLine(hashes_[k], last);
        if (i < greedy_end_) {
          set(k, static_cast<int64_t>(i));
          greedy_pairs_.emplace_back(k, i);
          last = i + 1;
        } else {
          set(k, -1);
        }
      }
    } else {
      for (size_t k = head; k < unpaired_to; ++k) set(k, -1);
    }
  }
  // Of those, the lines that the edit touched or read again, or that are
  // paired anew: their marks are read again, those below move with their lines.
  touched_ = {touched_from, touched_to + removed - inserted - touched_from, touched_to - touched_from};
  // Where the runs of lines paired in order end, about the touched lines.
  const size_t ends_from = touched_from > 0 ? touched_from - 1 : 0;
  const auto ends_at = std::lower_bound(run_ends_.begin(), run_ends_.end(), ends_from);
  const auto ends_to = std::lower_bound(ends_at, run_ends_.end(), touched_to);
  std::vector<size_t> ends;
  for (size_t j = ends_from; j < touched_to; ++j) {
    if (origin_[j] >= 0 && !(j + 1 < m && origin_[j + 1] == origin_[j] + 1)) ends.push_back(j);
  }
  run_ends_.insert(run_ends_.erase(ends_at, ends_to), ends.begin(), ends.end());
  lo = touched_from;
  hi = touched_to;
  const auto from = std::lower_bound(changed_.begin(), changed_.end(), lo);
  const auto to = std::lower_bound(from, changed_.end(), touched_.first + touched_.removed);
  for (auto it = to; it != changed_.end() && removed != inserted; ++it) *it = *it + inserted - removed;
  std::vector<size_t> marked;
  for (size_t j = lo; j < hi; ++j) {
    if (origin_[j] >= 0 && base_targets_[static_cast<size_t>(origin_[j])] != targets_[j] &&
        !accepted_.contains({origin_[j], targets_[j]})) {
      marked.push_back(j);
    }
  }
  const auto at = changed_.erase(from, to);
  changed_.insert(at, marked.begin(), marked.end());
}

size_t TrackedDestinations::NextEqualLine(uint64_t hash, size_t from) const {
  const auto found = greedy_where_.find(hash);
  if (found == greedy_where_.end()) return SIZE_MAX;
  const auto at = std::lower_bound(found->second.begin(), found->second.end(), from);
  return at == found->second.end() ? SIZE_MAX : *at;
}

void TrackedDestinations::Accept(size_t line) {
  if (line >= origin_.size() || origin_[line] < 0) return;
  // Keyed by the line's origin and not its present number, so it still applies after edits above
  // shift the line. Taking the line out of changed_ here saves another Pair.
  accepted_.insert({origin_[line], targets_[line]});
  const auto at = std::lower_bound(changed_.begin(), changed_.end(), line);
  if (at != changed_.end() && *at == line) changed_.erase(at);
}

bool TrackedDestinations::IsChanged(size_t line) const {
  return std::binary_search(changed_.begin(), changed_.end(), line);
}

std::optional<ChangedDestination> TrackedDestinations::ChangedAt(size_t line, std::string_view text) const {
  if (!IsChanged(line)) return std::nullopt;
  ChangedDestination c;
  c.line = line;
  c.was = names_[base_targets_[static_cast<size_t>(origin_[line])]];
  c.now = names_[targets_[line]];
  c.now_fault = faults_[targets_[line]];
  c.title = LineTitle(text);
  return c;
}

// The result of ChangedAt can be dereferenced because each n comes from changed_ itself.
std::vector<ChangedDestination> TrackedDestinations::AllChanged(const LineSource& line) const {
  std::vector<ChangedDestination> all;
  for (const size_t n : changed_) all.push_back(*ChangedAt(n, line(n)));
  return all;
}

}  // namespace quirandelle
