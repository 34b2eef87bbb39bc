// Outlines whose page numbers count the document's pages from the first, as
// a PDF's outline does, put into a DjVu document whose pages may carry
// titles that are numbers too: viewers that look for a title first would
// open the page titled "6" for "#6", so each page becomes the destination
// that every viewer opens on that very page.
#pragma once

#include <vector>

#include "destinations/page_map.h"
#include "destinations/written_destination.h"
#include "formats/outline_entries.h"

namespace quirandelle {

// Each entry that names a page of the document alone (no file part) pointed
// at that page in every viewer; an entry past the last page, or whose page
// no destination opens alike everywhere, is reported by its line and left
// with the page name every viewer but those that count pages only opens.
void PointAtPhysicalPages(std::vector<OutlineEntry>& entries, const PageMap& pages,
                          std::vector<FormatProblem>& problems);

// `entry` written as `written` says: its page, by the number it prints or
// with its zeros, or the page name.
void PointEntryAt(OutlineEntry& entry, const WrittenDestination& written);

}  // namespace quirandelle
