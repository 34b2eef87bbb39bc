// Between the pixels of a rendering of a page (x to the right, y down from
// the top) and the page's own coordinates, which its text layer uses (y up
// from the bottom). One place for the arithmetic, so that what OCR reads,
// what the renderer shows and what is looked for in the picture agree to the
// pixel.
#pragma once

#include <cmath>

namespace quirandelle {

struct PagePixels {
  double scale = 1;     // page units per rendered pixel
  int page_height = 0;  // the page's height in its own units

  PagePixels() = default;
  PagePixels(int page_width, int page_height_units, int rendered_width)
      : scale(static_cast<double>(page_width) / rendered_width), page_height(page_height_units) {}

  // Rendered pixels to page units, rounded to the nearest.
  int PageX(double x) const { return static_cast<int>(std::lround(x * scale)); }
  int PageY(double y) const { return page_height - static_cast<int>(std::lround(y * scale)); }
  // Page units to rendered pixels, the pixel that holds them.
  int PixelX(double x) const { return static_cast<int>(x / scale); }
  int PixelY(double y) const { return static_cast<int>((page_height - y) / scale); }
};

}  // namespace quirandelle
