// The pages a user names for the contents: "5-7", "5,7", "3,5-7".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outline/failure.h"

namespace quirandelle {

// The pages, in the order given, each once; or what is wrong with the text.
using PageRange = Outcome<std::vector<size_t>>;

// Pages are counted from 1 and must lie within `page_count`.
PageRange ParsePageRange(std::string_view text, size_t page_count);

// Pages written the way ParsePageRange reads them, runs as ranges and in the
// order given: {3, 4, 5, 9} -> "3-5, 9".
std::string PageRangeText(const std::vector<size_t>& pages);

// The offset between the document's page numbers and the printed ones, as a
// user types it: "14", "+14", "-2", spaces around it allowed. None for any
// other text, and for more than eight digits.
std::optional<int64_t> ParseOffset(std::string_view text);

}  // namespace quirandelle
