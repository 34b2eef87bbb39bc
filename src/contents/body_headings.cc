#include "contents/body_headings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "contents/contents_line.h"
#include "contents/heading_confirmation.h"
#include "contents/heading_levels.h"
#include "contents/heading_text.h"
#include "contents/page_labels.h"
#include "contents/title_text.h"
#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

// Type this much larger than the body's is a heading's; a page's body text
// never varies so much. Sizes are in hundredths of the body's.
constexpr int kLargerType = 115;
// A line with this much more space above it than body lines have is set
// apart from the text before it.
constexpr double kSetApart = 1.6;
// A running head or foot repeats on 3 pages at least.
constexpr size_t kRunningLeast = 3;
// Running heads alternate between left and right pages: the same one at most this many pages on.
constexpr size_t kRunningGap = 2;
// A page number a running head prints has this many digits at most.
constexpr size_t kPageNumberDigits = 4;
// The lines at each end of a page that may be its running head or foot.
constexpr size_t kEndLines = 2;
// A heading is short: at most this many words, and a numbered heading in
// body type ends well short of a full line.
constexpr size_t kMostWords = 16;
constexpr size_t kLongestHeading = 200;  // letters, over all its lines
constexpr double kShortOfColumn = 0.85;
// A page with this many lines, this share of which end in page numbers, is
// an index or a contents.
constexpr size_t kLeastListLines = 8;
constexpr double kListedShare = 0.4;
// Lines whose left edges are within this share of a full line's width
// start at one edge.
constexpr double kSameEdge = 0.02;
// A line this share of the usual full line's width is a full line itself.
constexpr double kFullColumn = 0.9;
// A section number of a heading: its first part at most this (not a year, not a quantity).
constexpr int kLargestChapterNumber = 60;
// A line of running text this many words long or more shows the width of
// the column.
constexpr size_t kFullLineWords = 6;
// A line in capitals is a heading with this many words and capitals at
// least: one word in capitals is as often code's keyword.
constexpr size_t kLeastCapitalWords = 2;
constexpr size_t kLeastCapitals = 4;
// A heading has this many letters at least, and a word of this many (fewer
// behind its number); a figure's labels do not.
constexpr size_t kLeastHeadingLetters = 2;
constexpr size_t kLeastWordLetters = 3;
constexpr size_t kLeastWordLettersBehindNumber = 2;
// More marks than letters: no heading has more than this many characters
// for each letter.
constexpr size_t kMostMarksPerLetter = 2;
// A line in large type that ends with a full stop is a heading only this
// short; longer, it is a sentence of a sample.
constexpr size_t kMostLargeSentenceWords = 6;

struct Line {
  size_t page = 0;
  int type_size = 0;
  const VisualLine* visual = nullptr;
  std::u32string text;
  size_t letters = 0;
  size_t words = 0;
  Numbering numbering;
  int gap_above = -1;  // from the line above on its page; -1 for the first
};

bool SameType(int a, int b) { return SameTypeSize(a, b); }

// The size most letters of the body are set in.
int BodyTypeSize(const std::vector<std::vector<Line>>& pages) {
  std::map<int, size_t> letters;
  for (const auto& page : pages) {
    for (const Line& line : page) letters[line.type_size] += line.letters;
  }
  int best = 0;
  size_t most = 0;
  for (const auto& [size, count] : letters) {
    const size_t near = count + (letters.contains(size - 1) ? letters.at(size - 1) : 0) +
                        (letters.contains(size + 1) ? letters.at(size + 1) : 0);
    if (near > most) most = near, best = size;
  }
  return best;
}

// The usual space between two lines of body text, and the usual width of a
// full line of it.
std::pair<int, int> BodyGapAndWidth(const std::vector<std::vector<Line>>& pages, int body) {
  std::vector<int> gaps, widths;
  for (const auto& page : pages) {
    for (size_t i = 0; i < page.size(); ++i) {
      if (!SameType(page[i].type_size, body)) continue;
      if (page[i].words >= kFullLineWords) widths.push_back(page[i].visual->width());
      if (i > 0 && SameType(page[i - 1].type_size, body) && page[i].gap_above >= 0) {
        gaps.push_back(page[i].gap_above);
      }
    }
  }
  return {Median(gaps), Median(widths)};
}

// The letters of the lines that repeat at the head or foot of many pages,
// page after page: running heads and feet, whatever page number stands
// beside them. "Chapter 3" opening its chapter repeats too, but far apart.
std::set<std::u32string> RunningKeys(const std::vector<std::vector<Line>>& pages) {
  std::vector<std::set<std::u32string>> ends(pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t i = 0; i < pages[p].size(); ++i) {
      if (i < kEndLines || i + kEndLines >= pages[p].size()) ends[p].insert(HeadKey(pages[p][i].text));
    }
  }
  std::map<std::u32string, size_t> seen;  // pages with the key that have it near them too
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const auto& key : ends[p]) {
      bool near = false;
      for (size_t q = p >= kRunningGap ? p - kRunningGap : 0; q <= std::min(pages.size() - 1, p + kRunningGap) && !near; ++q) {
        near = q != p && ends[q].contains(key);
      }
      if (near) ++seen[key];
    }
  }
  std::set<std::u32string> running;
  for (const auto& [key, count] : seen) {
    if (!key.empty() && count >= kRunningLeast) running.insert(key);
  }
  return running;
}

// The number a line starts or ends with, as a running head prints its
// page's: a word of digits alone.
std::vector<int> EndNumbers(const Line& line) {
  std::vector<int> numbers;
  const auto number = [](std::u32string_view word) {
    return word.size() > kPageNumberDigits ? 0 : ArabicLabelValue(EncodeUtf8(word));
  };
  const size_t first_space = line.text.find(U' '), last_space = line.text.rfind(U' ');
  if (first_space == std::u32string::npos) return numbers;
  for (int n : {number(std::u32string_view(line.text).substr(0, first_space)),
                number(std::u32string_view(line.text).substr(last_space + 1))}) {
    if (n > 0) numbers.push_back(n);
  }
  return numbers;
}

// The head and foot lines that print their page's number beside a running
// title that changes with the section ("1.4. BASICS 13", "14 CHAPTER 1"):
// a page a few pages on prints a number that many higher.
std::set<const Line*> NumberedRunningLines(const std::vector<std::vector<Line>>& pages) {
  std::set<const Line*> running;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t i = 0; i < pages[p].size(); ++i) {
      if (i >= kEndLines && i + kEndLines < pages[p].size()) continue;
      const Line& line = pages[p][i];
      for (const int n : EndNumbers(line)) {
        for (size_t q = p >= kRunningGap ? p - kRunningGap : 0; q <= std::min(pages.size() - 1, p + kRunningGap); ++q) {
          if (q == p || pages[q].empty()) continue;
          const int step = static_cast<int>(pages[q].front().page) - static_cast<int>(line.page);
          for (size_t j = 0; j < pages[q].size(); ++j) {
            if (j >= kEndLines && j + kEndLines < pages[q].size()) continue;
            const std::vector<int> others = EndNumbers(pages[q][j]);
            if (std::find(others.begin(), others.end(), n + step) != others.end()) running.insert(&line);
          }
        }
      }
    }
  }
  return running;
}

bool NumberedHeading(const Line& line) {
  const Numbering& n = line.numbering;
  if (n.kind == NumberingKind::kNone) return false;
  if (n.kind == NumberingKind::kSection && !n.parts.empty() && n.parts.front() > kLargestChapterNumber) return false;
  // The title after the number starts with a letter, or the number stands alone.
  size_t i = n.end;
  while (i < line.text.size() && (line.text[i] == U' ' || line.text[i] == U'.' || line.text[i] == U':')) ++i;
  if (i >= line.text.size()) return true;
  // A capital, or a name from the code ("glp_add_arc"), starts the title.
  const size_t word_end = std::min(line.text.find(U' ', i), line.text.size());
  const std::u32string first = line.text.substr(i, word_end - i);
  const bool name = first.find(U'_') != std::u32string::npos &&
                    std::all_of(first.begin(), first.end(), [](char32_t c) { return IsLetter(c) || IsDigit(c) || c == U'_'; });
  return IsLetter(line.text[i]) && (!IsLower(line.text[i]) || name);
}

// A line in capitals, of two words at least: a single one is as often a
// keyword of code or the end of a word broken at the line before.
bool AllCapitals(const Line& line) {
  if (line.words < kLeastCapitalWords) return false;
  size_t upper = 0;
  for (char32_t c : line.text) {
    if (IsLower(c)) return false;
    upper += IsUpper(c) ? 1 : 0;
  }
  return upper >= kLeastCapitals;
}

// Whether a line reads as a heading, and why: its type, its numbering, its capitals.
struct Judge {
  int body = 0, gap = 0, width = 0;
  std::set<std::u32string> running;
  std::set<const Line*> numbered_running;

  bool SetApart(const Line& line) const { return line.gap_above < 0 || line.gap_above >= kSetApart * gap; }
  bool Larger(const Line& line) const {
    return line.type_size >= kLargerType * body / 100;
  }
  // A section's number that goes on from the last one ("9.23" after "9.22")
  // makes a heading of a short line set apart, whatever its title starts
  // with: "9.23 table", "4.2 \\circle", "10.3 if".
  // At the left edge the last numbered heading stood at: code and lists are indented.
  bool ContinuesNumbering(const Line& line, const std::vector<int>& last, int last_left) const {
    if (std::abs(line.visual->left - last_left) > kSameEdge * width) return false;
    // In type no smaller than the body's: a head in smaller type is a minor
    // one, which outlines leave out.
    if (line.type_size < body) return false;
    // No figure in the title: a count in a program's output ("3 directories, 19 files").
    if (std::any_of(line.text.begin() + static_cast<ptrdiff_t>(line.numbering.end), line.text.end(), IsDigit)) return false;
    const Numbering& n = line.numbering;
    if (n.kind != NumberingKind::kSection || n.parts.empty() || n.end >= line.text.size()) return false;
    if (line.words > kMostWords || line.letters < kLeastHeadingLetters || !SetApart(line)) return false;
    if (line.visual->width() > kShortOfColumn * width || numbered_running.contains(&line)) return false;
    const char32_t last_mark = line.text.back();
    if (last_mark == U'.' || last_mark == U',' || last_mark == U';' || last_mark == U':') return false;
    if (IsCaption(line.text) || HoldsFormula(line.text)) return false;
    return FollowsInNumbering(last, n.parts);
  }
  bool IsHeading(const Line& line) const {
    if (line.letters < kLeastHeadingLetters || line.words > kMostWords) return false;
    // A heading starts with its number or its first word, not with code's marks.
    if (!IsLetter(line.text.front()) && !IsDigit(line.text.front())) return false;
    // Running heads are set in the body's type or smaller; a chapter's label
    // ("Chapter 3") opens every chapter, and is no running head.
    const bool label_alone = line.numbering.kind != NumberingKind::kNone && line.numbering.end >= line.text.size();
    if (!Larger(line) && (numbered_running.contains(&line) || (!label_alone && running.contains(HeadKey(line.text))))) {
      return false;
    }
    if (IsCaption(line.text) || HoldsFormula(line.text)) return false;
    const char32_t last = line.text.back();
    if (last == U',' || last == U';') return false;
    // Labels in a figure: no word of three letters (two after a number), or
    // more marks than letters.
    const std::u32string title = line.text.substr(std::min(line.numbering.end, line.text.size()));
    const bool numbered = line.numbering.kind != NumberingKind::kNone;
    if (!HasWord(line.text, numbered ? kLeastWordLettersBehindNumber : kLeastWordLetters) ||
        kMostMarksPerLetter * line.letters < NonSpaces(title)) {
      return false;
    }
    // A sentence that leads into a list ("The routine fails if:") is no heading.
    if (last == U':' && !Larger(line)) return false;
    const bool sentence = last == U'.' && line.numbering.end < line.text.size();
    // In large type, a number before a word in small letters is a sample's
    // ("11.5 points: she ..."), not a section's.
    if (Larger(line)) return !sentence || line.words <= kMostLargeSentenceWords;
    if (sentence || !SetApart(line) || line.visual->width() > kShortOfColumn * width) return false;
    return NumberedHeading(line) || AllCapitals(line);
  }
};

// Each page's column of running text: the edges of its full lines in the
// body's type, where it has such lines.
TextColumns PageColumns(const std::vector<std::vector<Line>>& pages, int body, int width) {
  TextColumns columns;
  columns.body_type = body;
  for (const auto& page : pages) {
    std::vector<int> lefts, rights;
    for (const Line& line : page) {
      if (SameType(line.type_size, body) && line.visual->width() >= kFullColumn * width) {
        lefts.push_back(line.visual->left);
        rights.push_back(line.visual->right);
      }
    }
    if (!lefts.empty()) columns.by_page[page.front().page] = Box{Median(lefts), 0, Median(rights), 0};
  }
  return columns;
}

// A line that ends in a page number after a leader or a comma, as the lines
// of a contents or an index do ("Surfaces ...... 31", "axes, 134").
bool EndsAsListedLine(const std::u32string& text) {
  size_t i = text.size();
  while (i > 0 && IsDigit(text[i - 1])) --i;
  if (i == text.size() || i == 0) return false;
  const char32_t before = text[i - 1];
  return before == U'.' || before == U',' || before == U' ' || before == U'\u2026';
}

// An index, a contents or a list of figures in the body: many of the page's
// lines end in page numbers. None of their lines is a heading.
bool IsListPage(const std::vector<Line>& page) {
  const auto listed = std::count_if(page.begin(), page.end(), [](const Line& l) { return EndsAsListedLine(l.text); });
  return page.size() >= kLeastListLines && static_cast<double>(listed) >= kListedShare * page.size();
}

}  // namespace

std::vector<BodyHeading> FindBodyHeadings(const std::vector<PageOfLines>& pages) {
  const InkHeights ink = BodyInkHeights(pages);
  std::vector<std::vector<Line>> lines(pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t i = 0; i < pages[p].lines.size(); ++i) {
      const VisualLine& visual = pages[p].lines[i];
      Line line;
      line.page = pages[p].page;
      line.visual = &visual;
      line.text = WithSectionNumberWhole(JoinedText(visual));
      while (!line.text.empty() && line.text.back() == U' ') line.text.pop_back();
      if (line.text.empty()) continue;
      line.letters = static_cast<size_t>(std::count_if(line.text.begin(), line.text.end(), IsLetter));
      line.words = 1 + static_cast<size_t>(std::count(line.text.begin(), line.text.end(), U' '));
      line.numbering = ReadNumbering(line.text);
      line.type_size = RelativeTypeSize(visual, ink);
      if (!lines[p].empty()) line.gap_above = lines[p].back().visual->bottom - visual.top;
      lines[p].push_back(std::move(line));
    }
  }
  Judge judge;
  judge.body = BodyTypeSize(lines);
  std::tie(judge.gap, judge.width) = BodyGapAndWidth(lines, judge.body);
  judge.running = RunningKeys(lines);
  judge.numbered_running = NumberedRunningLines(lines);
  std::vector<std::u32string> texts;
  for (const auto& page : lines) {
    for (const Line& line : page) texts.push_back(line.text);
  }
  const std::set<std::u32string> joined = JoinedWords(texts);
  for (auto& page : lines) {
    for (Line& line : page) {
      if (line.words > 1) line.text = WithUnderscores(line.text, joined);
    }
  }

  std::vector<BodyHeading> headings;
  std::vector<Numbering> numberings;
  std::vector<int> last_number;  // the parts of the last numbered heading, and its left edge
  int last_left = 0;
  for (const auto& page : lines) {
    // An index's or a contents' own heading, above its lines, is the
    // heading of its page; the lines are not.
    const bool list = IsListPage(page);
    for (size_t i = 0; i < page.size(); ++i) {
      const Line& line = page[i];
      if (list && (EndsAsListedLine(line.text) || !judge.Larger(line))) continue;
      if (!judge.IsHeading(line) && (last_number.empty() || !judge.ContinuesNumbering(line, last_number, last_left))) {
        continue;
      }
      if (line.numbering.kind == NumberingKind::kSection && !line.numbering.parts.empty()) {
        last_number = line.numbering.parts;
        last_left = line.visual->left;
      }
      BodyHeading heading;
      static_cast<Box&>(heading) = *line.visual;
      heading.page = line.page;
      heading.title = line.text;
      heading.type_size = line.type_size;
      // A heading that wraps, or a number that stands on a line of its own
      // ("Chapter 3" above "Lines and Curves"), goes on in the lines below.
      const bool number_alone = line.numbering.kind != NumberingKind::kNone && line.numbering.end >= line.text.size();
      while (i + 1 < page.size()) {
        const Line& next = page[i + 1];
        const bool close = next.gap_above >= 0 && next.gap_above <= line.visual->height();
        const bool joins = number_alone ? judge.IsHeading(next) && next.numbering.kind == NumberingKind::kNone
                                        : judge.Larger(line) && close && SameType(next.type_size, heading.type_size) &&
                                              next.numbering.kind == NumberingKind::kNone && judge.IsHeading(next);
        if (!joins || (!number_alone && heading.title.size() + next.text.size() > kLongestHeading)) break;
        if (number_alone) {
          heading.title += heading.title.back() != U'.' && heading.title.back() != U':' ? U". " : U" ";
          heading.title += next.text;
        } else {
          heading.title = JoinWrapped(heading.title, next.text);
        }
        heading.left = std::min(heading.left, next.visual->left);
        heading.right = std::max(heading.right, next.visual->right);
        heading.bottom = next.visual->bottom;
        ++i;
        if (number_alone) break;
      }
      headings.push_back(std::move(heading));
      numberings.push_back(line.numbering);
    }
  }
  DropMinorHeadings(headings, numberings);
  const std::vector<int> levels = Levels(headings, numberings);
  const int top = levels.empty() ? 0 : *std::min_element(levels.begin(), levels.end());
  int previous = -1;
  for (size_t i = 0; i < headings.size(); ++i) {
    headings[i].depth = std::min(levels[i] - top, previous + 1);
    previous = headings[i].depth;
  }
  ConfirmHeadings(headings, numberings, PageColumns(lines, judge.body, judge.width));
  return headings;
}

}  // namespace quirandelle
