// What an outline destination is in a document, the way DjVuLibre's viewer
// follows it: "#" and a page title, a page number (from 1) or a component
// name, in that order; "?" and arguments for the viewer; anything else a URL
// outside the document.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "destinations/page_map.h"

namespace quirandelle {

struct Resolution {
  enum class Kind {
    kNone,             // the bookmark has no destination
    kPage,             // a page of the document
    kOutside,          // a URL outside the document
    kViewerArguments,  // "?" and arguments for the viewer
    kBroken,           // points to no page of the document
    kUnchecked,        // points into the document, whose pages are not known
  };
  Kind kind = Kind::kNone;
  size_t page = 0;  // kPage: counted from 1
  std::string why;  // kBroken: for people, e.g. "the document has 311 pages"
};

// A run of ASCII digits and nothing else: what a page number looks like.
bool IsPageNumber(std::string_view text);

// `pages` may be null: the document's pages could not be listed.
Resolution ResolveDestination(std::string_view destination, const PageMap* pages);

// One line for the status bar, e.g. "→ page 63 (71 of 311) · p0075.djvu" for a
// page titled 63, "→ page 71 of 311 · p0075.djvu" for one without a title,
// or "⚠ no page p0075.djvu#70 in this document".
std::string DescribeDestination(std::string_view destination, const Resolution& resolution,
                                const PageMap* pages);

// A page as people read it: "page 63 (71 of 311)" for a page titled 63,
// "page 71 of 311" for one without a title.
std::string NamePage(size_t page, const PageMap& pages);

// A stored destination as people read it in a list: "#6" is "page 6",
// "notes.djvu#2" "notes.djvu, page 2", "" "no destination"; a page name, a
// named place or an address stays as it is.
std::string ShownDestination(std::string_view destination);

// The sentence the page pane shows in place of a page, for every kind but
// kPage (empty there), e.g. "This bookmark leads to no page: the document
// has 311 pages."; `pages_unknown_why` for kUnchecked.
std::string DescribeWhyNoPage(std::string_view destination, const Resolution& resolution,
                              const std::string& pages_unknown_why);

}  // namespace quirandelle
