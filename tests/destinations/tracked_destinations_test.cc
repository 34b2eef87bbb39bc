/*
 * Checks that an edit marks the lines it did not touch but whose destinations moved, which happens
 * because a line can take its file part or its operators from a line above. Each test resets the
 * tracker on the joined text, then sends every edit through one helper that keeps the text and the
 * tracker in step. The table-driven test also reads the text afresh from the top, so what it
 * expects does not come from the tracker.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/tracked_destinations.h"

namespace quirandelle {
namespace {

using Lines = std::vector<std::string>;

std::string Join(const Lines& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

// What every line leads to, read from the top.
std::vector<std::string> FreshDestinations(const Lines& lines) {
  std::vector<std::string> out;
  // One carry serves the whole loop, so the lines must be read in order from the first; a new
  // carry per line would lose what lines take over.
  DestinationCarry carry;
  for (const std::string& line : lines) {
    const LineDestination d = ReadLineDestination(line, carry);
    out.push_back(d.malformed() ? std::string("fault") : d.destination);
  }
  return out;
}

// Replaces lines [first, first + removed) by `inserted`, in the text and in
// the tracker, as the window reports an edit.
void Edit(Lines& lines, TrackedDestinations& tracked, size_t first, size_t removed, const Lines& inserted) {
  lines.erase(lines.begin() + static_cast<ptrdiff_t>(first), lines.begin() + static_cast<ptrdiff_t>(first + removed));
  lines.insert(lines.begin() + static_cast<ptrdiff_t>(first), inserted.begin(), inserted.end());
  // The callback reads the text after the edit, so both vector changes must come first. A failed
  // assertion here leaves only this helper, and the calling test runs on.
  ASSERT_TRUE(tracked.Update(first, removed, inserted.size(), [&](size_t n) { return lines[n]; }));
}

struct EditCase {
  const char* name;
  Lines before;
  // Counted from zero in `before`; `removed` may be 0 for a pure insertion.
  size_t first, removed;
  Lines inserted;
  std::vector<size_t> changed;   // lines of the text after the edit
  // Runs parallel to `changed`, with carried parts and operators already worked in.
  std::vector<std::string> was;  // their destinations before
  const char* described;         // what the first one says, with no pages known
};

// The second number is one past the last replaced line: first 1 and removed 3 print as "1 to 4".
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name << ": lines " << c.first << " to " << c.first + c.removed << " become "
      << ::testing::PrintToString(c.inserted);
}

class TrackedEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(TrackedEdits, MarksTheUntouchedLinesThatLeadElsewhere) {
  const EditCase& c = GetParam();
  Lines lines = c.before;
  TrackedDestinations tracked;
  tracked.Reset(Join(lines));
  Edit(lines, tracked, c.first, c.removed, c.inserted);
  EXPECT_EQ(tracked.changed_lines(), c.changed);
  const auto all = tracked.AllChanged([&](size_t n) { return lines[n]; });
  // Must stop the test on a mismatch, since the loop below indexes `was` by the same counter.
  ASSERT_EQ(all.size(), c.was.size());
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].was, c.was[i]) << i;
  if (!all.empty()) EXPECT_EQ(DescribeChangedDestination(all.front(), nullptr), c.described);

  // Keeping them gives every changed line what it led to, and every other
  // line what it leads to after the edit.
  std::vector<std::string> expected = FreshDestinations(lines);
  for (const ChangedDestination& d : all) expected[d.line] = d.was;
  Lines kept = lines;
  // Reads from `lines` while the results go into `kept`, so no replacement sees another one.
  for (const auto& [n, text] : KeepChangedDestinations(tracked, [&](size_t k) { return lines[k]; })) {
    kept[n] = text;
  }
  EXPECT_EQ(FreshDestinations(kept), expected);
  for (size_t n = 0; n < lines.size(); ++n) {
    if (n < c.first || n >= c.first + c.inserted.size()) continue;
    EXPECT_EQ(kept[n], lines[n]) << "the edited line keeps its edit";
  }
}

const EditCase kEditCases[] = {
    {"AFileFieldChangedAboveStripsTheLinesBelow",
     {"I Intro■1", "II Styles■-#p0062.djvu", "\tA", "\tB", "\tC", "III End■-■70"},
     1, 1, {"II Styles■-■62"},
     {2, 3, 4}, {"#p0062.djvu", "#p0062.djvu", "#p0062.djvu"},
     "was #p0062.djvu, now no destination (an edit above changed what this line takes over)"},
    {"ACutBlockTakesItsOperatorWithIt",
     {"Intro■1", "Ch1■10+2", "\tS■11", "\tS■12", "Ch2■33", "Ch3■40"},
     1, 3, {},
     {1, 2}, {"#35", "#42"},
     "was #35, now #33 (an edit above changed what this line takes over)"},
    {"AnEditOfItsOwnLineMarksNothing",
     {"Intro■1", "Ch1■10+2", "\tS■11", "Ch2■33"},
     2, 1, {"\tS■14"},
     {}, {}, ""},
    {"AnOperatorChangedAboveMovesTheLinesThatCountOnIt",
     {"Ch1■10+2", "\tS■11", "\tS■12", "Ch2■-x.djvu■3", "\tT■4"},
     0, 1, {"Ch1■10+3"},
     {1, 2, 3, 4}, {"#13", "#14", "x.djvu#5", "x.djvu#6"},
     "was #13, now #14 (an edit above changed what this line takes over)"},
    {"ALineThatBecomesMalformed",
     {"A■10-4", "B■5", "C■7"},
     0, 1, {"A■10-5"},
     {1, 2}, {"#1", "#3"},
     "was #1, now malformed: the page must be 1 or more (an edit above changed what this line takes over)"},
};

// The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(, TrackedEdits, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrackedDestinations, UndoingACutMarksNothingAgain) {
  Lines lines = {"Intro■1", "Ch1■10+2", "\tS■11", "\tS■12", "Ch2■33"};
  TrackedDestinations tracked;
  tracked.Reset(Join(lines));
  // Copied before the edit, which erases these lines from the vector.
  const Lines cut(lines.begin() + 1, lines.begin() + 4);
  Edit(lines, tracked, 1, 3, {});
  EXPECT_EQ(tracked.changed_lines(), std::vector<size_t>{1});
  Edit(lines, tracked, 1, 0, cut);
  EXPECT_TRUE(tracked.changed_lines().empty());
  // The lines put back pair with the ones they were at the reset, not with new ones.
  for (size_t n = 0; n < lines.size(); ++n) EXPECT_EQ(tracked.OriginOf(n), static_cast<int64_t>(n));
}

TEST(TrackedDestinations, ResetAtSaveTakesTheTextAsItIsMeant) {
  Lines lines = {"A■-x.djvu■1", "B", "C■2"};
  TrackedDestinations tracked;
  tracked.Reset(Join(lines));
  Edit(lines, tracked, 0, 1, {"A■1"});
  EXPECT_EQ(tracked.changed_lines(), (std::vector<size_t>{1, 2}));
  tracked.Reset(Join(lines));
  EXPECT_TRUE(tracked.changed_lines().empty());
}

TEST(TrackedDestinations, DuplicateLinesArePairedInOrder) {
  // Equal lines are told apart by where they stand, as a diff does.
  Lines lines = {"P■-a.djvu", "x", "x", "P■-b.djvu", "x", "x"};
  TrackedDestinations tracked;
  tracked.Reset(Join(lines));
  Edit(lines, tracked, 3, 1, {"P■-a.djvu"});
  EXPECT_EQ(tracked.changed_lines(), (std::vector<size_t>{4, 5}));
  // The first pair of x lines loses a.djvu, and the second still counts as having led to b.djvu,
  // though all four now have equal text.
  Edit(lines, tracked, 0, 1, {});
  EXPECT_EQ(tracked.changed_lines(), (std::vector<size_t>{0, 1, 3, 4}));
}

}  // namespace
}  // namespace quirandelle
