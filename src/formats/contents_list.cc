// A contents list as people type it or copy it from a printed book: one entry
// per line, indented by spaces or TABs, the title, leaders (dots, ellipses,
// middle dots, spaces), then the page:
//
//   Preface ........................ 1
//   1 Basics ....................... 3
//       1.1 Naming ................. 5
//
// A line indented further than the one above is one level deeper; one
// indented as some line above is at that line's level.
//
// The page is the number the book prints, as in the notation's "■3": in a
// document whose pages carry the printed numbers, the page that prints it.
// A zero in front ("07") is page 7 counted from the first page, for a page
// that prints no number of its own. Front matter's roman numerals ("vii")
// name a page only through the document's page titles.
#include <array>

#include "outline/translation.h"
#include "formats/format_text.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

constexpr std::array<std::string_view, 4> kLeaderCharacters = {".", "\xE2\x80\xA6", "\xC2\xB7", "\xE2\x80\xA4"};

// The leader character that ends `text`, by its length in bytes; 0 for none.
size_t LeaderAtEnd(std::string_view text) {
  for (std::string_view leader : kLeaderCharacters) {
    if (text.ends_with(leader)) return leader.size();
  }
  if (!text.empty() && IsBlank(text.back())) return 1;
  return 0;
}

struct ListLine {
  std::string_view title;
  std::string_view page;  // digits, or a roman numeral when `roman`
  bool roman = false;
};

// The title and the page of one line's text (indentation taken off).
ListLine SplitListLine(std::string_view text) {
  ListLine split{text, {}};
  size_t word_at = text.size();
  while (word_at > 0 && !IsBlank(text[word_at - 1]) && text[word_at - 1] != '.' &&
         static_cast<unsigned char>(text[word_at - 1]) < 0x80) {
    --word_at;
  }
  const std::string_view word = text.substr(word_at);
  const bool digits = ParsePageNumber(word).has_value();
  const bool roman = !digits && IsRomanNumeral(word);
  if (!digits && !roman) return split;
  // The page stands apart from the title: behind leaders or blanks.
  std::string_view title = text.substr(0, word_at);
  size_t leaders = 0;
  size_t blanks = 0;
  while (size_t length = LeaderAtEnd(title)) {
    if (IsBlank(title.back())) {
      ++blanks;
    } else {
      ++leaders;
    }
    title.remove_suffix(length);
  }
  // A roman numeral needs real leaders, so that "Part II" stays a title.
  if (title.empty() || (blanks + leaders == 0) || (roman && leaders == 0 && blanks < 2)) return split;
  split.title = title;
  split.page = word;
  split.roman = roman;
  return split;
}

}  // namespace

ReadEntries ReadContentsList(std::string_view text) {
  ReadEntries read;
  NumberedLines lines(text);
  std::string_view line;
  std::vector<size_t> indents;  // the indentation of each level open above
  while (lines.Next(line)) {
    if (TrimBlanks(line).empty()) continue;
    size_t indent = 0;
    size_t pos = 0;
    for (; pos < line.size() && IsBlank(line[pos]); ++pos) indent += line[pos] == '\t' ? 8 - indent % 8 : 1;
    while (!indents.empty() && indent < indents.back()) indents.pop_back();
    if (indents.empty() || indent > indents.back()) indents.push_back(indent);
    const ListLine split = SplitListLine(TrimBlanks(line.substr(pos)));
    OutlineEntry entry;
    entry.line = lines.number();
    entry.depth = indents.size() - 1;
    entry.title.assign(split.title);
    if (split.roman) {
      entry.printed_page.assign(split.page);
    } else if (!split.page.empty()) {
      entry.page = *ParsePageNumber(split.page);
      if (entry.page > 0) entry.leading_zeros = split.page.find_first_not_of('0');
    }
    read.entries.push_back(std::move(entry));
  }
  return read;
}

void WriteContentsList(const std::vector<OutlineEntry>& entries, std::string& out,
                       std::vector<FormatProblem>& problems) {
  constexpr size_t kPageColumn = 60;  // leaders run up to here, at least three
  for (const OutlineEntry& entry : entries) {
    std::string title = TitleOnOneLine(entry, problems);
    if (title != TrimBlanks(title)) {
      problems.push_back({entry.line, translate("quirandelle", "blanks around the title would be read as indentation or leaders: left out")});
      title = TrimBlanks(title);
    }
    const size_t indent = entry.depth * 4;
    out.append(indent, ' ');
    out.append(title);
    const int64_t page = PdfPage(entry, problems, true);
    if (page > 0 || !entry.printed_page.empty()) {
      if (LeaderAtEnd(title) > 0) {
        problems.push_back({entry.line, translate("quirandelle", "the dots at the end of the title would be read as leaders")});
      }
      const size_t used = indent + Utf8Characters(title) + 2;
      out.push_back(' ');
      out.append(used + 3 < kPageColumn ? kPageColumn - used : 3, '.');
      out.push_back(' ');
      if (page > 0) {
        out.append(entry.leading_zeros, '0');
        AppendNumber(page, out);
      } else {
        out.append(entry.printed_page);
      }
    } else if (!SplitListLine(title).page.empty()) {
      problems.push_back({entry.line, translate("quirandelle", "without a page, the number at the end of the title would be read as its page")});
    }
    out.push_back('\n');
  }
}

}  // namespace quirandelle
