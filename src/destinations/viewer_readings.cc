#include "destinations/viewer_readings.h"

#include <algorithm>

#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "outline/translation.h"

namespace quirandelle {

// From the viewers' own sources: djview4's QDjView::pageNumber; the GNOME
// viewers' DjVu backend (djvu-links.c), which takes "#X" as a file name when
// it ends in ".djvu" and otherwise as a page label; Okular's and SumatraPDF's
// DjVu links, which take the page number; KOReader, which takes the first
// digits after the "#".
const std::array<ViewerRule, 4> kViewerRules = {{
    {Viewer::kDjview, "djview",
     "a page name; else +n or -n from the page shown; else a page title; else a page number"},
    {Viewer::kGnome, "GNOME", "a page name ending in .djvu; else a page title; else a page number"},
    {Viewer::kKde, "KDE, SumatraPDF", "a page number; page titles are not looked at"},
    {Viewer::kKoreader, "KOReader", "the first digits after # as a page number"},
}};

namespace {

// A page number in range, or 0.
size_t InRange(std::string_view digits, const PageMap& pages) {
  if (!IsPageNumber(digits)) return 0;
  const size_t start = digits.find_first_not_of('0');
  if (start == std::string_view::npos) return 0;
  digits.remove_prefix(start);
  if (digits.size() > 9) return 0;
  const size_t n = std::stoul(std::string(digits));
  return n <= pages.size() ? n : 0;
}

size_t DjviewLanding(std::string_view x, const PageMap& pages) {
  if (const size_t page = pages.FindId(x)) return page;
  // +n, -n and $n count from the page being shown: no page can be told.
  if (x.size() > 1 && (x[0] == '+' || x[0] == '-' || x[0] == '$') && IsPageNumber(x.substr(1))) return 0;
  // Titles are searched from the page shown on; the first in the document
  // stands for them (they are nearly always unique).
  if (const size_t page = pages.FindTitle(x)) return page;
  if (IsPageNumber(x)) {
    // A number beyond the last page opens the last page.
    const size_t page = InRange(x, pages);
    return page != 0 ? page : (x.find_first_not_of('0') == std::string_view::npos ? 1 : pages.size());
  }
  if (x.find(' ') != std::string_view::npos) {
    std::string joined(x);
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    return DjviewLanding(joined, pages);
  }
  return 0;
}

}  // namespace

size_t ViewerLanding(Viewer viewer, std::string_view x, const PageMap& pages) {
  switch (viewer) {
    case Viewer::kDjview:
      return DjviewLanding(x, pages);
    case Viewer::kGnome:
      if (x.ends_with(".djvu")) return pages.FindId(x);
      if (const size_t page = pages.FindTitle(x)) return page;
      return InRange(x, pages);
    case Viewer::kKde:
      return InRange(x, pages);
    case Viewer::kKoreader: {
      const size_t first = x.find_first_of("0123456789");
      if (first == std::string_view::npos) return 0;
      size_t end = first;
      while (end < x.size() && x[end] >= '0' && x[end] <= '9') ++end;
      return InRange(x.substr(first, end - first), pages);
    }
  }
  return 0;
}

std::optional<std::array<Landing, 4>> ViewerLandings(std::string_view destination, const PageMap& pages) {
  if (!destination.starts_with('#')) return std::nullopt;
  const std::string_view x = destination.substr(1);
  std::array<Landing, 4> landings;
  for (size_t i = 0; i < kViewerRules.size(); ++i) {
    landings[i] = {kViewerRules[i].viewer, ViewerLanding(kViewerRules[i].viewer, x, pages)};
  }
  return landings;
}

bool LandsAlike(const std::array<Landing, 4>& landings) {
  return landings[0].page != 0 &&
         std::all_of(landings.begin(), landings.end(), [&](const Landing& l) { return l.page == landings[0].page; });
}

std::string DescribeLandings(const std::array<Landing, 4>& landings) {
  std::string text;
  std::vector<bool> told(landings.size());
  for (size_t i = 0; i < landings.size(); ++i) {
    if (told[i]) continue;
    if (!text.empty()) text += "; ";
    for (size_t j = i; j < landings.size(); ++j) {
      if (landings[j].page != landings[i].page) continue;
      if (j != i) text += ", ";
      text += kViewerRules[j].name;
      told[j] = true;
    }
    text += ": ";
    text += landings[i].page == 0 ? translate("quirandelle", "no page")
                                  : Arg(translate("quirandelle", "page %1"), static_cast<long long>(landings[i].page));
  }
  return text;
}

std::vector<ViewerDisagreement> FindViewerDisagreements(std::string_view utf8_text, const PageMap& pages) {
  std::vector<ViewerDisagreement> found;
  ForEachLineDestination(utf8_text, [&](size_t line_number, const LineDestination& line) {
    if (line.malformed()) return;
    const auto landings = ViewerLandings(line.destination, pages);
    if (!landings || LandsAlike(*landings)) return;
    // A destination no viewer opens is a broken one, which the page check reports.
    if (std::all_of(landings->begin(), landings->end(), [](const Landing& l) { return l.page == 0; })) return;
    found.push_back({line_number, line.destination, *landings});
  });
  return found;
}

}  // namespace quirandelle
