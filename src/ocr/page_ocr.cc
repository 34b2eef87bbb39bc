#include "ocr/page_ocr.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cmath>
#include <vector>
#include <memory>
#include <string_view>

#include "ocr/leader_dots.h"
#include "ocr/ocr_module.h"
#include "ocr/page_preparation.h"
#include "ocr/tesseract_reading.h"
#include "outline/translation.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

std::atomic<size_t> g_left_running{0};

constexpr int kOcrDpi = 300;
// Enough to see lines and words, not to read them.
constexpr int kLayoutDpi = 150;
// A line read on its own keeps a twentieth of an inch above and below it:
// room for its ascenders, descenders and a slight tilt, short of the next line.
constexpr int kLineMarginsPerInch = 20;

// The runs of pixel rows with ink, [top, bottom), at least `least` rows
// high (thinner ones are rules or specks), looking at the first `columns`
// of each row (all where 0). A slight tilt blurs them, but lines of type
// stay apart by their leading; the fewer the columns, the less it blurs.
std::vector<std::pair<int, int>> InkRows(const std::vector<unsigned char>& grey, int width, int height, int least,
                                         int columns = 0) {
  std::vector<std::pair<int, int>> rows;
  const int looked_at = columns > 0 ? std::min(columns, width) : width;
  for (int y = 0; y < height;) {
    const auto inked = [&](int row) {
      const unsigned char* p = grey.data() + static_cast<size_t>(row) * width;
      return std::any_of(p, p + looked_at, [](unsigned char c) { return c < kInk; });
    };
    if (!inked(y)) {
      ++y;
      continue;
    }
    const int top = y;
    while (y < height && inked(y)) ++y;
    if (y - top >= least) rows.emplace_back(top, y);
  }
  return rows;
}

}  // namespace

OcrOutcome LayOutPage(const std::string& document, size_t page_number) {
  OcrOutcome out;
  PageRows rendering(document, page_number, kLayoutDpi, false, PixelFormat::kGrey);
  RenderedPage& image = rendering.picture();
  if (!image.error.empty()) {
    out.error = image.error;
    return out;
  }
  rendering.Render(0, image.height);
  std::vector<unsigned char> grey = std::move(image.grey);
  const Preparation prepared = PreparePicture(grey, image.width, image.height, kLayoutDpi, !rendering.bitonal());
  EraseLeaderDots(grey, image.width, image.height, kLayoutDpi);
  const auto ink = [&](int x, int y) { return grey[static_cast<size_t>(y) * image.width + x] < kInk; };
  TextZone page;
  page.kind = "page";
  page.right = image.page_width;
  page.top = image.page_height;
  const PagePicture pixels(image.page_width, image.page_height, image.width);
  const auto to_page = [&](int x0, int y0, int x1, int y1, const char* kind) {
    TextZone z;
    z.kind = kind;
    z.left = pixels.PageX(x0);
    z.right = pixels.PageX(x1);
    z.top = pixels.PageY(y0);
    z.bottom = pixels.PageY(y1);
    return z;
  };
  for (const auto& [top, bottom] : InkRows(grey, image.width, image.height, 3)) {
    const int height = bottom - top;
    // Its words: runs of columns with ink, parted by gaps wider than a
    // third of the row's height.
    std::vector<bool> column(image.width, false);
    for (int x = 0; x < image.width; ++x) {
      for (int r = top; r < bottom && !column[x]; ++r) column[x] = ink(x, r);
    }
    TextZone line = to_page(0, top, 0, bottom, "line");
    line.left = page.right, line.right = 0;
    for (int x = 0; x < image.width;) {
      if (!column[x]) {
        ++x;
        continue;
      }
      const int left = x;
      int right = x, gap = 0;
      for (; x < image.width && gap <= height / 3; ++x) {
        if (column[x]) right = x, gap = 0;
        else ++gap;
      }
      TextZone word = to_page(left, top, right + 1, bottom, "word");
      line.left = std::min(line.left, word.left);
      line.right = std::max(line.right, word.right);
      line.children.push_back(std::move(word));
    }
    page.children.push_back(std::move(line));
  }
  if (prepared.turned_degrees != 0) TurnZonesBack(page, prepared.turned_degrees, image.page_width, image.page_height);
  if (!page.children.empty()) out.page = std::move(page);
  return out;
}

size_t OcrEnginesSetUp() {
  const TesseractReading* tesseract = Tesseract();
  return tesseract == nullptr ? 0 : tesseract->engines_set_up();
}

std::string OcrEngineVersion() {
  const TesseractReading* tesseract = Tesseract();
  return tesseract == nullptr ? std::string() : std::string("tesseract ") + tesseract->version();
}

size_t OcrReadingsLeftRunning() { return g_left_running.load(); }
void CountOcrReadingLeftRunning(int change) { g_left_running += change; }

namespace {

using Rows = std::vector<std::pair<int, int>>;

// The rows [top, bottom) of a rendering that a reading reads. A reading of
// the whole page has it rendered before; another renders the rows it looks
// at, and those it picks are rendered after.
using PartsOf = std::function<Rows(PageRows& rendering)>;

// Whether row `y` of a rendering has ink.
bool Inked(const RenderedPage& image, int y) {
  const unsigned char* p = image.grey.data() + static_cast<size_t>(y) * image.width;
  return std::any_of(p, p + image.width, [](unsigned char c) { return c < kInk; });
}

// Page `page_number` rendered for OCR at 300 dpi, grey, prepared as
// page_preparation.h says, and read with `layout` in the rows
// `parts_of` picks; `whole`: the page, its leaders erased first and its
// line-end numbers read again; with `right_of` (page units), only what
// stands to the right of it. Without `may_turn` the page is not turned
// straight, for parts that stand where the page has them. With `strips`,
// a bitonal page is rendered only in the parts read, at its own
// resolution, and those have only their specks taken off: its heads and
// feet, read so on every page, cost no more than their rows, and a page
// number rendered finer than it was scanned is read worse (a 52 as 2).
// A dark band down the page would be ink on every row, and specks all
// over it lines of their own where the heads and feet are looked for: a
// page whose top rows show either is rendered and prepared whole.
OcrOutcome RenderAndRead(const std::string& document, size_t page_number, const std::string& languages,
                         const KeepWaiting& keep_waiting, OcrLayout layout, bool whole, const PartsOf& parts_of,
                         int right_of = 0, bool may_turn = true, bool strips = false) {
  OcrOutcome out;
  const TesseractReading* tesseract = Tesseract(&out.error);
  if (tesseract == nullptr) return out;
  PreparationSteps steps = PreparationStepsInUse();
  steps.deskew = steps.deskew && may_turn;
  // A coarse page is rendered finer (Tesseract reads 200 dpi type much
  // worse than the same type at 300), a finer one no finer than that.
  PageRows rendering(document, page_number, kOcrDpi, strips || !steps.finer, PixelFormat::kGrey);
  RenderedPage& image = rendering.picture();
  if (!image.error.empty()) {
    out.error = image.error;
    return out;
  }
  std::vector<unsigned char>& grey = image.grey;
  const PagePicture pixels(image.page_width, image.page_height, image.width);
  bool in_strips = strips && rendering.bitonal();
  if (in_strips && (steps.bands || steps.despeckle)) {
    const int top_rows = std::min(image.height, image.dpi / 4);
    rendering.Render(0, top_rows);
    in_strips = !(steps.bands && DarkBandsAcross(grey, image.width, 0, top_rows, image.dpi)) &&
                !(steps.despeckle && WhitenSpecksInRows(grey, image.width, image.height, 0, top_rows, image.dpi) > 0);
  }
  Preparation prepared;
  if (!in_strips) {
    // The page is prepared whole (its bands and its tilt are the whole
    // page's); parts given in the page's own rows are read as they stand.
    rendering.Render(0, image.height);
    if (right_of > 0) {
      const int left = std::clamp(pixels.PixelX(right_of), 0, image.width);
      for (int y = 0; y < image.height; ++y) {
        std::fill_n(grey.begin() + static_cast<std::ptrdiff_t>(y) * image.width, left, 0xFF);
      }
    }
    prepared = PreparePicture(grey, image.width, image.height, image.dpi, !rendering.bitonal(), steps);
  }
  if (whole) EraseLeaderDots(grey, image.width, image.height, image.dpi);
  const Rows parts = parts_of(rendering);
  // Tesseract reads the parts, and words of them again with a few pixels
  // around each: a margin that holds those too.
  const int around = image.dpi / kLineMarginsPerInch;
  for (const auto& [top, bottom] : parts) {
    rendering.Render(top - around, bottom + around);
    if (in_strips && steps.despeckle) WhitenSpecksInRows(grey, image.width, image.height, top - around, bottom + around, image.dpi);
  }
  TextZone page;
  page.kind = "page";
  page.right = image.page_width;
  page.top = image.page_height;
  const OcrPicture picture{grey.data(), image.width, image.height, image.dpi, pixels};
  switch (tesseract->read(picture, languages, layout, parts, whole, keep_waiting, page)) {
    case TesseractResult::kRead:
      break;
    case TesseractResult::kNoLanguageData:
      out.error = OcrUnavailable(languages);
      return out;
    case TesseractResult::kFailed:
      out.error = translate("quirandelle", "Tesseract could not read the page");
      return out;
    case TesseractResult::kCancelled:
      out.cancelled = true;
      return out;
  }
  page.children.erase(std::remove_if(page.children.begin(), page.children.end(),
                                     [](const TextZone& line) { return line.children.empty(); }),
                      page.children.end());
  if (prepared.turned_degrees != 0) TurnZonesBack(page, prepared.turned_degrees, image.page_width, image.page_height);
  if (!page.children.empty()) out.page = std::move(page);
  return out;
}

}  // namespace

namespace {

// The first and the last line of print of a rendering, each with a margin
// (none, or only the first, on a page with fewer lines): the first and last
// runs of rows with ink (InkRows'), found from the top and from the bottom,
// rendering a band at a time as far as they reach.
Rows FirstAndLastLineRows(PageRows& rendering) {
  const RenderedPage& image = rendering.picture();
  const int least = std::max(1, image.dpi / 50);
  int band = std::max(1, image.dpi / 4);
  const auto inked = [&](int y, int direction) {
    if (!rendering.Rendered(y)) {
      rendering.Render(direction > 0 ? y : y + 1 - band, direction > 0 ? y + band : y + 1);
      band *= 2;
    }
    return Inked(image, y);
  };
  // The first run of rows with ink at least `least` high from `from` on in
  // `direction`, short of `end`, as [top, bottom); none: {0, 0}.
  const auto first_run = [&](int from, int end, int direction) {
    for (int y = from; y != end;) {
      if (!inked(y, direction)) {
        y += direction;
        continue;
      }
      const int start = y;
      while (y != end && inked(y, direction)) y += direction;
      if (std::abs(y - start) >= least) {
        return direction > 0 ? std::pair{start, y} : std::pair{y + 1, start + 1};
      }
    }
    return std::pair{0, 0};
  };
  const std::pair<int, int> first = first_run(0, image.height, 1);
  // Above the first line's bottom, the runs are the first one's own.
  const std::pair<int, int> last =
      first.second > first.first ? first_run(image.height - 1, first.second - 1, -1) : std::pair{0, 0};
  Rows parts;
  const int margin = image.dpi / kLineMarginsPerInch;
  for (const auto& [top, bottom] : {first, last}) {
    if (bottom > top) parts.emplace_back(std::max(0, top - margin), std::min(image.height, bottom + margin));
  }
  return parts;
}

}  // namespace

std::optional<Failure> FailureOf(const OcrOutcome& read, size_t page) {
  if (read.cancelled) return Cancelled();
  if (read.error.empty()) return std::nullopt;
  if (read.timed_out) return Failure{Failure::Kind::kOcrTooLong, read.error, 0, page};
  return Failure{Failure::Kind::kOcrFailed, read.error, 0, page};
}

OcrOutcome ReadPageByOcr(const std::string& document, size_t page_number, const std::string& languages,
                         const KeepWaiting& keep_waiting, OcrLayout layout) {
  const bool whole = layout != OcrLayout::kFirstAndLastLines;
  return RenderAndRead(document, page_number, languages, keep_waiting, layout, whole,
                       [whole](PageRows& rendering) {
                         if (whole) return Rows{{0, rendering.picture().height}};
                         return FirstAndLastLineRows(rendering);
                       },
                       0, true, !whole);
}

OcrOutcome ReadPageBetweenFirstAndLastLines(const std::string& document, size_t page_number,
                                            const std::string& languages,
                                            const std::optional<TextZone>& first_and_last,
                                            const KeepWaiting& keep_waiting) {
  OcrOutcome out = RenderAndRead(
      document, page_number, languages, keep_waiting, OcrLayout::kAuto, true, [](PageRows& rendering) {
        const Rows lines = FirstAndLastLineRows(rendering);
        if (lines.empty()) return Rows{{0, rendering.picture().height}};
        if (lines.size() < 2 || lines.back().first <= lines.front().second) return Rows{};
        return Rows{{lines.front().second, lines.back().first}};
      });
  if (!out.error.empty() || out.cancelled || !first_and_last) return out;
  // The head's lines in front of the rest, the foot's behind.
  TextZone page = out.page ? std::move(*out.page) : *first_and_last;
  if (out.page) {
    std::vector<TextZone> lines;
    const auto in_head = [&](const TextZone& line) { return line.top + line.bottom > first_and_last->top; };
    for (const TextZone& line : first_and_last->children) {
      if (in_head(line)) lines.push_back(line);
    }
    lines.insert(lines.end(), page.children.begin(), page.children.end());
    for (const TextZone& line : first_and_last->children) {
      if (!in_head(line)) lines.push_back(line);
    }
    page.children = std::move(lines);
  }
  out.page = std::move(page);
  return out;
}

namespace {

// A line of print stands out as a heading where its ink is this much taller
// than the page's middle line's: on the scan copies of the contents bench a
// section's heading stands 1.2 to 1.4 times as tall, a chapter's more, and a
// line of text within a tenth of the middle one, by its letters.
constexpr double kTallerThanBody = 1.15;
// Ink taller than this many body lines is no line of type but a frame, a
// figure or lines run together: a chapter's title in 24-point type over
// 10-point text is 2.4 lines.
constexpr double kTallestLine = 3;
// A page where more than this share of the lines stands out, and more
// than a few, is not one of headings over text (a tilted scan runs lines
// together): nothing is taken.
constexpr double kMostTallShare = 0.25;
constexpr size_t kFewTallLines = 2;
// The share of the page's width, from its left, where its lines are told
// apart: the text's left margin and the start of most lines.
constexpr double kLeftPartForLines = 0.4;

}  // namespace

OcrOutcome ReadTallLinesByOcr(const std::string& document, size_t page_number, const std::string& languages,
                              const std::optional<TextZone>& first_and_last, const KeepWaiting& keep_waiting) {
  std::vector<TextZone> known;  // the tall lines first_and_last holds
  OcrOutcome out = RenderAndRead(
      document, page_number, languages, keep_waiting, OcrLayout::kFirstAndLastLines, false, [&](PageRows& rendering) {
        RenderedPage& image = rendering.picture();
        rendering.Render(0, image.height);
        // Lines are told apart in the left part of the page, where headings
        // begin: a tilt runs them together less there than across it.
        Rows lines = InkRows(image.grey, image.width, image.height, std::max(1, image.dpi / 50),
                             static_cast<int>(image.width * kLeftPartForLines));
        if (lines.size() < 3) return Rows{};
        std::vector<int> heights;
        for (const auto& [top, bottom] : lines) heights.push_back(bottom - top);
        std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
        const double least = kTallerThanBody * heights[heights.size() / 2];
        const double most = kTallestLine * heights[heights.size() / 2];
        std::erase_if(lines, [&](const auto& row) { return row.second - row.first < least || row.second - row.first > most; });
        if (lines.size() > kFewTallLines &&
            static_cast<double>(lines.size()) > kMostTallShare * static_cast<double>(heights.size())) {
          return Rows{};
        }
        const PagePicture pixels(image.page_width, image.page_height, image.width);
        Rows unread;
        const int margin = image.dpi / kLineMarginsPerInch;
        for (const auto& [top, bottom] : lines) {
          const auto read_before = [&, top = top, bottom = bottom](const TextZone& line) {
            const int middle = pixels.PixelY((line.top + line.bottom) / 2);
            return middle >= top && middle < bottom;
          };
          const auto before = first_and_last ? std::find_if(first_and_last->children.begin(),
                                                            first_and_last->children.end(), read_before)
                                             : std::vector<TextZone>::const_iterator{};
          if (first_and_last && before != first_and_last->children.end()) {
            known.push_back(*before);
          } else {
            unread.emplace_back(std::max(0, top - margin), std::min(image.height, bottom + margin));
          }
        }
        return unread;
      });
  if (!out.error.empty() || out.cancelled || known.empty()) return out;
  TextZone page = out.page ? std::move(*out.page) : *first_and_last;
  if (!out.page) page.children.clear();
  page.children.insert(page.children.end(), known.begin(), known.end());
  // From the top down, as the page prints them.
  std::stable_sort(page.children.begin(), page.children.end(),
                   [](const TextZone& a, const TextZone& b) { return a.top > b.top; });
  out.page = std::move(page);
  return out;
}

OcrOutcome ReadColumnByOcr(const std::string& document, size_t page_number, const std::string& languages, int left,
                           const KeepWaiting& keep_waiting) {
  return RenderAndRead(
      document, page_number, languages, keep_waiting, OcrLayout::kOneBlock, true,
      [](PageRows& rendering) { return Rows{{0, rendering.picture().height}}; },
      left);
}

OcrOutcome ReadLineByOcr(const std::string& document, size_t page_number, const std::string& languages,
                         double top, double bottom) {
  return RenderAndRead(document, page_number, languages, {}, OcrLayout::kFirstAndLastLines, false,
                       [top, bottom](PageRows& rendering) {
                         const RenderedPage& image = rendering.picture();
                         // The line with a margin of a twentieth of an inch, as for heads and feet.
                         const int margin = image.dpi / kLineMarginsPerInch;
                         const int from = std::clamp(static_cast<int>(top * image.height) - margin, 0, image.height);
                         const int to = std::clamp(static_cast<int>(bottom * image.height) + margin, 0, image.height);
                         return to > from ? Rows{{from, to}} : Rows{};
                       },
                       0, false, true);
}

}  // namespace quirandelle
