// A document's text layer from an hOCR file and to one: the pages the file
// names take its words, in one store through djvused, or none does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bridge/process.h"
#include "outline/failure.h"

namespace quirandelle {

// Stores the words of `hocr` as the text layer of the pages it names, the
// others left as they are; the number of pages given text. A fault of the
// file (kMalformed, at its line) stores nothing.
Outcome<size_t> ImportHocr(const std::string& document, std::string_view hocr, const KeepWaiting& keep_waiting = {});

// The document's text layer as hOCR, one page of it for each page.
Outcome<std::string> ExportHocr(const std::string& document, const KeepWaiting& keep_waiting = {});

}  // namespace quirandelle
