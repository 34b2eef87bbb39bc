// A generated outline of 20,000 bookmarks for the benchmarks.
#pragma once

#include <string>

namespace quirandelle {

inline constexpr int kGeneratedBookmarks = 20000;

// An outline as print-outline writes it (about 1 MB for 20,000 bookmarks):
// non-ASCII as octal escapes, nested up to six levels, bookmark i pointing to
// page 1 + i / 4, every fiftieth into a component file.
const std::string& PrintedOutline(int bookmarks = kGeneratedBookmarks);

}  // namespace quirandelle
