// How deep each heading of a book's body stands, and which are too minor
// for an outline: from their numbering first, then from their type sizes.
#pragma once

#include <vector>

#include "contents/body_headings.h"
#include "contents/numbering.h"

namespace quirandelle {

// Whether two type sizes (in hundredths of the body's) are one size, as a
// text layer's boxes measure them.
bool SameTypeSize(int a, int b);

// Each heading's level (`numberings` beside `headings`): a part 0, a
// chapter 1, a section one more than its points; an unnumbered heading that
// of the numbered ones in its type size, or one above the next smaller size
// that has one.
std::vector<int> Levels(const std::vector<BodyHeading>& headings, const std::vector<Numbering>& numberings);

// A book that numbers its sections leaves its minor headings unnumbered
// (run-in paragraphs' heads, a routine's name, "Examples"): the headings
// without a number in type smaller than the sections' go, and those above
// it (a preface, an index) stay.
void DropMinorHeadings(std::vector<BodyHeading>& headings, std::vector<Numbering>& numberings);

}  // namespace quirandelle
