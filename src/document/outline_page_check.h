// The outline checked against the pages of its document: the pages' text is
// printed by djvused once, and each bookmark's title is looked for on the
// page it leads to and the pages near it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bridge/djvused.h"
#include "contents/page_check.h"
#include "destinations/page_map.h"

namespace quirandelle {

// The headings of every page, read once and kept while the document is open.
struct DocumentHeadings {
  DjvusedOutcome outcome;  // not ok: the pages' text could not be read
  std::shared_ptr<const PageHeadings> headings;
  size_t pages_with_text = 0;
};
DocumentHeadings ReadDocumentHeadings(const std::string& document, const PageMap& pages,
                                      const KeepWaiting& keep_waiting = {});

// Each line of `utf8_text` (lines ended by CR LF or by the end) that leads
// to a page of the document, looked for on it.
PageCheck CheckOutlineText(std::string_view utf8_text, const PageMap& pages, const PageHeadings& headings);

struct OutlinePageCheck {
  DjvusedOutcome outcome;  // not ok: the pages' text could not be read
  PageCheck check;
  size_t pages_with_text = 0;
};
OutlinePageCheck CheckOutlineAgainstPages(const std::string& document, const PageMap& pages,
                                          std::string_view utf8_text, const KeepWaiting& keep_waiting = {});

}  // namespace quirandelle
