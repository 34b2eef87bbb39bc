/*
 * Settles, for each outline entry that gives a plain page number, how that page is to be written.
 * PortableDestination is asked first, and only its count of leading zeros is stored. Failing that,
 * the entry changes in place from a number to the page's name and a problem is recorded.
 */
#include "destinations/physical_pages.h"

#include <string>

#include "destinations/viewer_readings.h"
#include "outline/translation.h"

namespace quirandelle {

void PointAtPhysicalPages(std::vector<OutlineEntry>& entries, const PageMap& pages,
                          std::vector<FormatProblem>& problems) {
  for (OutlineEntry& entry : entries) {
    // An entry rewritten below has a file part and page 0, so a second pass would skip it.
    if (entry.page <= 0 || !entry.file_part.empty()) continue;
    const auto page = static_cast<size_t>(entry.page);
    // Checked before any lookup in `pages`; the entry keeps its number and is only reported.
    if (page > pages.size()) {
      problems.push_back({entry.line, pages.size() == 1
                                          ? Arg(translate("quirandelle", "page %1: the document has 1 page"),
                                                static_cast<long long>(page))
                                          : Arg(translate("quirandelle", "page %1: the document has %n pages", nullptr,
                                                          Count(pages.size())),
                                                static_cast<long long>(page))});
      continue;
    }
    // The first nonzero digit's position less one: "#6" gives 1 - 1 = 0, "#06" gives 2 - 1 = 1.
    if (const auto portable = PortableDestination(page, pages)) {
      // "#6" or "#06": the zeros are what keeps a title "6" from taking it.
      entry.leading_zeros = portable->find_first_not_of('0', 1) - 1;
      continue;
    }
    entry.file_part = "#" + pages.page(page).id;
    entry.page = 0;
    entry.leading_zeros = 0;
    problems.push_back({entry.line, Arg(translate("quirandelle",
                                                  "page %1: no destination opens it in every viewer; written as its "
                                                  "page name, which viewers that count pages only do not open"),
                                        static_cast<long long>(page))});
  }
}

}  // namespace quirandelle
