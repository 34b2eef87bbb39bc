// The problems and the changed lines the model keeps up to date edit by edit
// are those found from scratch, over random outlines and random edits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "destinations/page_map.h"
#include "destinations/tracked_destinations.h"
#include "document/open_outline.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

using Lines = std::vector<std::string>;

std::string Join(const Lines& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

// Lines that carry, set, strip or break what the lines below lead to, or
// lead to no page of the five.
const char* const kVocabulary[] = {
    "A■1",         "B■2",          "\tC■3",        "\tD",          "\t\tE■4",      "F■10+2",     "\tG■-1",
    "H■-#p4.djvu", "\tI",          "J■-x.djvu■2",  "\tK■5",        "L■-■3",        "M■x",        "",
    "\t\t\tN",     "O■p7",         "P■-#7",        "Q■60",         "\tR■1*2",      "S■-■1+0",    "\t",
};

std::string Pick(std::mt19937& random) {
  return kVocabulary[random() % (sizeof(kVocabulary) / sizeof(kVocabulary[0]))];
}

// Five pages: p1.djvu … p5.djvu, titled i, 6, 7, 8, 9.
PageMap FivePages() {
  return *ParsePageList(
      "5\n"
      "   1 P  64  p1.djvu T=i\n"
      "   2 P  64  p2.djvu T=6\n"
      "   3 P  64  p3.djvu T=7\n"
      "   4 P  64  p4.djvu T=8\n"
      "   5 P  64  p5.djvu T=9\n");
}

// `at` moved back to the start of the character it falls in.
size_t CharacterStart(const std::string& line, size_t at) {
  while (at > 0 && at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;
  return at;
}

struct Edit {
  size_t first = 0, removed = 0;
  Lines inserted;
};

// One edit as the editor reports it: the lines it replaced and their new texts.
Edit RandomEdit(const Lines& lines, const Lines& opened, std::mt19937& random) {
  const size_t count = lines.size();
  const size_t at = random() % count;
  Edit edit{at, 1, {lines[at]}};
  switch (random() % 7) {
    case 0: {  // a key typed
      std::string& line = edit.inserted[0];
      const char* keys[] = {"a", "■", "\t", "-", "+", "#", "1", "2"};
      line.insert(CharacterStart(line, random() % (line.size() + 1)), keys[random() % 8]);
      break;
    }
    case 1: {  // a selection across lines deleted
      const size_t last = std::min(count - 1, at + random() % 4);
      edit.removed = last - at + 1;
      const std::string& end = lines[last];
      edit.inserted = {lines[at].substr(0, CharacterStart(lines[at], lines[at].size() / 2)) +
                       end.substr(CharacterStart(end, end.size() / 2))};
      break;
    }
    case 2: {  // lines pasted in front of a line
      edit.inserted.clear();
      for (size_t k = random() % 4; k > 0; --k) edit.inserted.push_back(Pick(random));
      edit.inserted.push_back(lines[at]);
      break;
    }
    case 3: {  // lines indented or outdented
      const size_t last = std::min(count - 1, at + random() % 5);
      edit.removed = last - at + 1;
      edit.inserted.assign(lines.begin() + static_cast<ptrdiff_t>(at), lines.begin() + static_cast<ptrdiff_t>(last + 1));
      const bool indent = random() % 2 == 0;
      for (std::string& line : edit.inserted) {
        if (indent) {
          line.insert(0, "\t");
        } else if (!line.empty() && line[0] == '\t') {
          line.erase(0, 1);
        }
      }
      break;
    }
    case 4: {  // a file part set, changed or taken away
      const char* parts[] = {"T■-#p2.djvu", "T■-y.djvu", "T■-#p5.djvu■1", "T■3"};
      edit.inserted = {parts[random() % 4]};
      break;
    }
    case 5: {  // a line as it was opened, as an undo gives it back
      if (at < opened.size()) edit.inserted = {opened[at]};
      break;
    }
    default: {  // lines removed whole
      edit.removed = std::min(count - at, 1 + random() % 3);
      edit.inserted.clear();
      if (edit.removed == count) edit.inserted = {""};
      break;
    }
  }
  return edit;
}

TEST(ProblemsProperty, KeptProblemsAndPairingAreThoseFoundFromScratch) {
  const PageMap pages = FivePages();
  size_t edits = 0, changed_seen = 0, problems_seen = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 random(seed);
    Lines lines;
    for (size_t k = 2 + random() % 30; k > 0; --k) lines.push_back(Pick(random));
    const Lines opened = lines;
    PlainTextLines text(Utf8ToUtf16(Join(lines)));
    OpenOutline model;
    model.SetPages(&pages);
    model.Reset(text);
    for (int step = 0; step < 40; ++step) {
      const Edit edit = RandomEdit(lines, opened, random);
      const size_t before = lines.size();
      lines.erase(lines.begin() + static_cast<ptrdiff_t>(edit.first),
                  lines.begin() + static_cast<ptrdiff_t>(edit.first + edit.removed));
      lines.insert(lines.begin() + static_cast<ptrdiff_t>(edit.first), edit.inserted.begin(), edit.inserted.end());
      if (step == 39 && seed % 3 == 0) {
        // Everything given back, as undoing every edit does.
        model.Follow(0, before, opened.size(), PlainTextLines(Utf8ToUtf16(Join(opened))));
        lines = opened;
      } else {
        text = PlainTextLines(Utf8ToUtf16(Join(lines)));
        model.Follow(edit.first, edit.removed, edit.inserted.size(), text);
      }
      text = PlainTextLines(Utf8ToUtf16(Join(lines)));
      ++edits;
      const std::string where = "seed " + std::to_string(seed) + ", edit " + std::to_string(step) + ": " + Join(lines);
      ASSERT_EQ(model.Problems(), model.ScanProblems()) << where;
      // The pairing from scratch: the text as opened, then every line replaced at once.
      TrackedDestinations fresh;
      fresh.SetPrintedPages(model.tracked().index().printed_pages());
      fresh.Reset(Join(opened));
      ASSERT_TRUE(fresh.Update(0, opened.size(), lines.size(), [&](size_t n) { return lines[n]; }));
      const TrackedDestinations& kept = model.tracked();
      ASSERT_EQ(kept.changed_lines(), fresh.changed_lines()) << where;
      ASSERT_EQ(kept.line_count(), lines.size()) << where;
      for (size_t n = 0; n < lines.size(); ++n) {
        ASSERT_EQ(kept.OriginOf(n), fresh.OriginOf(n)) << where << " line " << n;
        ASSERT_EQ(kept.TargetDestination(kept.TargetOf(n)), fresh.TargetDestination(fresh.TargetOf(n))) << where;
      }
      changed_seen += kept.changed_lines().size();
      problems_seen += model.Problems().size();
    }
  }
  // The edits did what they are meant to: lines were sent elsewhere and marked.
  EXPECT_GT(changed_seen, edits);
  EXPECT_GT(problems_seen, edits);
}

// Where the texts differ in more lines than the fewest changes are looked
// for over, lines are paired greedily; that pairing too is kept edit by
// edit as it is found from scratch.
TEST(ProblemsProperty, GreedyPairingKeptIsThatFoundFromScratch) {
  size_t edits = 0, paired = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 random(seed);
    Lines lines;
    for (size_t k = 2 + random() % 30; k > 0; --k) lines.push_back(Pick(random));
    const Lines opened = lines;
    const size_t most = random() % 4;
    TrackedDestinations kept(most);
    kept.Reset(Join(lines));
    for (int step = 0; step < 40; ++step) {
      const Edit edit = RandomEdit(lines, opened, random);
      lines.erase(lines.begin() + static_cast<ptrdiff_t>(edit.first),
                  lines.begin() + static_cast<ptrdiff_t>(edit.first + edit.removed));
      lines.insert(lines.begin() + static_cast<ptrdiff_t>(edit.first), edit.inserted.begin(), edit.inserted.end());
      ASSERT_TRUE(kept.Update(edit.first, edit.removed, edit.inserted.size(), [&](size_t n) { return lines[n]; }));
      TrackedDestinations fresh(most);
      fresh.Reset(Join(opened));
      ASSERT_TRUE(fresh.Update(0, opened.size(), lines.size(), [&](size_t n) { return lines[n]; }));
      const std::string where = "seed " + std::to_string(seed) + ", edit " + std::to_string(step);
      ASSERT_EQ(kept.changed_lines(), fresh.changed_lines()) << where;
      for (size_t n = 0; n < lines.size(); ++n) {
        ASSERT_EQ(kept.OriginOf(n), fresh.OriginOf(n)) << where << " line " << n;
        paired += kept.OriginOf(n) >= 0;
      }
      ++edits;
    }
  }
  EXPECT_GT(paired, edits);
}

}  // namespace
}  // namespace quirandelle
