// Underscores that a text layer lost. TeX draws "\_" as a rule, not as a
// character, so a PDF's text (and its conversion to DjVu) has "glp create
// graph" where the page prints "glp_create_graph". The picture still shows
// the rule between the words.
#pragma once

#include <cstddef>
#include <string>

#include "contents/text_layer.h"

namespace quirandelle {

// Joins, in the text zone `page` of page `page_number` of `document`, every
// two neighbouring words of a line between which the page's picture has a
// thin rule at the words' baseline: "glp", "create" become "glp_create".
// Returns how many underscores were put back; 0 when the page cannot be
// rendered.
size_t RestoreUnderscores(const std::string& document, size_t page_number, TextZone& page);

}  // namespace quirandelle
