// Each bookmark checked against the page it leads to: is its title a heading
// there, or on a page near it? A run of consecutive bookmarks found the same
// number of pages away is one finding: the offset they count with is off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contents/heading_search.h"

namespace quirandelle {

struct BookmarkOnPage {
  size_t line = 0;    // 1-based, in the outline text
  std::string title;  // as shown
  size_t page = 0;    // the page it leads to, from 1
};

struct PageFinding {
  enum class Kind {
    kFound,           // on its own page
    kFoundElsewhere,  // nowhere on its page, on `found_page` near it
    kNotFound,        // neither on its page nor near it
    kNoText,          // its page has no text to look in
  };
  BookmarkOnPage bookmark;
  Kind kind = Kind::kFound;
  size_t found_page = 0;
  HeadingPlace place;  // where on `found_page` the title stands, when that is known
  bool found() const { return kind == Kind::kFound || kind == Kind::kFoundElsewhere; }
  // Something for the user to look at: a title not where its line leads.
  bool wrong() const { return kind == Kind::kFoundElsewhere || kind == Kind::kNotFound; }
};

// Consecutive bookmarks (findings `first` to `last`) all found `offset`
// pages from where they lead, with none found on its own page among them.
struct PageRun {
  size_t first = 0, last = 0;  // indices into the findings
  int64_t offset = 0;
};

struct PageCheck {
  std::vector<PageFinding> findings;  // one per bookmark, in order
  std::vector<PageRun> runs;          // of two bookmarks or more
};

// " · ✓ title on its page", " · ⚠ title on page 14, not here": for the status
// bar, behind where the line leads; empty for a page without text.
std::string DescribeFinding(const PageFinding& finding);

// `reach`: how many pages before and after a bookmark's page are looked in.
PageFinding CheckBookmark(const BookmarkOnPage& bookmark, const PageHeadings& headings, size_t page_count,
                          size_t reach = 3);
PageCheck CheckAgainstPages(const std::vector<BookmarkOnPage>& bookmarks, const PageHeadings& headings,
                            size_t page_count, size_t reach = 3);

}  // namespace quirandelle
