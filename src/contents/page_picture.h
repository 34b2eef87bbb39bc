// Between a page's own coordinates, which its text layer uses (y up from the
// foot, as in Box), and the pixels of a picture of the page (x to the right,
// y down from the top). One place for the arithmetic, so that what OCR reads,
// what the page pane marks and what is looked for in the picture agree.
#pragma once

#include <cmath>

namespace quirandelle {

struct PagePicture {
  double x_units = 1, y_units = 1;  // page units per picture pixel, across and down
  double page_height = 0;           // in page units

  PagePicture() = default;
  // A picture `picture_width` pixels across that keeps the page's proportions.
  PagePicture(double page_width, double page_height_units, double picture_width)
      : x_units(page_width / picture_width), y_units(x_units), page_height(page_height_units) {}
  // A picture of `picture_width` by `picture_height` pixels.
  PagePicture(double page_width, double page_height_units, double picture_width, double picture_height)
      : x_units(page_width / picture_width), y_units(page_height_units / picture_height),
        page_height(page_height_units) {}

  // Picture pixels to page units, rounded to the nearest.
  int PageX(double x) const { return static_cast<int>(std::lround(x * x_units)); }
  int PageY(double y) const { return static_cast<int>(page_height) - static_cast<int>(std::lround(y * y_units)); }
  // Page units to the picture: where they fall, and the pixel that holds them.
  double PictureX(double x) const { return x / x_units; }
  double PictureY(double y) const { return (page_height - y) / y_units; }
  int PixelX(double x) const { return static_cast<int>(PictureX(x)); }
  int PixelY(double y) const { return static_cast<int>(PictureY(y)); }
};

}  // namespace quirandelle
