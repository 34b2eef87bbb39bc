// Where every line of the text leads, and which lines lead elsewhere than
// they did when the text was opened or last stored although the user did not
// touch them: a line takes the file part and the operator part over from the
// lines above, so an edit on one line can move or strip the destinations of
// others without a sign on them.
//
// Lines are followed across edits the way a diff follows them: the text as
// opened and the text now are compared line by line (title and fields), and a
// line of the one that is paired with an equal line of the other is the same,
// untouched line. The comparison is redone after every change, but cheaply:
// lines are compared by their hashes, the ends that agree are skipped, and
// only what lies between is diffed. The ends, and the runs of lines paired in
// order, are kept from one change to the next, so that a key costs no pass
// over the lines it left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/page_map.h"

namespace quirandelle {

struct ChangedDestination {
  size_t line = 0;        // from 0, in the text as it is now
  std::string was;        // what the line led to when the text was opened or stored
  std::string now;        // what it leads to now ("" for nothing, or when malformed)
  const char* now_fault = nullptr;  // the line is malformed now: what is wrong
  std::string title;      // as shown: a pair of field marks becomes a space
};

// "was page 35, now page 33 (an edit above changed what this line takes over)".
std::string DescribeChangedDestination(const ChangedDestination& changed, const PageMap* pages);

// Nothing but spaces and TABs, or nothing at all.
bool IsBlankTitle(std::string_view title);
// What lines are compared by: equal texts, equal hashes.
uint64_t LineHash(std::string_view text);

class TrackedDestinations {
 public:
  using LineSource = DestinationIndex::LineSource;

  // Beyond `max_edit_distance` differing lines between the text as opened
  // and now, the diff pairs equal lines greedily instead of finding the
  // fewest changes, so that a key never waits on it.
  explicit TrackedDestinations(size_t max_edit_distance = 1000);

  // A new text that leads where it is meant to: as opened or as stored.
  void Reset(std::string_view utf8_text);
  void Reset(size_t line_count, const LineSource& line);
  // As DestinationIndex::Update; the destinations and the pairing follow.
  bool Update(size_t first, size_t removed, size_t inserted, const LineSource& line);
  // What the last update touched: lines [first, first + removed) of the
  // text before it became [first, first + inserted); every other line has
  // the text, destination, pairing and mark it had, moved with its line.
  struct Touched {
    size_t first = 0, removed = 0, inserted = 0;
  };
  const Touched& touched() const { return touched_; }

  const DestinationIndex& index() const { return index_; }
  // Where lines naming a printed page number find it; read again at the next update.
  void SetPrintedPages(const PrintedPages* printed) { index_.SetPrintedPages(printed); }
  size_t line_count() const { return hashes_.size(); }
  // The lines, from 0 and in order, that lead elsewhere than they did
  // although their text is as it was.
  const std::vector<size_t>& changed_lines() const { return changed_; }
  bool IsChanged(size_t line) const;
  // Where line `line` leads now is meant (the user moved it so): it is not
  // a change, now or whenever the line leads there again (after an undo and
  // a redo), until the next reset.
  void Accept(size_t line);
  // The change on line `line` (its title from `text`), when it is one.
  std::optional<ChangedDestination> ChangedAt(size_t line, std::string_view text) const;
  // Every change, the titles read through `line`.
  std::vector<ChangedDestination> AllChanged(const LineSource& line) const;
  // What line `line` leads to now, as a number that equal destinations
  // share; the destination and the fault behind a number.
  uint32_t TargetOf(size_t line) const { return targets_[line]; }
  size_t target_count() const { return names_.size(); }
  const std::string& TargetDestination(uint32_t target) const { return names_[target]; }
  const char* TargetFault(uint32_t target) const { return faults_[target]; }
  // The TABs in front of line `line`.
  size_t DepthOf(size_t line) const { return depths_[line]; }
  // Line `line` has no title (an empty line is a bookmark without one).
  bool IsUntitled(size_t line) const { return untitled_[line] != 0; }
  // The hash of line `line`'s text, as LineHash gives it.
  uint64_t HashOf(size_t line) const { return hashes_[line]; }
  // The line of the text as opened or stored that line `line` is, or -1
  // when the line is new or edited.
  int64_t OriginOf(size_t line) const { return line < origin_.size() ? origin_[line] : -1; }

 private:
  uint32_t Intern(const LineDestination& destination);
  // A reset: the lines as read, then taken as the text as opened.
  void Begin(size_t line_count);
  void Adopt(size_t n, std::string_view text, const LineDestination& read);
  void End();
  // The lines [from, to) of the text now, read through `line` (or taken
  // from `read`, the texts of lines from `from` on that were already read).
  void ReadLines(size_t from, size_t to, const std::vector<std::string>& read, const LineSource& line,
                 bool rehash);
  // After lines [first, first + removed) became [first, first + inserted)
  // and the lines up to `read_up_to` were read again.
  void Pair(size_t first, size_t removed, size_t inserted, size_t read_up_to);

  size_t max_edit_distance_;
  DestinationIndex index_;
  // Destinations by number, so that lines compare as numbers; a malformed
  // line's number stands for its fault.
  std::vector<std::string> names_;
  std::vector<const char*> faults_;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> numbers_;
  std::vector<uint64_t> base_hashes_;   // the text as opened or stored
  std::vector<uint32_t> base_targets_;
  std::vector<uint64_t> hashes_;        // the text now
  std::vector<uint32_t> targets_;
  std::vector<uint32_t> depths_;        // the TABs in front of each line now
  std::vector<uint8_t> untitled_;       // per line now: 1 when its title is blank
  std::set<std::pair<int64_t, uint32_t>> accepted_;  // line as opened, a target it may lead to
  std::vector<int64_t> origin_;         // per line now: its line in the text as opened, or -1
  std::vector<size_t> changed_;
  // How many lines at the top and at the bottom are as they were opened
  // (the bottom run is counted without regard to the top one).
  size_t head_ = 0, tail_ = 0;
  Touched touched_;
  // Where the lines between were too many apart for the fewest changes, each
  // was paired with the next equal line as opened after the last one
  // paired: the lines as opened [greedy_head_, greedy_end_) by hash, and the
  // pairs (line now, line as opened) in order.
  bool greedy_ = false;
  size_t greedy_head_ = 0, greedy_end_ = 0;
  std::unordered_map<uint64_t, std::vector<size_t>> greedy_where_;
  std::vector<std::pair<size_t, size_t>> greedy_pairs_;
  // The lines now, in order, that are paired and whose next line is not
  // paired with the next line as opened.
  std::vector<size_t> run_ends_;
  // The first of those lines from `from` on with `hash`; SIZE_MAX for none.
  size_t NextEqualLine(uint64_t hash, size_t from) const;
};

// Rewrites `text` so that after `carry` it leads to `wanted`; of the texts
// that do, one that hands on `hand_on` if there is one, and the shortest;
// the line as it is when it does already. `carry` becomes what the chosen
// text hands on. Nothing when no text leads there. A line naming a printed
// page number is read in `printed`.
std::optional<std::string> LeadTo(std::string_view text, DestinationCarry& carry, const std::string& wanted,
                                  const DestinationCarry& hand_on, const PrintedPages* printed = nullptr);

// The lines to rewrite, and their new texts, so that every changed line
// leads again where it led (its destination in full) and every other line
// where it leads now; one carry at a time, the way Use This Page hands on
// what a line carried. `line` reads the text now. With the document's
// `pages`, a line led back to a page is written as every such line is.
std::vector<std::pair<size_t, std::string>> KeepChangedDestinations(const TrackedDestinations& tracked,
                                                                      const TrackedDestinations::LineSource& line,
                                                                      const PageMap* pages = nullptr);

}  // namespace quirandelle
