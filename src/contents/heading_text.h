// What a heading's lines are made of: the type they are set in, told from
// their words' ink against the running text's; and the marks in their text
// that tell a heading from a caption, a formula or a figure's labels.
#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "contents/body_headings.h"
#include "contents/visual_lines.h"

namespace quirandelle {

// A word's ink rises to the ascender line for capitals, digits and b d f h
// k l t, and falls to the descender line for g j p q y: its height depends
// on its letters as much as on its type. So a word is measured against the
// running text's words of its kind.
enum InkKind { kLowerOnly, kAscender, kDescender, kBoth, kInkKinds };
// The usual height of each kind of word in the lines of running text.
using InkHeights = std::array<double, kInkKinds>;

// The heights of the words of each kind in the long lines, most of which
// are running text.
InkHeights BodyInkHeights(const std::vector<PageOfLines>& pages);

// A line's type size, in hundredths of the running text's.
int RelativeTypeSize(const VisualLine& line, const InkHeights& body);

// "Figure 3.2", "Table 4:", "Рис. 5": a caption, not a heading.
bool IsCaption(const std::u32string& text);

// Formulas and code are set apart too, in their own type; a heading holds none of these.
bool HoldsFormula(const std::u32string& text);

// Whether the text has a word of `least` letters or more.
bool HasWord(const std::u32string& text, size_t least);
size_t NonSpaces(const std::u32string& text);

// The words of `texts` that join parts with underscores ("glp_create_graph"):
// a heading's face often has no underscore, and the text layer then spaces
// the parts.
std::set<std::u32string> JoinedWords(const std::vector<std::u32string>& texts);

// `title` with the parts of such a word joined again: "glp create graph"
// where the text writes "glp_create_graph".
std::u32string WithUnderscores(const std::u32string& title, const std::set<std::u32string>& joined);

}  // namespace quirandelle
