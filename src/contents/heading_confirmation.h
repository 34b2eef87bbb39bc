// Whether each heading drafted from a book's body stands as the book's own
// headings stand. Every heading: at the left edge of its page's column of
// text or centred on it, short of the column's width, its title not printed
// as a heading on many pages (a side note's, a running head's), in a script
// whose words the text layer gives in reading order. A numbered one, where
// its number follows the numbers around it (3.1 after 3, 3.2 after 3.1.4);
// an unnumbered one, in a type the book's confirmed numbered headings are
// set in, or, in a book that numbers none, a type larger than its running
// text that it sets several headings in.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "contents/body_headings.h"
#include "contents/numbering.h"

namespace quirandelle {

// Whether a section numbered `after` can come next after one numbered
// `before` in a book: a first subsection (3 -> 3.1), the next at some level
// (3.1.4 -> 3.2 -> 4), a few numbers on where headings were missed.
bool FollowsInNumbering(const std::vector<int>& before, const std::vector<int>& after);

// What a book's running text is like: its type, and each page's column
// (left and right edge of its full lines).
struct TextColumns {
  int body_type = 0;
  std::map<size_t, Box> by_page;
};

// Sets each heading's `confirmed` (`numberings` beside `headings`).
void ConfirmHeadings(std::vector<BodyHeading>& headings, const std::vector<Numbering>& numberings,
                     const TextColumns& columns);

}  // namespace quirandelle
