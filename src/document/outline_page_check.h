// The outline checked against the pages of its document: the pages' text is
// read once, and each bookmark's title is looked for on the page it leads to
// and the pages near it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contents/page_check.h"
#include "destinations/page_map.h"
#include "outline/failure.h"

namespace quirandelle {

class PageTextSource;

// The headings of every page, read once and kept while the document is open.
struct DocumentHeadings {
  std::shared_ptr<const PageHeadings> headings;
  size_t pages_with_text = 0;
};
// Not ok: the pages' text could not be read.
Outcome<DocumentHeadings> ReadDocumentHeadings(const std::string& document, const PageMap& pages,
                                               const KeepWaiting& keep_waiting = {});
Outcome<DocumentHeadings> ReadDocumentHeadings(PageTextSource& source);
// The headings of the page texts `texts` (page p at p - 1).
DocumentHeadings HeadingsOfPages(const std::vector<std::optional<TextZone>>& texts);

// Each line of `utf8_text` (lines ended by CR LF or by the end) that leads
// to a page of the document, looked for on it.
PageCheck CheckOutlineText(std::string_view utf8_text, const PageMap& pages, const PageHeadings& headings);

struct OutlinePageCheck {
  PageCheck check;
  size_t pages_with_text = 0;
};
// Not ok: the pages' text could not be read.
Outcome<OutlinePageCheck> CheckOutlineAgainstPages(const std::string& document, const PageMap& pages,
                                          std::string_view utf8_text, const KeepWaiting& keep_waiting = {});

}  // namespace quirandelle
