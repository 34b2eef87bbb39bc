// The depth of each entry of a contents draft: from the indents of its lines
// and from the numbering of its titles (2.3.4, Chapter 3, Part II, roman
// parts), with the points OCR dropped from section numbers put back first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "contents/contents_entries.h"

namespace quirandelle {

// OCR drops the small points of section numbers: "3.14" between "3.1.3" and
// "3.1.5", "41" under "4". A number that cannot follow the one before it,
// and can with one point put back, takes that point.
void RestoreDroppedPoints(std::vector<LineEntry>& drafts);

// Each draft's depth, 0 for the top; never more than one below the one before.
std::vector<int> Depths(const std::vector<LineEntry>& drafts);

}  // namespace quirandelle
