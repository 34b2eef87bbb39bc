// Pages between the outline text and another tool's format, in a document
// whose pages may print numbers of their own: each format's numbers mean
// what the format says (outline_formats.h), so that what is written with the
// document is read back with it onto the same pages.
#pragma once

#include <vector>

#include "destinations/page_map.h"
#include "formats/outline_entries.h"
#include "formats/outline_formats.h"

namespace quirandelle {

// Before writing `format`: each entry that leads to a page of the document
// (a page number as the document reads it, or a page name) numbered as the
// format means its numbers. One that leads to no page of it is reported and
// left as it is.
void NumberPagesForFormat(OutlineFormat format, std::vector<OutlineEntry>& entries, const PageMap& pages,
                          std::vector<FormatProblem>& problems);

// After reading `format`: each entry's number, taken as the format means it,
// pointed at its page in every viewer. Without the document's pages
// (`pages` null) the numbers stay as they are, and a page named in roman
// numerals is reported. The problems end up in line order.
void PlacePagesFromFormat(OutlineFormat format, std::vector<OutlineEntry>& entries, const PageMap* pages,
                          std::vector<FormatProblem>& problems);

}  // namespace quirandelle
