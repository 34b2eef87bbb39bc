// The outline checked against the document's pages: each bookmark's title
// looked for on its page and near it, and a line or a whole run pointed
// where its titles stand.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "contents/heading_search.h"
#include "document/open_document.h"
#include "document/outline_page_check.h"

namespace quirandelle {

class PageCheckCommands : private DocumentRoom {
 public:
  PageCheckCommands(EditorView& view, Questions& questions, WorkView& work, OpenDocument& document)
      : DocumentRoom(view, questions, work, document) {}
  // Each bookmark's title looked for on its page and near it; the findings
  // listed, one shown or fixed (its page field pointed where the title stands).
  void CheckAgainstPages();
  // Once the outline was checked against the pages: line `n` (from 0)
  // checked against its page, as the text reads now; none for a line that
  // leads to no page or before any check.
  std::optional<PageFinding> LineFinding(size_t n) const;
  // Another document, or the same one listed again: its headings are read
  // at the next check.
  void PagesListed() { headings_.reset(); }

 private:
  // The pages' headings, read at the first check and kept while the document is open.
  std::shared_ptr<const PageHeadings> headings_;
};

}  // namespace quirandelle
