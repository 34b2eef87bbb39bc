#include "ocr/underscores.h"

#include <algorithm>
#include <cmath>

#include "ocr/leader_dots.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

constexpr int kDpi = 200;  // a rule of a tenth of a point still shows

struct Picture {
  const RenderedPage& image;
  double x_scale, y_scale;  // picture pixels per page unit
  bool Ink(int x, int y) const {
    const unsigned char* p = &image.rgb[3 * (static_cast<size_t>(y) * image.width + x)];
    return p[0] + p[1] + p[2] < 3 * kInk;
  }
  int X(int page_x) const { return static_cast<int>(std::lround(page_x * x_scale)); }
  int Y(int page_y) const { return static_cast<int>(std::lround((image.page_height - page_y) * y_scale)); }
};

// Whether the gap between words `a` and `b` holds a thin rule along their
// baseline, end to end.
bool RuleBetween(const Picture& picture, const TextZone& a, const TextZone& b) {
  // A text layer's boxes may reach past the page: only the picture is looked at.
  const int x0 = std::max(0, picture.X(a.right) + 1);
  const int x1 = std::min(picture.image.width - 1, picture.X(b.left) - 1);
  if (x1 - x0 < 2) return false;
  const int height = std::max(a.top - a.bottom, b.top - b.bottom);
  // From a fifth of a line's height below the lower box to a third above
  // the higher one's bottom: the baseline lies between, whether or not a
  // word has descenders.
  const int top = std::max(0, picture.Y(std::max(a.bottom, b.bottom) + height / 3));
  const int bottom = std::min(picture.image.height - 1, picture.Y(std::min(a.bottom, b.bottom) - height / 5));
  const int width = x1 - x0 + 1;
  // One underscore is about a letter wide; a gap far wider is a column's.
  const int letter = std::max(2, static_cast<int>(height * picture.y_scale));
  if (width > 2 * letter) return false;
  int rule_rows = 0, ink_rows = 0;
  for (int y = top; y <= bottom; ++y) {
    // The longest run of ink along the row: an underscore's glyph leaves a
    // little white at either side of the gap, a row of dots a lot between.
    int run = 0, longest = 0;
    for (int x = x0; x <= x1; ++x) {
      run = picture.Ink(x, y) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest > 0) ++ink_rows;
    if (2 * longest < width) continue;
    // An underline, or the rule under a running head, goes on under the
    // words; an underscore stops about where they start.
    int under = 0;
    for (int x = x0 - 1; x >= 0 && picture.Ink(x, y); --x) ++under;
    for (int x = x1 + 1; x < picture.image.width && picture.Ink(x, y); ++x) ++under;
    if (under > letter) return false;
    ++rule_rows;
  }
  // A rule, thin, and nothing else there.
  const int thickest = std::max(2, letter / 6);
  return rule_rows >= 1 && rule_rows <= thickest && ink_rows <= rule_rows + 2;
}

size_t Restore(const Picture& picture, TextZone& zone) {
  size_t restored = 0;
  std::vector<TextZone>& words = zone.children;
  const bool line = !words.empty() && std::all_of(words.begin(), words.end(), [](const TextZone& w) {
    return w.children.empty() && !w.text.empty();
  });
  if (!line) {
    for (TextZone& child : words) restored += Restore(picture, child);
    return restored;
  }
  for (size_t i = 0; i + 1 < words.size();) {
    TextZone& a = words[i];
    const TextZone& b = words[i + 1];
    if (b.left <= a.right || !RuleBetween(picture, a, b)) {
      ++i;
      continue;
    }
    a.text += "_" + b.text;
    a.right = b.right;
    a.bottom = std::min(a.bottom, b.bottom);
    a.top = std::max(a.top, b.top);
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    ++restored;
  }
  return restored;
}

}  // namespace

size_t RestoreUnderscores(const std::string& document, size_t page_number, TextZone& page) {
  const RenderedPage image = RenderPageAtResolution(document, page_number, kDpi);
  if (!image.error.empty() || image.rgb.empty() || image.page_width <= 0 || image.page_height <= 0) return 0;
  const Picture picture{image, static_cast<double>(image.width) / image.page_width,
                        static_cast<double>(image.height) / image.page_height};
  return Restore(picture, page);
}

}  // namespace quirandelle
