// Leader dots ("Title . . . . . 12") erased from a page picture before OCR.
// Tesseract reads a row of dots as stray letters and digits, and, worse,
// their many gaps make it take the spaces between the title's words for gaps
// between letters ("Whatis Python"): with the dots gone, it reads the title
// as printed, and the page number as a word of its own.
#pragma once

#include <cstddef>
#include <vector>

namespace quirandelle {

// A grey pixel darker than this is ink; lighter is paper.
inline constexpr unsigned char kInk = 128;

// Erases, in the grey picture `grey` (`width` by `height`, one byte a pixel,
// dark is ink) drawn at `dpi`, every row of at least four small, evenly
// spaced marks with nothing else between them: leader dots, not the
// points of a section number or an ellipsis. Returns how many marks went.
size_t EraseLeaderDots(std::vector<unsigned char>& grey, int width, int height, int dpi);

}  // namespace quirandelle
