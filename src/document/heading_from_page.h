// Headings taken from the page pane: the line of print under a click, or
// the page's headings one after another, put in at the caret as bookmarks
// to their page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "contents/heading_search.h"
#include "document/open_document.h"

namespace quirandelle {

// A line of print taken from a page: its words spaced as the page prints
// them, the page, and where it stands there.
struct TakenLine {
  std::string text;
  size_t page = 0;
  HeadingPlace place;
};

class HeadingFromPage : private DocumentRoom {
 public:
  HeadingFromPage(EditorView& view, Questions& questions, WorkView& work, OpenDocument& document)
      : DocumentRoom(view, questions, work, document) {}
  // The line of print on page `page` at the point (`fx`, `fy`), as shares of
  // the page's width and height from its top left; none where the page has
  // no text there.
  std::optional<TakenLine> LineOfPrintAt(size_t page, double fx, double fy);
  // The lines of print of page `page` between two heights (shares from the
  // top, either order) as one title: a heading that wraps, the hyphen of a
  // word broken at a line's end taken out. From the text layer only.
  std::optional<TakenLine> LinesOfPrintBetween(size_t page, double from_fy, double to_fy);
  // `taken` put in at the caret as a bookmark to its page, as a sibling of
  // the line below, one undo step; false where it cannot go in.
  bool PutInTakenLine(const TakenLine& taken);
  // The lines of page `page` that read as headings, in order, for the key
  // that steps through them: from the text layer, told beside the pages
  // around it (their running heads); on a page without text, by OCR.
  std::vector<TakenLine> HeadingsOnPage(size_t page);

  // The line taken last, for the key that puts it in; none before a line is
  // taken, after a click that took none, and once it went in.
  const std::optional<TakenLine>& taken() const { return taken_; }
  // A click at `fx`, between heights `from_fy` and `to_fy` (one line where
  // they are equal): the line or lines of print there, taken.
  const std::optional<TakenLine>& TakeLinesAt(size_t page, double fx, double from_fy, double to_fy);
  // The next line of page `page` that reads as a heading after the one
  // taken last (the first, and round again after the last), taken; none
  // when no line of the page reads as one, and the taken line stays.
  std::optional<TakenLine> TakeNextHeading(size_t page);
  // The line taken put in, once; false where there is none or it cannot go in.
  bool PutInTaken();
  // The pages' headings read so far no longer hold.
  void PagesChanged() { page_headings_of_ = 0; }

 private:
  std::optional<TakenLine> taken_;
  std::vector<TakenLine> page_headings_;  // the headings of the page they were read from
  size_t page_headings_of_ = 0;
};

}  // namespace quirandelle
