// View › Page Numbers: the book's own numbers found, mended by the user and
// stored as the pages' titles with the outline.
#pragma once

#include <functional>

#include "bridge/djvused.h"
#include "destinations/page_map.h"
#include "document/open_document.h"

namespace quirandelle {

// Save, with `titles` set on the pages in the same store; `after` is the
// pages as they leave them. True when stored.
using SaveWithTitles = std::function<bool(const PageTitles& titles, const PageMap& after)>;

class PageNumberCommands : private DocumentRoom {
 public:
  PageNumberCommands(EditorView& view, Questions& questions, WorkView& work, OpenDocument& document,
                     SaveWithTitles save)
      : DocumentRoom(view, questions, work, document), save_(std::move(save)) {}
  // The book's own page numbers found on its pages, shown for the user to
  // mend, and stored as the pages' titles together with the text (Save),
  // its bookmarks first rewritten where the titles would send them to
  // other pages, as one undo step.
  void PageNumbers();

 private:
  SaveWithTitles save_;
};

}  // namespace quirandelle
