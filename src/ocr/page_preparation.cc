#include "ocr/page_preparation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "ocr/leader_dots.h"

namespace quirandelle {
namespace {

std::atomic<unsigned> g_steps{0b11111};

constexpr unsigned Bits(const PreparationSteps& s) {
  return (s.binarise ? 1u : 0u) | (s.bands ? 2u : 0u) | (s.deskew ? 4u : 0u) | (s.finer ? 8u : 0u) |
         (s.despeckle ? 16u : 0u);
}

// Sauvola's constants as Tesseract and Leptonica take them: how far below
// the local mean a pixel must fall, where the local spread is small, to be
// ink; and the largest spread of greys.
constexpr double kSauvolaFactor = 0.34;
constexpr double kSauvolaRange = 128;
// The windows: a sixth of an inch, a few letters across.
constexpr int kWindowsPerInch = 6;

// A band is darker than this share of the paper's mean, over its whole
// length: print never covers a column of a page so densely, and paper in
// the dimmest light of a photographed page stays above it.
constexpr double kBandShareOfPaper = 0.25;
// Looked for in this share of the picture at each edge, at least this
// share of an inch wide (thinner: a rule), whitened with this margin.
constexpr double kBandReach = 0.15;
constexpr int kThinnestBandPerInch = 50;
constexpr int kBandMarginPerInch = 30;

// A speck: a blot of ink of at most this many pixels at 300 dpi (a full
// stop at 6 points has about 16); or, with nothing else within a
// twenty-fifth of an inch, of at most the larger size (a full stop at 12
// points has about 40, and stands by its word).
constexpr int kLargestSpeckAt300 = 10;
constexpr int kLargestLoneSpeckAt300 = 36;
constexpr int kLoneWithinPerInch = 25;
// A page is dirty with at least this many specks a square inch; on a clean
// one the few found are more often bits of print (a dot, a broken serif).
constexpr double kSpecksPerSquareInch = 3;

// Tilts under this are left alone: Tesseract reads them as well, and a
// turn blurs the type a little.
constexpr double kLeastTurnDegrees = 0.25;
constexpr double kMostSkewDegrees = 3;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The means of the lines of a picture (columns, or rows), `count` of them
// each `length` long, pixel i of line j at grey[j * along + i * across].
std::vector<double> LineMeans(const std::vector<unsigned char>& grey, int count, int length, size_t along,
                              size_t across) {
  std::vector<double> means(static_cast<size_t>(count));
  for (int j = 0; j < count; ++j) {
    uint64_t sum = 0;
    for (int i = 0; i < length; ++i) sum += grey[static_cast<size_t>(j) * along + static_cast<size_t>(i) * across];
    means[static_cast<size_t>(j)] = static_cast<double>(sum) / length;
  }
  return means;
}

// The lines to whiten at each end of `means` (a band's far side, counted
// from that end), within the reach.
std::pair<int, int> BandsAtEnds(const std::vector<double>& means, int dpi) {
  const int count = static_cast<int>(means.size());
  std::vector<double> sorted = means;
  std::sort(sorted.begin(), sorted.end());
  const double paper = sorted[sorted.size() * 9 / 10];
  const auto dark = [&](int i) { return means[static_cast<size_t>(i)] < kBandShareOfPaper * paper; };
  const int reach = static_cast<int>(count * kBandReach);
  const int thinnest = std::max(2, dpi / kThinnestBandPerInch);
  const int margin = dpi / kBandMarginPerInch;
  // From one end inwards: the inner side of the innermost dark run wide
  // enough, within reach.
  const auto from_end = [&](int start, int step) {
    int whiten = 0;
    for (int i = 0; i < reach;) {
      if (!dark(start + step * i)) {
        ++i;
        continue;
      }
      const int first = i;
      while (i < reach && dark(start + step * i)) ++i;
      if (i - first >= thinnest) whiten = std::min(count / 2, i + margin);
    }
    return whiten;
  };
  return {from_end(0, 1), from_end(count - 1, -1)};
}

}  // namespace

PreparationSteps PreparationStepsInUse() {
  const unsigned b = g_steps.load();
  PreparationSteps steps;
  steps.binarise = (b & 1u) != 0;
  steps.bands = (b & 2u) != 0;
  steps.deskew = (b & 4u) != 0;
  steps.finer = (b & 8u) != 0;
  steps.despeckle = (b & 16u) != 0;
  return steps;
}

void UsePreparationSteps(const PreparationSteps& steps) { g_steps = Bits(steps); }

void BinariseLocally(std::vector<unsigned char>& grey, int width, int height, int dpi) {
  if (width <= 0 || height <= 0) return;
  const int half = std::max(7, dpi / kWindowsPerInch / 2);
  // The window's sums run down the picture a row at a time: per column the
  // sums over the window's rows, then across them for each pixel.
  std::vector<uint64_t> column_sum(static_cast<size_t>(width)), column_squares(static_cast<size_t>(width));
  const auto add_row = [&](int y, int sign) {
    const unsigned char* p = grey.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const uint64_t v = p[x];
      if (sign > 0) column_sum[x] += v, column_squares[x] += v * v;
      else column_sum[x] -= v, column_squares[x] -= v * v;
    }
  };
  std::vector<unsigned char> out(grey.size());
  std::vector<uint64_t> run_sum(static_cast<size_t>(width) + 1), run_squares(static_cast<size_t>(width) + 1);
  for (int y = 0; y <= std::min(height - 1, half); ++y) add_row(y, 1);
  for (int y = 0; y < height; ++y) {
    const int top = std::max(0, y - half), bottom = std::min(height - 1, y + half);
    for (int x = 0; x < width; ++x) {
      run_sum[x + 1] = run_sum[x] + column_sum[x];
      run_squares[x + 1] = run_squares[x] + column_squares[x];
    }
    const unsigned char* p = grey.data() + static_cast<size_t>(y) * width;
    unsigned char* q = out.data() + static_cast<size_t>(y) * width;
    const double rows = bottom - top + 1;
    for (int x = 0; x < width; ++x) {
      const int left = std::max(0, x - half), right = std::min(width - 1, x + half);
      const double n = rows * (right - left + 1);
      const double mean = static_cast<double>(run_sum[right + 1] - run_sum[left]) / n;
      const double variance = static_cast<double>(run_squares[right + 1] - run_squares[left]) / n - mean * mean;
      const double spread = std::sqrt(std::max(0.0, variance));
      const double threshold = mean * (1 + kSauvolaFactor * (spread / kSauvolaRange - 1));
      q[x] = p[x] < threshold ? 0 : 0xFF;
    }
    // The window moves a row down.
    if (y + half + 1 < height) add_row(y + half + 1, 1);
    if (y - half >= 0) add_row(y - half, -1);
  }
  grey = std::move(out);
}

int WhitenDarkBands(std::vector<unsigned char>& grey, int width, int height, int dpi) {
  if (width <= 0 || height <= 0) return 0;
  const size_t w = static_cast<size_t>(width);
  const auto [left, right] = BandsAtEnds(LineMeans(grey, width, height, 1, w), dpi);
  const auto [top, bottom] = BandsAtEnds(LineMeans(grey, height, width, w, 1), dpi);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = grey.data() + static_cast<size_t>(y) * w;
    if (y < top || y >= height - bottom) {
      std::fill_n(row, width, 0xFF);
      continue;
    }
    std::fill_n(row, left, 0xFF);
    std::fill_n(row + width - right, right, 0xFF);
  }
  return left + right + top + bottom;
}

bool DarkBandsAcross(const std::vector<unsigned char>& grey, int width, int top, int bottom, int dpi) {
  if (width <= 0 || bottom <= top) return false;
  const size_t w = static_cast<size_t>(width);
  const std::vector<unsigned char> rows(grey.begin() + static_cast<std::ptrdiff_t>(top * w),
                                        grey.begin() + static_cast<std::ptrdiff_t>(bottom * w));
  const auto [left, right] = BandsAtEnds(LineMeans(rows, width, bottom - top, 1, w), dpi);
  return left + right > 0;
}

int WhitenSpecks(std::vector<unsigned char>& grey, int width, int height, int dpi) {
  const int always = std::max(1, kLargestSpeckAt300 * dpi * dpi / (300 * 300));
  const int largest = std::max(always, kLargestLoneSpeckAt300 * dpi * dpi / (300 * 300));
  const int within = std::max(1, dpi / kLoneWithinPerInch);
  const size_t w = static_cast<size_t>(width);
  // Whether a blot is alone: no ink around its box but its own.
  const auto alone = [&](const std::vector<size_t>& pixels) {
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (size_t at : pixels) {
      const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    size_t ink = 0;
    for (int y = std::max(0, y0 - within); y <= std::min(height - 1, y1 + within); ++y) {
      const unsigned char* row = grey.data() + static_cast<size_t>(y) * w;
      for (int x = std::max(0, x0 - within); x <= std::min(width - 1, x1 + within); ++x) ink += row[x] < kInk;
    }
    return ink == pixels.size();
  };
  std::vector<unsigned char> seen(grey.size());
  std::vector<size_t> blot, todo, specks;  // specks: their pixels, one after another
  int found = 0;
  for (size_t start = 0; start < grey.size(); ++start) {
    if (seen[start] || grey[start] >= kInk) continue;
    // The blot's pixels, eight ways connected, as far as it is small.
    blot.clear();
    todo.assign(1, start);
    seen[start] = 1;
    bool large = false;
    while (!todo.empty()) {
      const size_t at = todo.back();
      todo.pop_back();
      blot.push_back(at);
      const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const size_t n = static_cast<size_t>(ny) * w + static_cast<size_t>(nx);
          if (seen[n] || grey[n] >= kInk) continue;
          seen[n] = 1;
          todo.push_back(n);
        }
      }
      large = large || static_cast<int>(blot.size() + todo.size()) > largest;
    }
    if (large || (static_cast<int>(blot.size()) > always && !alone(blot))) continue;
    specks.insert(specks.end(), blot.begin(), blot.end());
    ++found;
  }
  const double square_inches = static_cast<double>(width) * height / (static_cast<double>(dpi) * dpi);
  if (found < kSpecksPerSquareInch * square_inches) return 0;
  for (size_t at : specks) grey[at] = 0xFF;
  return found;
}

int WhitenSpecksInRows(std::vector<unsigned char>& grey, int width, int height, int top, int bottom, int dpi) {
  top = std::clamp(top, 0, height);
  bottom = std::clamp(bottom, top, height);
  if (width <= 0 || bottom == top) return 0;
  const auto first = grey.begin() + static_cast<std::ptrdiff_t>(top) * width;
  const auto last = grey.begin() + static_cast<std::ptrdiff_t>(bottom) * width;
  std::vector<unsigned char> rows(first, last);
  const int found = WhitenSpecks(rows, width, bottom - top, dpi);
  if (found > 0) std::copy(rows.begin(), rows.end(), first);
  return found;
}

double MeasureSkew(const std::vector<unsigned char>& grey, int width, int height) {
  // Ink on a grid a few pixels apart is plenty to see lines by.
  const int step = std::max(1, std::min(width, height) / 800);
  std::vector<std::pair<int, int>> ink;
  for (int y = 0; y < height; y += step) {
    const unsigned char* row = grey.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; x += step) {
      if (row[x] < kInk) ink.emplace_back(x, y);
    }
  }
  if (ink.size() < 200) return 0;
  // At the right angle the rows of ink, counted along lines of that slope,
  // are tall where the lines of print run and empty between them: the sum
  // of their squares is highest.
  const int bins = height / step + width / step + 2;
  std::vector<int> counts(static_cast<size_t>(bins));
  const auto sharpness = [&](double degrees) {
    std::fill(counts.begin(), counts.end(), 0);
    const double slope = std::tan(Radians(degrees));
    const double offset = width * std::abs(slope) / step + 1;
    for (const auto& [x, y] : ink) {
      const int bin = static_cast<int>((y - x * slope) / step + offset);
      if (bin >= 0 && bin < bins) ++counts[static_cast<size_t>(bin)];
    }
    double sum = 0;
    for (int c : counts) sum += static_cast<double>(c) * c;
    return sum;
  };
  double best = 0, best_sharpness = sharpness(0);
  for (double d = -kMostSkewDegrees; d <= kMostSkewDegrees + 1e-9; d += 0.1) {
    const double s = sharpness(d);
    if (s > best_sharpness) best = d, best_sharpness = s;
  }
  const double coarse = best;
  for (double d = coarse - 0.1; d <= coarse + 0.1 + 1e-9; d += 0.02) {
    const double s = sharpness(d);
    if (s > best_sharpness) best = d, best_sharpness = s;
  }
  return best;
}

void TurnPicture(std::vector<unsigned char>& grey, int width, int height, double degrees) {
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  std::vector<unsigned char> out(grey.size(), 0xFF);
  const auto at = [&](int x, int y) -> double {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFF;
    return grey[static_cast<size_t>(y) * width + x];
  };
  for (int y = 0; y < height; ++y) {
    unsigned char* row = out.data() + static_cast<size_t>(y) * width;
    const double dy = y - cy;
    for (int x = 0; x < width; ++x) {
      // Where this pixel comes from: turned back the other way.
      const double dx = x - cx;
      const double sx = cx + dx * c + dy * s, sy = cy - dx * s + dy * c;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      if (x0 < -1 || y0 < -1 || x0 >= width || y0 >= height) continue;
      const double fx = sx - x0, fy = sy - y0;
      const double v = (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                       (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
      row[x] = static_cast<unsigned char>(std::lround(v));
    }
  }
  grey = std::move(out);
}

void TurnZonesBack(TextZone& zone, double degrees, int page_width, int page_height) {
  // Page coordinates run up from the foot: a clockwise turn of the picture
  // is a counter-clockwise one of y upwards; turning back is the other way.
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  const double cx = page_width / 2.0, cy = page_height / 2.0;
  const double dx = (zone.left + zone.right) / 2.0 - cx, dy = (zone.top + zone.bottom) / 2.0 - cy;
  const int x = static_cast<int>(std::lround(cx + dx * c - dy * s - (zone.left + zone.right) / 2.0));
  const int y = static_cast<int>(std::lround(cy + dx * s + dy * c - (zone.top + zone.bottom) / 2.0));
  if (zone.kind != "page") {
    zone.left += x, zone.right += x;
    zone.top += y, zone.bottom += y;
  }
  for (TextZone& child : zone.children) TurnZonesBack(child, degrees, page_width, page_height);
}

Preparation PreparePicture(std::vector<unsigned char>& grey, int width, int height, int dpi, bool photo,
                           const PreparationSteps& steps) {
  Preparation done;
  if (steps.bands) WhitenDarkBands(grey, width, height, dpi);
  if (steps.binarise && photo) BinariseLocally(grey, width, height, dpi);
  if (steps.despeckle) WhitenSpecks(grey, width, height, dpi);
  if (steps.deskew) {
    const double skew = MeasureSkew(grey, width, height);
    if (std::abs(skew) >= kLeastTurnDegrees) {
      TurnPicture(grey, width, height, -skew);
      done.turned_degrees = -skew;
    }
  }
  return done;
}

}  // namespace quirandelle
