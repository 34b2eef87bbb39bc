#include "document/format_pages.h"

#include <algorithm>
#include <string>

#include "destinations/destination.h"
#include "destinations/physical_pages.h"
#include "destinations/printed_pages.h"
#include "formats/format_text.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// The destination a viewer is given for the entry, as the outline stores it.
std::string DestinationOf(const OutlineEntry& entry) {
  if (entry.page <= 0) return entry.file_part;
  return entry.file_part + "#" + std::string(entry.leading_zeros, '0') + std::to_string(entry.page);
}

bool Opens(const std::string& destination, size_t page, const PageMap& pages) {
  const Resolution resolution = ResolveDestination(destination, &pages);
  return resolution.kind == Resolution::Kind::kPage && resolution.page == page;
}

// Page `page` as a printed number: the number it prints where no page
// before it prints the same (in roman numerals too, where the format reads
// them), else its place from the first, with a zero in front where a page
// prints that number.
void NumberAsPrinted(size_t page, const PageMap& pages, bool roman, OutlineEntry& entry) {
  const std::string& title = pages.page(page).title;
  entry.leading_zeros = 0;
  if (IsPageNumber(title) && title[0] != '0' && title.size() < 10 && Opens("#" + title, page, pages)) {
    entry.page = std::stoll(title);
    return;
  }
  if (roman && IsRomanNumeral(title) && TitledPages(&pages).Find(title).number == page) {
    entry.page = 0;
    entry.printed_page = title;
    return;
  }
  entry.page = static_cast<int64_t>(page);
  if (!Opens("#" + std::to_string(page), page, pages)) entry.leading_zeros = 1;
}

void SortByLine(std::vector<FormatProblem>& problems) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FormatProblem& a, const FormatProblem& b) { return a.line < b.line; });
}

}  // namespace

void NumberPagesForFormat(OutlineFormat format, std::vector<OutlineEntry>& entries, const PageMap& pages,
                          std::vector<FormatProblem>& problems) {
  const bool physical = InfoOf(format).physical_pages;
  for (OutlineEntry& entry : entries) {
    const std::string destination = DestinationOf(entry);
    if (!destination.starts_with('#')) continue;  // none, or another file's: the writer says what it can hold
    const Resolution resolution = ResolveDestination(destination, &pages);
    if (resolution.kind != Resolution::Kind::kPage) {
      problems.push_back({entry.line, destination + ": " + resolution.why});
      continue;
    }
    entry.file_part.clear();
    if (physical) {
      entry.page = static_cast<int64_t>(resolution.page);
      entry.leading_zeros = 0;
    } else {
      NumberAsPrinted(resolution.page, pages, format == OutlineFormat::kList, entry);
    }
  }
}

void PlacePagesFromFormat(OutlineFormat format, std::vector<OutlineEntry>& entries, const PageMap* pages,
                          std::vector<FormatProblem>& problems) {
  const TitledPages printed(pages);
  for (OutlineEntry& entry : entries) {
    if (!entry.printed_page.empty()) {
      entry.page = static_cast<int64_t>(printed.Find(entry.printed_page).number);
      if (entry.page == 0) {
        problems.push_back(
            {entry.line, Arg(pages == nullptr ? translate("quirandelle", "page %1 is printed in roman numerals: the "
                                                                         "entry is read without a page")
                                              : translate("quirandelle", "page %1: no page of the document is titled "
                                                                         "so: the entry is read without a page"),
                             entry.printed_page)});
      }
      entry.printed_page.clear();
      continue;
    }
    if (pages == nullptr || InfoOf(format).physical_pages || entry.page <= 0 || !entry.file_part.empty()) continue;
    const Resolution resolution = ResolveDestination(DestinationOf(entry), pages);
    // A number past the last page stays, to be named as such.
    if (resolution.kind != Resolution::Kind::kPage) continue;
    entry.page = static_cast<int64_t>(resolution.page);
    entry.leading_zeros = 0;
  }
  if (pages != nullptr) PointAtPhysicalPages(entries, *pages, problems);
  SortByLine(problems);
}

}  // namespace quirandelle
