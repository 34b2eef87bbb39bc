// What the files of the open outline's model share to rewrite its lines;
// not for use outside src/document/.
#pragma once

#include <string>

#include "destinations/line_destinations.h"
#include "document/open_outline.h"

namespace quirandelle {

// Line `n` of `lines` replaced by `utf8`, as a splice of the text.
Splice ReplaceLine(const TextLines& lines, size_t n, const std::string& utf8);

// The lines from `from` on, after the lines above were rewritten to hand
// `now` on where they handed on `was`: each rewritten to lead where it led,
// until the two agree again. False when a line cannot be.
bool HandBackBelow(const TextLines& lines, size_t from, DestinationCarry now, DestinationCarry was,
                   const PrintedPages* printed, EditorChange& change);

}  // namespace quirandelle
