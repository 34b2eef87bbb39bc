// A page's text as djvused reads it back (print-txt's notation, which
// set-txt takes): nested zones, each with its kind, its box (left, bottom,
// right, top; y grows upwards) and, innermost, its text, quoted as djvused
// reads it whatever it holds:
//
//   (page 0 0 2550 3300
//    (line 380 2676 1872 2718
//     (word 380 2676 404 2715 "1")
//     (word 477 2676 1816 2718 "Introduction")))
//
// The one form a page's words are written in: to the document's text
// layer and to the readings kept in the cache. Any reading that gives
// pages, lines and words with boxes (OCR, an hOCR file) is written so.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "contents/text_layer.h"

namespace quirandelle {

// `page` in the notation above, one zone a line; ParseTextLayer reads it back.
std::string PrintedTextZone(const TextZone& page);

// The djvused script that gives each page (counted from 1) its text layer,
// after "n" (the page count, which the check after a store compares).
std::string SetTextCommands(const std::vector<std::pair<size_t, TextZone>>& pages);

}  // namespace quirandelle
