#include "contents/contents_extractor.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "contents/contents_depth.h"
#include "contents/contents_line.h"
#include "contents/title_text.h"
#include "contents/unicode_text.h"
#include "contents/visual_lines.h"

namespace quirandelle {
namespace {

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
  const int height = std::max(above.type_size, below.type_size);
  return above.bottom - below.top <= height && below.left + height >= above.left;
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
  const std::vector<VisualLine> lines = BuildLinesByColumn(page);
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
    out.push_back({{line}, EncodeUtf8(JoinedText(line))});
  }
  return out;
}

std::vector<std::vector<ContentsLine>> ContentsLinesOf(const std::vector<ContentsPage>& pages) {
  std::vector<std::vector<ContentsLine>> page_lines;
  for (const ContentsPage& page : pages) {
    std::vector<ContentsLine> lines;
    std::vector<int> indent_from;
    const std::vector<VisualLine> visual = BuildLinesByColumn(page.text, &indent_from);
    for (size_t i = 0; i < visual.size(); ++i) {
      lines.push_back(ReadLine(visual[i], page.text.right));
      // A second column's lines are indented from its own edge, as the first's are.
      lines.back().left -= indent_from[i] - indent_from.front();
    }
    if (!lines.empty()) lines.front().first_or_last = lines.back().first_or_last = true;
    page_lines.push_back(std::move(lines));
  }
  return page_lines;
}

std::vector<LineEntry> LineEntriesOf(const std::vector<std::vector<ContentsLine>>& page_lines,
                                     const std::vector<ContentsPage>& pages) {
  // Running heads are the first or last lines that come back on more than
  // one page.
  std::map<std::u32string, std::set<size_t>> head_pages;
  for (size_t p = 0; p < page_lines.size(); ++p) {
    for (const ContentsLine& line : page_lines[p]) {
      if (!line.first_or_last) continue;
      const std::u32string key = RunningHeadKey(line.title + U' ' + line.label);
      if (!key.empty()) head_pages[key].insert(p);
    }
  }
  std::vector<LineEntry> drafts;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<const ContentsLine*> pending;  // lines without a page, perhaps a title's start
    auto flush = [&] {
      // What is left is a heading when it reads like one, else noise.
      size_t i = 0;
      while (i < pending.size()) {
        LineEntry heading{pending[i]->title, {}, pending[i]->left, 0, pending[i]->type_size, pages[p].page};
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
      LineEntry draft{line.title,     line.label,    line.left,     line.label_right,
                      line.type_size, pages[p].page, line.lost_label};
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
  return drafts;
}

std::vector<ContentsEntry> EntriesWithDepths(std::vector<LineEntry> drafts) {
  for (LineEntry& d : drafts) d.title = SpacedNumbering(d.title, ReadNumbering(d.title));
  RestoreDroppedPoints(drafts);
  const std::vector<int> depths = Depths(drafts);
  std::vector<ContentsEntry> entries;
  for (size_t i = 0; i < drafts.size(); ++i) {
    entries.push_back({EncodeUtf8(CollapsedSpaces(drafts[i].title)), EncodeUtf8(drafts[i].label), depths[i],
                       drafts[i].page, drafts[i].label_lost});
  }
  return entries;
}

std::vector<ContentsEntry> ExtractContents(const std::vector<ContentsPage>& pages) {
  return EntriesWithDepths(LineEntriesOf(ContentsLinesOf(pages), pages));
}

}  // namespace quirandelle
