// The book's own page numbers, read from the document: every page's text
// layer as djvused prints it (or, on a scan, the first and last line of
// each page read by OCR), numbered by the printed numbers at its head and
// foot.
#pragma once

#include <string>

#include "bridge/djvused.h"
#include "bridge/process.h"
#include "contents/page_numbers.h"
#include "outline/failure.h"

namespace quirandelle {

Outcome<PageNumbers> ReadBookPageNumbers(const std::string& document, size_t page_count,
                                         const KeepWaiting& keep_waiting = {}, const WorkProgress& progress = {});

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
