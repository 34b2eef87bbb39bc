/*
 * Walks the text once and puts each well-formed destination through two tests: whether it resolves
 * to a page at all, and, only if it does, whether the viewers land on the same one.
 */
#include "destinations/one_page_everywhere.h"

#include "destinations/printed_pages.h"

#include "destinations/viewer_readings.h"
#include "outline/translation.h"

namespace quirandelle {

std::vector<BrokenDestination> LinesNotOnOnePage(std::string_view utf8_text, const PageMap& pages) {
  std::vector<BrokenDestination> found;
  const TitledPages printed(&pages);
  ForEachLineDestination(utf8_text, [&](size_t line_number, const LineDestination& line) {
    if (line.malformed()) return;
    Resolution resolution = ResolveDestination(line.destination, &pages);
    if (resolution.kind == Resolution::Kind::kBroken) {
      found.push_back({line_number, ShownTitle(line.title), line.destination, std::move(resolution.why)});
      return;
    }
    // A kind that is neither broken nor a page has no page to compare, so the line goes
    // unreported, as does one without landings below.
    if (resolution.kind != Resolution::Kind::kPage) return;
    const auto landings = ViewerLandings(line.destination, pages);
    if (!landings || LandsAlike(*landings)) return;
    BrokenDestination differing{line_number, ShownTitle(line.title), line.destination,
                                Arg(translate("quirandelle", "viewers differ: %1"), DescribeLandings(*landings))};
    differing.viewers_differ = true;
    found.push_back(std::move(differing));
  }, &printed);
  return found;
}

}  // namespace quirandelle
