#include "ocr/leader_dots.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quirandelle {
namespace {

constexpr size_t kFewestDots = 4;

struct Mark {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
  std::vector<std::pair<int, int>> pixels;
  int next = -1;  // the mark after it in a row of dots
  bool has_previous = false;
  int center_x() const { return (left + right) / 2; }
  int center_y() const { return (top + bottom) / 2; }
  int height() const { return bottom - top + 1; }
};

// The marks of the picture small enough to be a dot, each with its pixels;
// `seen` marks every pixel of ink visited.
std::vector<Mark> SmallMarks(const std::vector<unsigned char>& grey, int width, int height, int largest) {
  std::vector<uint8_t> seen(grey.size(), 0);
  std::vector<Mark> marks;
  std::vector<std::pair<int, int>> stack, pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      if (seen[at] || grey[at] >= kInk) continue;
      Mark m{x, y, x, y};
      pixels.clear();
      stack.assign(1, {x, y});
      seen[at] = 1;
      bool small = true;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        m.left = std::min(m.left, px), m.right = std::max(m.right, px);
        m.top = std::min(m.top, py), m.bottom = std::max(m.bottom, py);
        if (m.right - m.left >= largest || m.bottom - m.top >= largest) small = false;
        if (small) pixels.emplace_back(px, py);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const size_t n = static_cast<size_t>(ny) * width + nx;
            if (seen[n] || grey[n] >= kInk) continue;
            seen[n] = 1;
            stack.emplace_back(nx, ny);
          }
        }
      }
      const int w = m.right - m.left + 1, h = m.bottom - m.top + 1;
      // Round or square, and mostly filled: a dot, not a comma or a dash.
      if (!small || w < 2 || h < 2 || w > 2 * h || h > 2 * w || 2 * pixels.size() < static_cast<size_t>(w * h)) {
        continue;
      }
      m.pixels = pixels;
      marks.push_back(std::move(m));
    }
  }
  return marks;
}

// Whether the picture has ink between marks `a` and `b` at their height.
bool InkBetween(const std::vector<unsigned char>& grey, int width, const Mark& a, const Mark& b) {
  const int top = std::min(a.top, b.top), bottom = std::max(a.bottom, b.bottom);
  for (int y = top; y <= bottom; ++y) {
    for (int x = a.right + 1; x < b.left; ++x) {
      if (grey[static_cast<size_t>(y) * width + x] < kInk) return true;
    }
  }
  return false;
}

}  // namespace

size_t EraseLeaderDots(std::vector<unsigned char>& grey, int width, int height, int dpi) {
  // A dot of 14-point type is under a millimetre; leaders are set a few
  // millimetres apart at most.
  const int largest = std::max(3, dpi * 35 / 1000);
  const int widest_step = std::max(8, dpi / 4);
  std::vector<Mark> marks = SmallMarks(grey, width, height, largest);
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.left < b.left; });
  for (size_t i = 0; i < marks.size(); ++i) {
    Mark& a = marks[i];
    int best = -1;
    for (size_t j = i + 1; j < marks.size() && marks[j].left <= a.left + widest_step; ++j) {
      const Mark& b = marks[j];
      if (b.has_previous || b.left <= a.right) continue;
      if (std::abs(b.center_y() - a.center_y()) * 2 > std::max(a.height(), b.height())) continue;
      if (best < 0 || b.left < marks[best].left) best = static_cast<int>(j);
    }
    if (best >= 0 && !InkBetween(grey, width, a, marks[best])) {
      a.next = best;
      marks[best].has_previous = true;
    }
  }
  size_t erased = 0;
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].has_previous) continue;
    std::vector<int> row{static_cast<int>(i)};
    while (marks[row.back()].next >= 0) row.push_back(marks[row.back()].next);
    if (row.size() < kFewestDots) continue;
    // Evenly spaced: the runs of steps within half again, or two thirds, of
    // the middle step. A question mark's point or a full stop before the
    // leaders stands at another distance, and stays.
    std::vector<int> steps;
    for (size_t k = 1; k < row.size(); ++k) steps.push_back(marks[row[k]].center_x() - marks[row[k - 1]].center_x());
    std::vector<int> sorted = steps;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const int middle = sorted[sorted.size() / 2];
    const auto even = [&](int s) { return 3 * s >= 2 * middle && 2 * s <= 3 * middle; };
    for (size_t k = 0; k < steps.size();) {
      size_t end = k;
      while (end < steps.size() && even(steps[end])) ++end;
      // Steps k..end-1 are even: marks k..end of the row.
      if (end - k + 1 >= kFewestDots) {
        for (size_t m = k; m <= end; ++m) {
          for (const auto& [x, y] : marks[row[m]].pixels) grey[static_cast<size_t>(y) * width + x] = 255;
          ++erased;
        }
      }
      k = end + 1;
    }
  }
  return erased;
}

}  // namespace quirandelle
