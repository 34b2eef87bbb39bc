// pdf.tocgen's table of contents (what pdftocgen writes and pdftocio reads):
// the title in double quotes (\" a quote, \\ a backslash), the page, and
// optionally the height on the page, which is passed over; four spaces in
// front for each level below the top:
//
//   "1 Basics" 3
//       "1.1 Naming" 5 432.0
#include "outline/translation.h"
#include "formats/format_text.h"

namespace quirandelle {

ReadEntries ReadTocgen(std::string_view text) {
  ReadEntries read;
  NumberedLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (TrimBlanks(line).empty()) continue;
    size_t columns = 0;
    size_t pos = 0;
    for (; pos < line.size() && IsBlank(line[pos]); ++pos) columns += line[pos] == '\t' ? 4 : 1;
    OutlineEntry entry;
    entry.line = lines.number();
    if (line[pos] != '"' || !ReadQuoted(line, pos, entry.title)) {
      read.problems.push_back({lines.number(), translate("quirandelle", "not a line of quoted title and page: passed over")});
      continue;
    }
    if (columns % 4 != 0) {
      read.problems.push_back({lines.number(), translate("quirandelle", "the indentation is not a multiple of four spaces: taken as the level above")});
    }
    entry.depth = columns / 4;
    const std::string_view rest = TrimBlanks(line.substr(pos));
    const std::optional<int64_t> page = ParsePageNumber(rest.substr(0, rest.find_first_of(" \t")));
    if (page) {
      entry.page = *page;
    } else {
      read.problems.push_back({lines.number(), translate("quirandelle", "the page is no number: the bookmark is read without one")});
    }
    read.entries.push_back(std::move(entry));
  }
  return read;
}

void WriteTocgen(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems) {
  for (const OutlineEntry& entry : entries) {
    out.append(entry.depth * 4, ' ');
    // pdftocio reads a title on one line, without escapes for line breaks.
    AppendQuoted(TitleOnOneLine(entry, problems), out);
    out.push_back(' ');
    AppendNumber(PdfPage(entry, problems, false), out);
    out.push_back('\n');
  }
}

}  // namespace quirandelle
