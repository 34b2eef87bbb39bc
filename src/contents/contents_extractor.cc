#include "contents/contents_extractor.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "contents/contents_line.h"
#include "contents/unicode_text.h"
#include "contents/visual_lines.h"

namespace quirandelle {
namespace {

// Letters only, in lower case.
std::u32string HeadKey(const std::u32string& text) {
  std::u32string key;
  for (char32_t c : text) {
    if (IsLetter(c)) key += Lower(c);
  }
  return key;
}

// What a running head keeps from page to page: its words of letters, in
// lower case and in alphabetical order, so that a head whose parts change
// sides on odd and even pages ("CONTENTS  Manual 5.4" and "Manual 5.4
// CONTENTS") is one head; numbers, the page's own among them, left out.
std::u32string RunningHeadKey(const std::u32string& text) {
  std::vector<std::u32string> words;
  std::u32string word;
  auto end_word = [&] {
    // A roman numeral is the page's number, not a word of the head.
    if (!word.empty() && RomanLabelValue(EncodeUtf8(word)) == 0) words.push_back(word);
    word.clear();
  };
  for (char32_t c : text) {
    if (IsLetter(c)) word += Lower(c);
    else end_word();
  }
  end_word();
  std::sort(words.begin(), words.end());
  std::u32string key;
  for (const std::u32string& w : words) key += w + U' ';
  return key;
}

bool IsContentsHeading(const std::u32string& text) {
  static const std::set<std::u32string> kHeadings = {
      U"contents", U"tableofcontents", U"content", U"briefcontents", U"detailedcontents",
      U"inhalt", U"inhaltsverzeichnis", U"sommaire", U"tabledesmatières", U"matières", U"índice", U"indice",
      U"sommario", U"содержание", U"оглавление"};
  return kHeadings.count(HeadKey(text)) > 0;
}

bool IsHeadingText(const std::u32string& text) {
  const NumberingKind kind = ReadNumbering(text).kind;
  return kind == NumberingKind::kPart || kind == NumberingKind::kChapter;
}

// A line continues the one above it when it follows closely below, not
// further out to the left.
bool Continues(const ContentsLine& above, const ContentsLine& below) {
  const int height = std::max(above.height, below.height);
  return above.bottom - below.top <= height && below.left + height >= above.left;
}

std::u32string JoinWrapped(const std::u32string& a, const std::u32string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (a.back() == U'-' || a.back() == U'\u2010') return a + b;
  return a + U' ' + b;
}

// The title's numbering set off by a space where the text layer ran it into
// the words: "1.Introduction" -> "1. Introduction", "AppendixD" -> "Appendix D".
std::u32string SpacedNumbering(const std::u32string& title, const Numbering& n) {
  std::u32string out = title;
  if (n.kind == NumberingKind::kNone) return out;
  if (n.end < out.size() && out[n.end] != U' ' && out[n.end] != U':') {
    out.insert(out.begin() + n.end, U' ');
  }
  if (n.kind != NumberingKind::kSection) {
    size_t i = 0;
    while (i < out.size() && IsLetter(out[i]) && !(i > 0 && out[i] >= U'A' && out[i] <= U'Z')) {
      ++i;
    }
    if (i < out.size() && out[i] != U' ') out.insert(out.begin() + i, U' ');
  }
  return out;
}

struct Draft {
  std::u32string title;
  std::u32string label;
  int left = 0;
  int label_right = 0;
  int height = 0;
  size_t page = 0;
  bool label_lost = false;
};

// The leading section number of a title ("3.1.4 Clients" -> {3, 1, 4}) and
// where it ends; empty when the title does not start with one.
std::vector<int> SectionNumber(const std::u32string& title, size_t& end) {
  std::vector<int> parts;
  size_t i = 0;
  while (i < title.size() && IsDigit(title[i])) {
    int value = 0;
    size_t digits = 0;
    for (; i < title.size() && IsDigit(title[i]) && digits < 6; ++i, ++digits) value = value * 10 + (title[i] - U'0');
    parts.push_back(value);
    if (i + 1 < title.size() && title[i] == U'.' && IsDigit(title[i + 1])) ++i;
  }
  if (i < title.size() && title[i] == U'.') ++i;
  if (parts.empty() || i >= title.size() || title[i] != U' ') return {};
  end = i;
  return parts;
}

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

// OCR drops the small points of section numbers: "3.14" between "3.1.3" and
// "3.1.5", "41" under "4". A number that cannot follow the one before it,
// and can with one point put back, takes that point.
void RestoreDroppedPoints(std::vector<Draft>& drafts) {
  std::vector<int> before;
  for (Draft& d : drafts) {
    size_t end = 0;
    std::vector<int> number = SectionNumber(d.title, end);
    if (number.empty()) continue;
    if (!before.empty() && !Follows(before, number, 3)) {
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

std::vector<int> Depths(const std::vector<Draft>& drafts) {
  const size_t n = drafts.size();
  std::vector<int> depths(n, 0);
  if (n == 0) return depths;
  // Pages of a scanned book sit at different places on the scan: align them
  // by the right edge of their page numbers.
  std::map<size_t, std::vector<int>> rights_by_page;
  std::vector<int> all_rights;
  for (const Draft& d : drafts) {
    if (d.label_right > 0) {
      rights_by_page[d.page].push_back(d.label_right);
      all_rights.push_back(d.label_right);
    }
  }
  const int common_right = Median(all_rights);
  std::map<size_t, int> shift;
  for (auto& [page, rights] : rights_by_page) {
    if (rights.size() >= 3) shift[page] = Median(rights) - common_right;
  }
  std::vector<int> lefts, heights;
  for (const Draft& d : drafts) {
    lefts.push_back(d.left - shift[d.page]);
    heights.push_back(d.height);
  }
  const std::vector<int> ranks = IndentRanks(lefts, std::max(1, Median(heights) / 2));

  std::vector<Numbering> numbering;
  for (const Draft& d : drafts) numbering.push_back(ReadNumbering(d.title));
  // Parts numbered by roman numerals alone ("I Basics", "II Drawing"): a
  // run of such titles counting I, II, III, ... in order.
  std::vector<std::pair<size_t, size_t>> roman;  // entry, where its numeral ends
  for (size_t i = 0; i < n; ++i) {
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
  if (roman.size() >= 2) {
    for (const auto& [i, end] : roman) numbering[i] = {NumberingKind::kPart, 0, end};
  }
  size_t numbered = 0;
  bool parts = false;
  for (const Numbering& num : numbering) {
    if (num.kind != NumberingKind::kNone) ++numbered;
    if (num.kind == NumberingKind::kPart) parts = true;
  }
  if (3 * numbered < n) {
    // Under parts, each entry is one deeper than its indent says; the
    // index and the like at the end of the book stand beside the parts.
    const auto back_matter = [](const std::u32string& title) {
      static const std::set<std::u32string> kWords = {
          U"index", U"bibliography", U"references", U"glossary", U"bibliographie", U"glossaire",
          U"literatur", U"register", U"литература", U"указатель", U"предметныйуказатель", U"словарь"};
      return kWords.count(HeadKey(title)) > 0;
    };
    for (size_t i = 0; i < n; ++i) {
      const bool under = parts && numbering[i].kind != NumberingKind::kPart && !back_matter(drafts[i].title);
      depths[i] = ranks[i] + (under ? 1 : 0);
    }
  } else {
    // Numbering says the depth where there is some; the indent of numbered
    // lines tells the depth of the others at the same indent.
    auto numbered_depth = [&](const Numbering& num) {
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
      rank_depth[rank] = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                         })->first;
    }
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
      depths[i] = best;
    }
    const int lowest = *std::min_element(depths.begin(), depths.end());
    for (int& d : depths) d -= lowest;
  }
  // No entry deeper than one below the one before it.
  int previous = -1;
  for (int& d : depths) {
    d = std::clamp(d, 0, previous + 1);
    previous = d;
  }
  return depths;
}

}  // namespace

int ArabicLabelValue(const std::string& label) {
  if (label.empty() || label.size() > 6) return 0;
  int value = 0;
  for (char c : label) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

int RomanLabelValue(const std::string& label) {
  if (label.empty() || label.size() > 12) return 0;
  const bool upper = label[0] >= 'A' && label[0] <= 'Z';
  auto digit = [&](char c) {
    if (upper) c = static_cast<char>(c + 32);
    switch (c) {
      case 'i': return 1;
      case 'v': return 5;
      case 'x': return 10;
      case 'l': return 50;
      case 'c': return 100;
      case 'd': return 500;
      case 'm': return 1000;
      default: return 0;
    }
  };
  int value = 0;
  for (size_t i = 0; i < label.size(); ++i) {
    if ((label[i] >= 'A' && label[i] <= 'Z') != upper) return 0;
    const int d = digit(label[i]);
    if (d == 0) return 0;
    const int next = i + 1 < label.size() ? digit(label[i + 1]) : 0;
    value += d < next ? -d : d;
  }
  // Only the canonical spelling: "iiii" or "vx" are words or noise.
  static const char* const kOnes[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
  static const char* const kTens[] = {"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"};
  static const char* const kHundreds[] = {"",  "c",  "cc",  "ccc",  "cd",
                                          "d", "dc", "dcc", "dccc", "cm"};
  if (value <= 0 || value >= 4000) return 0;
  std::string canonical(static_cast<size_t>(value / 1000), 'm');
  canonical += kHundreds[value / 100 % 10];
  canonical += kTens[value / 10 % 10];
  canonical += kOnes[value % 10];
  std::string lower = label;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower == canonical ? value : 0;
}

std::vector<std::string> PrintedPageNumbers(const TextZone& page, bool alone) {
  const std::vector<VisualLine> lines = BuildLines(page);
  std::vector<std::string> numbers;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i != 0 && i + 1 != lines.size()) continue;
    if (alone && lines[i].words.size() != 1) continue;
    const std::vector<Word>& words = lines[i].words;
    // A line's first and last word; "12 / 86" at either end, as OCR reads
    // it in three words, as one.
    std::vector<std::string> ends{EncodeUtf8(words.front().text), EncodeUtf8(words.back().text)};
    const auto join = [&](size_t from, size_t count) {
      std::string joined;
      for (size_t k = from; k < from + count; ++k) joined += EncodeUtf8(words[k].text);
      if (joined.find('/') != std::string::npos && joined.front() != '/' && joined.back() != '/') {
        ends.push_back(joined);
      }
    };
    for (size_t count : {size_t{2}, size_t{3}}) {
      if (words.size() < count) continue;
      join(0, count);
      join(words.size() - count, count);
    }
    for (std::string text : ends) {
      // "12/86": page 12 of 86.
      if (const size_t slash = text.find('/'); slash != std::string::npos && slash > 0) {
        const int of = ArabicLabelValue(text.substr(slash + 1));
        const int page = ArabicLabelValue(text.substr(0, slash));
        if (of > 0 && page > 0 && page <= of) text.resize(slash);
      }
      if ((ArabicLabelValue(text) > 0 || RomanLabelValue(text) > 0) &&
          std::find(numbers.begin(), numbers.end(), text) == numbers.end()) {
        numbers.push_back(text);
      }
    }
  }
  return numbers;
}

std::vector<std::string> PageLines(const TextZone& page) {
  std::vector<std::string> out;
  for (const VisualLine& line : BuildLines(page)) out.push_back(EncodeUtf8(JoinedText(line)));
  return out;
}

ContentsSigns ReadContentsSigns(const TextZone& page) {
  ContentsSigns signs;
  const std::vector<VisualLine> lines = BuildLines(page);
  for (size_t i = 0; i < lines.size(); ++i) {
    const ContentsLine line = ReadLine(lines[i], page.right);
    if (line.leaders_only) continue;
    ++signs.lines;
    if (i < 3 && line.label.empty() && IsContentsHeading(line.title)) signs.heading = true;
    // An entry: a title and its page; the page's own number stands alone.
    if (!line.label.empty() && !line.title.empty()) signs.labels.push_back(EncodeUtf8(line.label));
  }
  return signs;
}

std::vector<BoxedLine> PageBoxedLines(const TextZone& page) {
  std::vector<BoxedLine> out;
  for (const VisualLine& line : BuildLines(page)) {
    out.push_back({EncodeUtf8(JoinedText(line)), line.left, line.bottom, line.right, line.top});
  }
  return out;
}

std::vector<ContentsEntry> ExtractContents(const std::vector<ContentsPage>& pages) {
  // The lines of every page first: running heads are the first or last lines
  // that come back on more than one page.
  std::vector<std::vector<ContentsLine>> page_lines;
  std::map<std::u32string, std::set<size_t>> head_pages;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<ContentsLine> lines;
    for (const VisualLine& visual : BuildLines(pages[p].text)) {
      lines.push_back(ReadLine(visual, pages[p].text.right));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i == 0 || i + 1 == lines.size()) {
        lines[i].first_or_last = true;
        const std::u32string key = RunningHeadKey(lines[i].title + U' ' + lines[i].label);
        if (!key.empty()) head_pages[key].insert(p);
      }
    }
    page_lines.push_back(std::move(lines));
  }

  std::vector<Draft> drafts;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<const ContentsLine*> pending;  // lines without a page, perhaps a title's start
    auto flush = [&] {
      // What is left is a heading when it reads like one, else noise.
      size_t i = 0;
      while (i < pending.size()) {
        Draft heading{pending[i]->title, {}, pending[i]->left, 0, pending[i]->height, pages[p].page};
        size_t j = i + 1;
        while (j < pending.size() && Continues(*pending[j - 1], *pending[j])) {
          heading.title = JoinWrapped(heading.title, pending[j]->title);
          ++j;
        }
        if (IsHeadingText(pending[i]->title)) drafts.push_back(std::move(heading));
        i = j;
      }
      pending.clear();
    };
    for (const ContentsLine& line : page_lines[p]) {
      if (line.leaders_only) continue;
      if (IsContentsHeading(line.title) && line.label.empty()) continue;
      // A running head, with the page's number or without.
      if (line.first_or_last && head_pages[RunningHeadKey(line.title + U' ' + line.label)].size() > 1) {
        continue;
      }
      if (line.label.empty() && !line.lost_label) {
        if (!pending.empty() && !Continues(*pending.back(), line)) flush();
        pending.push_back(&line);
        continue;
      }
      const bool joins = !pending.empty() && Continues(*pending.back(), line) &&
                         (line.title.empty() || ReadNumbering(line.title).kind == NumberingKind::kNone);
      if (line.title.empty() && !joins) {
        flush();
        continue;  // a page number by itself: the contents page's own
      }
      Draft draft{line.title,  line.label,    line.left,     line.label_right,
                  line.height, pages[p].page, line.lost_label};
      if (joins) {
        // Only the lines that run on into this one; any before them stand alone.
        size_t first = pending.size() - 1;
        while (first > 0 && Continues(*pending[first - 1], *pending[first])) --first;
        std::u32string title;
        for (size_t i = first; i < pending.size(); ++i) title = JoinWrapped(title, pending[i]->title);
        draft.title = JoinWrapped(title, line.title);
        draft.left = pending[first]->left;
        pending.resize(first);
      }
      flush();
      drafts.push_back(std::move(draft));
    }
    flush();
  }

  for (Draft& d : drafts) d.title = SpacedNumbering(d.title, ReadNumbering(d.title));
  RestoreDroppedPoints(drafts);
  const std::vector<int> depths = Depths(drafts);
  std::vector<ContentsEntry> entries;
  for (size_t i = 0; i < drafts.size(); ++i) {
    entries.push_back({EncodeUtf8(CollapsedSpaces(drafts[i].title)), EncodeUtf8(drafts[i].label),
                       depths[i], drafts[i].page, drafts[i].label_lost});
  }
  return entries;
}

}  // namespace quirandelle
