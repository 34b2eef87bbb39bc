// cpdf's bookmark text, as `cpdf -list-bookmarks -utf8` prints it and
// `cpdf -add-bookmarks FILE` reads it: the level from 0, the title in double
// quotes (\" a quote, \\ a backslash, \n a line break), the page, then
// optionally "open" and a destination, which are passed over:
//
//   0 "Part I" 1 open
//   1 "Chapter \"One\"" 3
#include "outline/translation.h"
#include "formats/format_text.h"

namespace quirandelle {

ReadEntries ReadCpdf(std::string_view text) {
  ReadEntries read;
  NumberedLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (TrimBlanks(line).empty()) continue;
    size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    const size_t level_at = pos;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') ++pos;
    const std::optional<int64_t> level = ParsePageNumber(line.substr(level_at, pos - level_at));
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    OutlineEntry entry;
    entry.line = lines.number();
    if (!level || pos >= line.size() || line[pos] != '"' || !ReadQuoted(line, pos, entry.title)) {
      read.problems.push_back({lines.number(), translate("quirandelle", "not a line of level, quoted title and page: passed over")});
      continue;
    }
    std::string_view rest = TrimBlanks(line.substr(pos));
    const std::string_view page_text = rest.substr(0, rest.find_first_of(" \t"));
    const std::optional<int64_t> page = ParsePageNumber(page_text);
    if (page) {
      entry.page = *page;
    } else {
      read.problems.push_back({lines.number(), translate("quirandelle", "the page is no number: the bookmark is read without one")});
    }
    entry.depth = static_cast<size_t>(*level);
    read.entries.push_back(std::move(entry));
  }
  return read;
}

void WriteCpdf(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems) {
  for (const OutlineEntry& entry : entries) {
    AppendNumber(static_cast<int64_t>(entry.depth), out);
    out.push_back(' ');
    AppendQuoted(entry.title, out);
    out.push_back(' ');
    AppendNumber(PdfPage(entry, problems, false), out);
    out.push_back('\n');
  }
}

}  // namespace quirandelle
