// A generated outline of 20,000 bookmarks for the benchmarks.
#pragma once

#include <string>

namespace quirandelle {

// An outline as print-outline writes it (about 1 MB): non-ASCII as octal
// escapes, nested up to six levels, some destinations into component files.
const std::string& PrintedOutline();

inline constexpr int kGeneratedBookmarks = 20000;

}  // namespace quirandelle
