// A page's hidden text as djvused prints it with print-txt: nested zones,
// each with its kind and its box (left, bottom, right, top; y grows upwards),
// the innermost ones with their text, for example
//
//   (page 0 0 2550 3300
//    (line 380 2676 1872 2718
//     (word 380 2676 404 2715 "1")
//     (word 477 2676 1816 2718 "Introduction.......")))
//
// Strings are C-like: \" \\ and octal escapes for other bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contents/box.h"
#include "outline/failure.h"

namespace quirandelle {

// A zone and its box.
struct TextZone : Box {
  std::string kind;  // page, column, region, para, line, word, char
  std::string text;  // UTF-8; only zones without children carry text
  std::vector<TextZone> children;
};

// The page zone, none where the page has no text layer; or, where the output
// was not understood, why (malformed).
using ParsedTextLayer = Outcome<std::optional<TextZone>>;

// An empty output, or a page zone without any text, is a page without a text
// layer, not an error.
ParsedTextLayer ParseTextLayer(std::string_view printed);

}  // namespace quirandelle
