#include "contents/contents_entries.h"

#include <algorithm>
#include <map>
#include <set>

#include "contents/letters.h"
#include "contents/numbering.h"
#include "contents/page_labels.h"
#include "contents/title_text.h"
#include "contents/unicode_text.h"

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

}  // namespace

bool IsContentsHeading(const std::u32string& text) {
  static const std::set<std::u32string> kHeadings = {
      U"contents", U"tableofcontents", U"content", U"briefcontents", U"detailedcontents",
      U"inhalt", U"inhaltsverzeichnis", U"sommaire", U"tabledesmatières", U"matières", U"índice", U"indice",
      U"sommario", U"содержание", U"оглавление"};
  return kHeadings.count(HeadKey(text)) > 0;
}

namespace {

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

}  // namespace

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

}  // namespace quirandelle
