// A bundled document of many pages written directly, as DjVuLibre's djvm
// would write it, but in a time that grows with the pages and not with
// their square: every page a copy of one page file, named p1.djvu,
// p2.djvu, ... Only the directory is compressed, by DjVuLibre's bzz.
#pragma once

#include <string>

namespace quirandelle::testing {

// Writes the document at `path` from the single-page document `page`;
// empty, or what went wrong. No test framework is needed, so that the
// benchmarks make their documents with it too.
std::string MakeManyPageDocument(const std::string& path, const std::string& page, int pages);

}  // namespace quirandelle::testing
