// PDFtk's bookmark records, as `pdftk FILE dump_data_utf8` prints them and
// `pdftk FILE update_info_utf8 INFO output OUT` reads them; every other
// record of the dump (Info, PageMedia, ...) is passed over:
//
//   BookmarkBegin
//   BookmarkTitle: 1.2 Naming
//   BookmarkLevel: 2
//   BookmarkPageNumber: 5
//
// Levels start at 1; page 0 is a bookmark that leads nowhere. The UTF-8
// forms take a title as it stands. `dump_data` without _utf8 writes ASCII
// with XML entities (&#1043;, &amp;): an all-ASCII input that has numeric
// ones is taken as that, and its entities are decoded.
#include "outline/translation.h"
#include "formats/format_text.h"

namespace quirandelle {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The value of "Key: value" when the line is that key's.
bool ValueOf(std::string_view line, std::string_view key, std::string_view& value) {
  if (!line.starts_with(key) || line.size() == key.size() || line[key.size()] != ':') return false;
  value = line.substr(key.size() + 1);
  if (value.starts_with(' ')) value.remove_prefix(1);
  return true;
}

}  // namespace

ReadEntries ReadPdftk(std::string_view text) {
  ReadEntries read;
  const bool entities = IsAscii(text) && text.find("&#") != std::string_view::npos;
  NumberedLines lines(text);
  std::string_view line;
  bool level_seen = true;
  auto end_record = [&] {
    if (!read.entries.empty() && !level_seen) {
      read.problems.push_back({read.entries.back().line, translate("quirandelle", "the bookmark has no BookmarkLevel: taken as level 1")});
    }
  };
  while (lines.Next(line)) {
    std::string_view value;
    if (line == "BookmarkBegin") {
      end_record();
      read.entries.emplace_back();
      read.entries.back().line = lines.number();
      level_seen = false;
      continue;
    }
    if (read.entries.empty()) continue;
    OutlineEntry& entry = read.entries.back();
    if (ValueOf(line, "BookmarkTitle", value)) {
      entry.title = entities ? DecodeEntities(value) : std::string(value);
    } else if (ValueOf(line, "BookmarkLevel", value)) {
      const std::optional<int64_t> level = ParsePageNumber(TrimBlanks(value));
      if (level && *level >= 1) {
        entry.depth = static_cast<size_t>(*level - 1);
        level_seen = true;
      } else {
        read.problems.push_back({lines.number(), translate("quirandelle", "the level is no number from 1 up: taken as level 1")});
        level_seen = true;
      }
    } else if (ValueOf(line, "BookmarkPageNumber", value)) {
      const std::optional<int64_t> page = ParsePageNumber(TrimBlanks(value));
      if (page) {
        entry.page = *page;
      } else {
        read.problems.push_back({lines.number(), translate("quirandelle", "the page is no number: the bookmark is read without one")});
      }
    }
  }
  end_record();
  return read;
}

void WritePdftk(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems) {
  for (const OutlineEntry& entry : entries) {
    out.append("BookmarkBegin\nBookmarkTitle: ");
    const std::string title = TitleOnOneLine(entry, problems);
    if (title.find("&#") != std::string::npos) {
      problems.push_back({entry.line, translate("quirandelle", "the title holds \"&#\", which an ASCII dump of PDFtk's "
                                                               "reads as a character: it may not read back as it is")});
    }
    out.append(title);
    out.append("\nBookmarkLevel: ");
    AppendNumber(static_cast<int64_t>(entry.depth) + 1, out);
    out.append("\nBookmarkPageNumber: ");
    AppendNumber(PdfPage(entry, problems, true), out);
    out.push_back('\n');
  }
}

}  // namespace quirandelle
