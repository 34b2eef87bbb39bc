// Between a page's own coordinates (y up) and a picture of it (y down).
#include <gtest/gtest.h>

#include "contents/page_picture.h"

namespace quirandelle {
namespace {

TEST(PagePicture, PageUnitsAndPicturePixels) {
  // A page 2550 by 3300 units drawn 850 by 1100 pixels: three units a pixel.
  const struct {
    const char* name;
    PagePicture picture;
  } cases[] = {
      {"across, in the page's proportions", PagePicture(2550, 3300, 850)},
      {"across and down", PagePicture(2550, 3300, 850, 1100)},
  };
  for (const auto& c : cases) {
    // The page's top left corner is the picture's; its foot the picture's bottom.
    EXPECT_DOUBLE_EQ(c.picture.PictureX(0), 0) << c.name;
    EXPECT_DOUBLE_EQ(c.picture.PictureY(3300), 0) << c.name;
    EXPECT_DOUBLE_EQ(c.picture.PictureY(0), 1100) << c.name;
    EXPECT_DOUBLE_EQ(c.picture.PictureX(300), 100) << c.name;
    EXPECT_EQ(c.picture.PixelY(3299), 0) << c.name;  // the pixel that holds it
    EXPECT_EQ(c.picture.PageX(100), 300) << c.name;
    EXPECT_EQ(c.picture.PageY(100), 3000) << c.name;
    EXPECT_EQ(c.picture.PageY(c.picture.PixelY(2950)), 2952) << c.name;  // to the pixel and back
  }
  // A picture stretched down: the heights scale apart from the widths.
  const PagePicture stretched(2550, 3300, 850, 2200);
  EXPECT_DOUBLE_EQ(stretched.PictureY(0), 2200);
  EXPECT_DOUBLE_EQ(stretched.PictureX(2550), 850);
}

}  // namespace
}  // namespace quirandelle
