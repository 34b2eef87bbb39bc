// How the DjVu viewers people use read an outline destination "#X" into a
// page, as their sources show, in one table. Documents converted from PDF
// carry page titles that are numbers other than the page numbers, so one
// destination may open different pages in different viewers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "destinations/page_map.h"

namespace quirandelle {

enum class Viewer { kDjview, kGnome, kKde, kKoreader };

struct ViewerRule {
  Viewer viewer;
  const char* name;   // as people know the viewers that read so
  const char* reads;  // how it reads "#X", for the help and the tests' names
};
extern const std::array<ViewerRule, 4> kViewerRules;

// The page (from 1) that `viewer` opens for the destination "#x" (`x` without
// its "#"), or 0 when it opens none that can be told: no such page, or a
// page counted from wherever the reader is.
size_t ViewerLanding(Viewer viewer, std::string_view x, const PageMap& pages);

// Where each viewer lands, for a destination into the document ("#..."); none
// for other destinations.
struct Landing {
  Viewer viewer;
  size_t page;  // 0: none
};
std::optional<std::array<Landing, 4>> ViewerLandings(std::string_view destination, const PageMap& pages);

// True when every viewer lands on the same page, and on one.
bool LandsAlike(const std::array<Landing, 4>& landings);

// "djview, GNOME: page 4; KDE, SumatraPDF, KOReader: page 2": where they
// differ, the viewers grouped by the page they open, in the table's order.
std::string DescribeLandings(const std::array<Landing, 4>& landings);

// The destination that opens a page in every viewer is written in one
// place: WrittenDestination (written_destination.h).

// Every bookmark of `utf8_text` (lines ended by CR LF or by the end of the
// text) whose destination opens different pages in different viewers, or
// opens a page in some and none in others. Malformed lines are left out.
struct ViewerDisagreement {
  size_t line = 0;  // 1-based
  std::string destination;
  std::array<Landing, 4> landings;
};
std::vector<ViewerDisagreement> FindViewerDisagreements(std::string_view utf8_text, const PageMap& pages);

}  // namespace quirandelle
