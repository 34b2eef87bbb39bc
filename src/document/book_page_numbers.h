// The book's own page numbers, read from the document: every page's text
// (on a scan, the first and last line of each page), numbered by the
// printed numbers at its head and foot.
#pragma once

#include <string>

#include "bridge/djvused.h"
#include "bridge/process.h"
#include "contents/page_numbers.h"
#include "destinations/page_map.h"
#include "outline/failure.h"

namespace quirandelle {

class PageTextSource;

Outcome<PageNumbers> ReadBookPageNumbers(const std::string& document, size_t page_count,
                                         const KeepWaiting& keep_waiting = {}, const WorkProgress& progress = {});
Outcome<PageNumbers> ReadBookPageNumbers(PageTextSource& source);

// The titles that give `pages` the numbers: those that change (a page
// without a number has its own name as title, which djvused takes as none),
// and the pages as they read with them.
struct TitleChange {
  PageTitles titles;
  PageMap after;
};
TitleChange TitlesFor(const PageNumbers& numbers, const PageMap& pages);

// The numbers stored as the pages' titles, and the outline with them in the
// same djvused run, through the same safe store as Save: every bookmark
// whose destination would open another page once the titles are set (in
// any viewer of the table) is rewritten first to the destination every
// viewer opens on its page.
struct StoredPageNumbers {
  size_t titles_changed = 0;  // pages whose title changed
  size_t rewritten = 0;       // bookmarks rewritten to keep their pages
};
Outcome<StoredPageNumbers> StoreBookPageNumbers(const std::string& document, const PageNumbers& numbers,
                                                const KeepWaiting& keep_waiting = {});

}  // namespace quirandelle
