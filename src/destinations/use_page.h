// Pointing a line at a page: the fields a line needs so that it leads to a
// given page of the document, given what the lines above carry to it, and
// without changing where any other line points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "destinations/page_map.h"
#include "outline/destination_fields.h"

namespace quirandelle {

// The number that the operators of `tail` (the carry in force) turn into
// `value`, if there is one: the printed number to write after "+14" for page
// 71 is 57.
std::optional<int64_t> InvertOperators(const DestinationCarry& tail, int64_t value);

struct PointedLines {
  std::string line;  // the line's new text
  // The next line's new text when it has to take over the file part that
  // the line handed on before; empty when the next line stays as it is.
  std::optional<std::string> next_line;
};

// `line` and `next_line` (absent for the last line) are UTF-8 without their
// line breaks; `carry` is what the lines above carry into `line`. Of the
// texts that lead to `page`, the one that changes no other line is taken,
// and of those the shortest: the printed number where an operator part is
// carried (after "+14", page 71 is "57"), a page number or label where no
// file part is in force, and otherwise a fresh file part. Nothing when no
// field leads there.
std::optional<PointedLines> PointLineAtPage(std::string_view line, const DestinationCarry& carry,
                                            std::optional<std::string_view> next_line, size_t page,
                                            const PageMap& pages);

}  // namespace quirandelle
