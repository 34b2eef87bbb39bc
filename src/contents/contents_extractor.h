// The entries of a printed table of contents, read from the hidden text of
// its pages by the boxes of the words, not by the zones the text layer groups
// them in: a title and its page number are often separate lines of the text
// layer on one baseline, words are split inside titles or run together with
// the dot leaders and the number, and running heads sit on the same pages.
//
//   (line 380 2676 1872 2718
//    (word 380 2676 404 2715 "1")
//    (word 477 2676 1816 2718 "Introduction.........")
//    (word 1848 2676 1872 2715 "1"))
//
// gives the entry "1 Introduction", printed page "1", depth 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "contents/contents_depth.h"
#include "contents/contents_entries.h"
#include "contents/contents_line.h"
#include "contents/page_labels.h"
#include "contents/text_layer.h"

namespace quirandelle {

struct ContentsEntry {
  std::string title;   // UTF-8, with its numbering ("2.1 Naming")
  std::string label;   // the printed page ("57", "iv"); empty for a heading without one
  int depth = 0;       // 0 for the top level; never more than one below the entry before
  size_t read_from = 0;  // the document page whose text held it
  // Dot leaders that lead to no number: the text layer (OCR, mostly) lost the
  // printed page, which its heading in the body may still tell.
  bool label_lost = false;
  // The document page, where it was found otherwise than by the label; 0 for none.
  size_t found_page = 0;
  // Its page has text and its title is no heading there: a page to look at.
  bool unconfirmed = false;
  // Its title stands as a heading on the page it leads to or, where that
  // page has no text to look in, its number is in order with its neighbours'.
  bool confirmed = false;
};

// What tells a contents page: its lines, the page labels that end them as
// entries, in reading order, and whether a contents heading stands near its top.
struct ContentsSigns {
  size_t lines = 0;
  std::vector<std::string> labels;
  bool heading = false;
};
ContentsSigns ReadContentsSigns(const TextZone& page);

// The entries in reading order, pages in the order given, in three stages
// after the lines a reader sees (BuildLines): each page's contents lines
// (ContentsLinesOf), the entries they make (LineEntriesOf), and their depths,
// from indents and numbering.
std::vector<ContentsEntry> EntriesWithDepths(std::vector<LineEntry> drafts);
std::vector<ContentsEntry> ExtractContents(const std::vector<ContentsPage>& pages);

// The numbers printed as the first or last word of a page's first or last
// line: where books print their page numbers ("57", "iv"). With `alone`, only
// numbers that are a line by themselves, as on a contents page, whose first
// and last lines are entries.
std::vector<std::string> PrintedPageNumbers(const TextZone& page, bool alone = false);

// The page's lines of text, top to bottom, words put together by their gaps.
std::vector<std::string> PageLines(const TextZone& page);

// The same, each with the box it stands in (page pixels, y upwards).
struct BoxedLine : Box {
  std::string text;
};
std::vector<BoxedLine> PageBoxedLines(const TextZone& page);


}  // namespace quirandelle
