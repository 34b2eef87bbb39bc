// Pointing a line at a page: the fields a line needs so that it leads to a
// given page of the document, given what the lines above carry to it, and
// without changing where any other line points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "destinations/page_map.h"
#include "destinations/written_destination.h"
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
// texts that lead to the written page, the one that changes no other line
// is taken: the written form where no operator part is in force, the
// number the operators turn into the page where one is (after "+14", page
// 71 is "57"), and otherwise the shortest. A file field naming a page of
// this document is not kept before a page field, which would lead elsewhere
// than it shows. Nothing when no field leads there.
std::optional<PointedLines> PointLineAtPage(std::string_view line, const DestinationCarry& carry,
                                            std::optional<std::string_view> next_line,
                                            const WrittenDestination& written, const PageMap& pages);

}  // namespace quirandelle
