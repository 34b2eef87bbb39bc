// Each bookmark checked against the page it leads to: is its title a heading
// there, or on a page near it? A run of consecutive bookmarks found the same
// number of pages away is one finding: the offset they count with is off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contents/heading_search.h"
#include "destinations/page_map.h"

namespace quirandelle {

struct BookmarkOnPage {
  size_t line = 0;    // 1-based, in the outline text
  std::string title;  // as shown
  size_t page = 0;    // the page it leads to, from 1
};

struct PageFinding {
  enum class Kind {
    kFound,           // on its own page
    kFoundElsewhere,  // nowhere on its page, on `found_page`
    kNotFound,        // on no page that can be told to be its own
    kNoText,          // its page has no text to look in
  };
  BookmarkOnPage bookmark;
  Kind kind = Kind::kFound;
  size_t found_page = 0;
  HeadingPlace place;  // where on `found_page` the title stands, when that is known
  // Not found: the pages far from its own where the title stands as a
  // heading, none nearer than the others (a running head, a common phrase).
  size_t far_pages = 0;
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

// " · ✓ title on this page", " · ⚠ title on page 14 (19 of 311), not here":
// for the status bar, behind where the line leads, each page named as the
// status bar names it; empty for a page without text.
std::string DescribeFinding(const PageFinding& finding, const PageMap& pages);

// Far from a bookmark's page, the nearest page where its title stands as a
// heading is taken only when every other such page is more than this many
// times as far: one section of that name moved some pages, not a title that
// heads every part of the book or runs atop a chapter's pages.
inline constexpr size_t kFarRivalRatio = 2;

inline constexpr size_t kNearPages = 3;
// `reach`: how many pages before and after a bookmark's page are looked in
// for every sign of its title; beyond them, to the ends of the book, only a
// heading that reads as the title letter for letter counts.
PageFinding CheckBookmark(const BookmarkOnPage& bookmark, const PageHeadings& headings, size_t page_count,
                          size_t reach = kNearPages);
PageCheck CheckAgainstPages(const std::vector<BookmarkOnPage>& bookmarks, const PageHeadings& headings,
                            size_t page_count, size_t reach = kNearPages);

}  // namespace quirandelle
