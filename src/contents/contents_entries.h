// The entries of a printed table of contents before their depth: each
// page's lines taken apart (ReadLine), then joined where a title wraps, with
// running heads, the contents' own heading and lone page numbers left out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "contents/contents_line.h"
#include "contents/text_layer.h"

namespace quirandelle {

struct ContentsPage {
  size_t page = 0;  // the document page, from 1
  TextZone text;    // its page zone
};

// An entry of the contents as read from its line or lines, before its depth
// is known.
struct LineEntry {
  std::u32string title;
  std::u32string label;
  int left = 0;
  int label_right = 0;
  int type_size = 0;  // of its line
  size_t page = 0;
  bool label_lost = false;
};

// "Contents", "Table des matières", "Содержание": the heading of a contents.
bool IsContentsHeading(const std::u32string& text);
// A contents page's own heading stands among its first lines.
inline constexpr size_t kContentsHeadingLines = 3;

// The first two of the stages that read a contents (ExtractContents) after
// the lines a reader sees (BuildLines):
//   each page's contents lines, taken apart (ReadLine), its first and last
//   marked;
std::vector<std::vector<ContentsLine>> ContentsLinesOf(const std::vector<ContentsPage>& pages);
//   the entries they make, before their depth: running heads, the
//   contents' own heading and lone page numbers left out, wrapped titles
//   joined;
std::vector<LineEntry> LineEntriesOf(const std::vector<std::vector<ContentsLine>>& page_lines,
                                     const std::vector<ContentsPage>& pages);

}  // namespace quirandelle
