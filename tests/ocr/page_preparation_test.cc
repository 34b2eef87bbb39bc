// The steps that make a scanned page ready for OCR, on pictures drawn here:
// lines of "type" (rows of black blocks the size of letters) on paper, lit
// unevenly, tilted, with dirt and dark bands added.
#include "ocr/page_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace quirandelle {
namespace {

constexpr int kWidth = 1200, kHeight = 1500, kDpi = 300;

struct Picture {
  std::vector<unsigned char> grey = std::vector<unsigned char>(static_cast<size_t>(kWidth) * kHeight, 0xFF);
  unsigned char& at(int x, int y) { return grey[static_cast<size_t>(y) * kWidth + x]; }
  void Fill(int x0, int y0, int x1, int y1, unsigned char v) {
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) at(x, y) = v;
    }
  }
  size_t Ink(int x0, int y0, int x1, int y1) {
    size_t n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += at(x, y) < 128;
    }
    return n;
  }
};

// Lines of letters 20 pixels wide and 30 high (10 points at 300 dpi), 60
// pixels apart, from x = 200 to 1000, falling `degrees` to the right.
Picture Type(double degrees = 0, unsigned char ink = 0) {
  Picture p;
  const double slope = std::tan(degrees * std::numbers::pi / 180);
  for (int line = 0; line < 18; ++line) {
    for (int x = 200; x < 1000; x += 28) {
      const int y = 200 + line * 60 + static_cast<int>(std::lround((x - kWidth / 2) * slope));
      p.Fill(x, y, x + 20, y + 30, ink);
    }
  }
  return p;
}

// The tilt measured, and none left once the picture is turned by it.
TEST(PagePreparation, MeasuresATiltAndTurnsItStraight) {
  for (const double degrees : {-2.5, -1.2, -0.5, 0.0, 0.7, 1.5}) {
    Picture p = Type(degrees);
    const double skew = MeasureSkew(p.grey, kWidth, kHeight);
    EXPECT_NEAR(skew, degrees, 0.08) << degrees;
    TurnPicture(p.grey, kWidth, kHeight, -skew);
    EXPECT_NEAR(MeasureSkew(p.grey, kWidth, kHeight), 0, 0.08) << degrees;
  }
  Picture blank;
  EXPECT_EQ(MeasureSkew(blank.grey, kWidth, kHeight), 0);
}

// A word read in the turned picture goes back to where the page has it.
TEST(PagePreparation, ZonesReadInATurnedPictureGoBackToThePage) {
  TextZone page;
  page.kind = "page";
  page.right = kWidth, page.top = kHeight;
  TextZone word;
  word.kind = "word";
  word.left = 900, word.right = 1000, word.bottom = 1000, word.top = 1030;
  page.children.push_back(word);
  // A turn of the picture by 2 degrees clockwise (y down) moves a point
  // right of the middle down the picture, that is down the page.
  TurnZonesBack(page, 2, kWidth, kHeight);
  const TextZone& back = page.children.front();
  const double a = 2 * std::numbers::pi / 180, dx = 950 - kWidth / 2.0, dy = 1015 - kHeight / 2.0;
  EXPECT_NEAR((back.left + back.right) / 2.0, kWidth / 2.0 + dx * std::cos(a) - dy * std::sin(a), 1);
  EXPECT_NEAR((back.top + back.bottom) / 2.0, kHeight / 2.0 + dx * std::sin(a) + dy * std::cos(a), 1);
  EXPECT_EQ(back.right - back.left, 100);
  EXPECT_EQ(page.right, kWidth);
}

// Paper lit from 250 at the outer edge down to 90 at the binding, print a
// third as bright as the paper around it: one threshold cannot part them,
// local ones do.
TEST(PagePreparation, LocalThresholdsFollowUnevenLight) {
  Picture p = Type();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double light = 90 + 160.0 * x / (kWidth - 1);
      p.at(x, y) = static_cast<unsigned char>(p.at(x, y) == 0 ? light / 3 : light);
    }
  }
  ASSERT_GT(p.Ink(0, 0, 300, kHeight), 300u * kHeight / 2);  // a global cut takes the dim paper for ink
  BinariseLocally(p.grey, kWidth, kHeight, kDpi);
  const Picture type = Type();
  size_t wrong = 0;
  for (size_t i = 0; i < p.grey.size(); ++i) wrong += (p.grey[i] < 128) != (type.grey[i] < 128);
  EXPECT_LT(wrong, p.grey.size() / 200);
}

// Dark bands at the edges go, print and thin rules stay, and a dark block
// inside the page is not a band.
TEST(PagePreparation, WhitensDarkBandsAtTheEdges) {
  Picture p = Type();
  p.Fill(0, 0, 60, kHeight, 20);                      // a binding's shadow
  p.Fill(kWidth - 15, 0, kWidth, kHeight, 30);        // the page's edge
  p.Fill(0, kHeight - 25, kWidth, kHeight, 10);       // the scanner's lid
  p.Fill(140, 0, 143, kHeight, 0);                    // a rule beside the print
  p.Fill(600, 100, 700, kHeight - 100, 0);            // a plate in the middle
  EXPECT_GT(WhitenDarkBands(p.grey, kWidth, kHeight, kDpi), 0);
  EXPECT_EQ(p.Ink(0, 0, 60, kHeight - 30), 0u);
  EXPECT_EQ(p.Ink(kWidth - 15, 0, kWidth, kHeight), 0u);
  EXPECT_EQ(p.Ink(0, kHeight - 25, kWidth, kHeight), 0u);
  EXPECT_EQ(p.Ink(140, 120, 143, 1300), 3u * 1180);
  EXPECT_EQ(p.Ink(600, 100, 700, kHeight - 100), 100u * (kHeight - 200));
  EXPECT_EQ(p.Ink(200, 0, 600, kHeight), Type().Ink(200, 0, 600, kHeight));
  // A clean page loses nothing.
  Picture clean = Type();
  EXPECT_EQ(WhitenDarkBands(clean.grey, kWidth, kHeight, kDpi), 0);
}

// Specks of dirt on a dirty page go, and small blots far from print; a
// full stop beside its word, a larger blot and the letters stay.
TEST(PagePreparation, WhitensSpecksButNotPrint) {
  // A clean page with a few: they may be print, and stay.
  Picture clean = Type();
  for (int i = 0; i < 5; ++i) clean.Fill(60 + i * 25, 130, 62 + i * 25, 132, 0);
  EXPECT_EQ(WhitenSpecks(clean.grey, kWidth, kHeight, kDpi), 0);
  EXPECT_EQ(clean.Ink(0, 0, kWidth, 190), 20u);
  Picture p = Type();
  for (int i = 0; i < 80; ++i) p.Fill(60 + i % 40 * 25, 130 + i / 40 * 30, 62 + i % 40 * 25, 132 + i / 40 * 30, 0);  // 2 by 2
  p.Fill(100, 300, 103, 303, 0);                                               // 3 by 3
  p.Fill(1008, 520, 1013, 525, 0);                                             // a full stop, 5 by 5
  p.Fill(1100, 700, 1105, 706, 0);                                             // a lone blot, 5 by 6
  p.Fill(1040, 900, 1047, 907, 0);                                             // and one too large, 7 by 7
  EXPECT_EQ(WhitenSpecks(p.grey, kWidth, kHeight, kDpi), 82);
  EXPECT_EQ(p.Ink(0, 0, kWidth, 190), 0u);
  EXPECT_EQ(p.Ink(1008, 520, 1013, 525), 25u);
  EXPECT_EQ(p.Ink(1100, 700, 1105, 706), 0u);
  EXPECT_EQ(p.Ink(1040, 900, 1047, 907), 49u);
  EXPECT_EQ(p.Ink(200, 190, 1000, kHeight), Type().Ink(200, 190, 1000, kHeight));
}

// What a page's top rows, rendered alone, tell of the rest: a band running
// down it, and specks that make it a dirty page; the rows below them stay
// as they are. A clean top (print under it, a rule beside it) tells neither.
TEST(PagePreparation, TopRowsTellBandsAndSpecksOfThePage) {
  constexpr int kTop = kDpi / 4;
  struct Case {
    const char* what;
    bool band, specks;
  };
  for (const Case& c : {Case{"clean", false, false}, Case{"a binding's shadow", true, false},
                        Case{"specks", false, true}}) {
    SCOPED_TRACE(c.what);
    Picture p = Type();
    p.Fill(140, 0, 143, kHeight, 0);  // a rule beside the print
    if (c.band) p.Fill(0, 0, 60, kHeight, 20);
    if (c.specks) {
      for (int i = 0; i < 80; ++i) p.Fill(60 + i % 40 * 25, 10 + i / 40 * 30, 62 + i % 40 * 25, 12 + i / 40 * 30, 0);
      p.Fill(500, kTop + 5, 502, kTop + 7, 0);  // below the rows looked at
    }
    const size_t below = p.Ink(0, kTop, kWidth, kHeight);
    EXPECT_EQ(DarkBandsAcross(p.grey, kWidth, 0, kTop, kDpi), c.band);
    EXPECT_EQ(WhitenSpecksInRows(p.grey, kWidth, kHeight, 0, kTop, kDpi) > 0, c.specks);
    EXPECT_EQ(p.Ink(60, 0, kWidth, kTop), 3u * kTop);  // the rule alone
    EXPECT_EQ(p.Ink(0, kTop, kWidth, kHeight), below);
  }
}

}  // namespace
}  // namespace quirandelle
