/*
 * Rewrites entries in place: a page number goes through WrittenDestination::ForPage and
 * PointEntryAt copies the result into the entry's fields, while problems are appended in entry
 * order without stopping the loop.
 */
#include "destinations/physical_pages.h"

#include <string>

#include "destinations/written_destination.h"
#include "outline/translation.h"

namespace quirandelle {

void PointAtPhysicalPages(std::vector<OutlineEntry>& entries, const PageMap& pages,
                          std::vector<FormatProblem>& problems) {
  for (OutlineEntry& entry : entries) {
    // Tested before the unsigned cast below, which would turn -1 into a huge page number.
    if (entry.page <= 0 || !entry.file_part.empty()) continue;
    const auto page = static_cast<size_t>(entry.page);
    const auto written = WrittenDestination::ForPage(page, pages);
    if (!written) {
      // Past the end, say page 9 of 8, the entry keeps its fields and only the problem is
      // recorded.
      problems.push_back({entry.line, pages.size() == 1
                                          ? Arg(translate("quirandelle", "page %1: the document has 1 page"),
                                                static_cast<long long>(page))
                                          : Arg(translate("quirandelle", "page %1: the document has %n pages", nullptr,
                                                          Count(pages.size())),
                                                static_cast<long long>(page))});
      continue;
    }
    PointEntryAt(entry, *written);
    if (!written->everywhere()) {
      problems.push_back({entry.line, Arg(translate("quirandelle",
                                                    "page %1: no destination opens it in every viewer; written as its "
                                                    "page name, which viewers that count pages only do not open"),
                                          static_cast<long long>(page))});
    }
  }
}

void PointEntryAt(OutlineEntry& entry, const WrittenDestination& written) {
  entry.printed = written.printed();
  entry.leading_zeros = written.leading_zeros();
  if (written.everywhere()) {
    entry.file_part.clear();
    entry.page = static_cast<int64_t>(written.page());
  } else {
    // The name takes the place of the number: page becomes 0 and the printed text copied above is
    // dropped, so a second PointAtPhysicalPages would skip this entry.
    entry.file_part = written.destination();
    entry.page = 0;
    entry.printed.clear();
  }
}

}  // namespace quirandelle
