// The rule every path that writes a destination is held to: each line opens
// the page the user meant in every viewer people use, or it is named before
// anything is stored. Here is what names them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/page_map.h"

namespace quirandelle {

// Every line of `utf8_text` (lines ended by CR LF or by the end of the text)
// that leads to no page of the document, or that viewers open on different
// pages ("djview, GNOME: page 4; KDE, SumatraPDF, KOReader: page 1"), in
// order. Malformed lines are left to the writer, which refuses them.
std::vector<BrokenDestination> LinesNotOnOnePage(std::string_view utf8_text, const PageMap& pages);

}  // namespace quirandelle
