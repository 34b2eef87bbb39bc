// The outline files of fntsample's pdfoutline (and pdf-extract-outline,
// Emacs toc-mode): one bookmark per line, level, page and title separated by
// one space; a line starting with # is a comment, empty lines are passed
// over. Levels count from the first line's:
//
//   0 1 Document title
//   1 3 Chapter 1
//   2 3 1.1 Basics
//
// Pages start at 1.
#include "outline/translation.h"
#include "formats/format_text.h"

namespace quirandelle {
namespace {

// "<digits> " at `pos`: the number, with `pos` behind the space.
std::optional<int64_t> ReadField(std::string_view line, size_t& pos) {
  const size_t space = line.find(' ', pos);
  if (space == std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> value = ParsePageNumber(line.substr(pos, space - pos));
  if (value) pos = space + 1;
  return value;
}

}  // namespace

ReadEntries ReadPdfoutline(std::string_view text) {
  ReadEntries read;
  NumberedLines lines(text);
  std::string_view line;
  std::optional<int64_t> first_level;
  while (lines.Next(line)) {
    if (line.empty() || line.starts_with('#')) continue;
    size_t pos = 0;
    const std::optional<int64_t> level = ReadField(line, pos);
    const std::optional<int64_t> page = level ? ReadField(line, pos) : std::nullopt;
    if (!page) {
      read.problems.push_back({lines.number(), translate("quirandelle", "not a line of level, page and title: passed over")});
      continue;
    }
    if (!first_level) first_level = level;
    OutlineEntry entry;
    entry.line = lines.number();
    entry.page = *page;
    entry.title.assign(line.substr(pos));
    if (*level < *first_level) {
      read.problems.push_back({lines.number(), translate("quirandelle", "the level is below the first line's: taken as the first line's")});
    } else {
      entry.depth = static_cast<size_t>(*level - *first_level);
    }
    read.entries.push_back(std::move(entry));
  }
  return read;
}

void WritePdfoutline(const std::vector<OutlineEntry>& entries, std::string& out,
                     std::vector<FormatProblem>& problems) {
  for (const OutlineEntry& entry : entries) {
    AppendNumber(static_cast<int64_t>(entry.depth), out);
    out.push_back(' ');
    AppendNumber(PdfPage(entry, problems, false), out);
    out.push_back(' ');
    out.append(TitleOnOneLine(entry, problems));
    out.push_back('\n');
  }
}

}  // namespace quirandelle
