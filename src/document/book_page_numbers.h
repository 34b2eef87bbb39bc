// The book's own page numbers, read from the document: every page's text
// layer as djvused prints it, numbered by the printed numbers at its head
// and foot.
#pragma once

#include <string>

#include "bridge/process.h"
#include "contents/page_numbers.h"
#include "outline/failure.h"

namespace quirandelle {

Outcome<PageNumbers> ReadBookPageNumbers(const std::string& document, size_t page_count,
                                         const KeepWaiting& keep_waiting = {});

}  // namespace quirandelle
