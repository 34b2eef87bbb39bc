// Outlines drafted from the document's pages: the printed contents, and the
// headings of the book's body. Each is put in at the caret; nothing is
// stored until Save.
#pragma once

#include <string>

#include "document/contents_from_pages.h"
#include "document/open_document.h"

namespace quirandelle {

class DraftingFromPages : private DocumentRoom {
 public:
  DraftingFromPages(EditorView& view, Questions& questions, WorkView& work, OpenDocument& document)
      : DocumentRoom(view, questions, work, document) {}
  // Reads the printed contents on the pages the user names into outline text
  // at the caret; nothing is stored until Save.
  void ContentsFromPages();
  // Outline › Headings from Pages: every page read for the headings of the
  // book's body (by OCR where a page has no text), and the outline they
  // make put in at the caret, for a book without a usable contents.
  void HeadingsFromPages();

 private:
  Questions::ContentsAnswer contents_answer_;  // the last, offered again
  std::string contents_answer_document_;       // the document it was for
  ContentsPagesRead contents_scanned_;         // a scan's pages OCR read to find its contents
};

}  // namespace quirandelle
