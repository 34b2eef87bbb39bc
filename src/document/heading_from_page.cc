// A heading taken from the page pane: the line of print under a click, read
// from the page's text layer, put in at the caret as a bookmark to its page.
#include <algorithm>
#include <cctype>

#include "contents/body_headings.h"
#include "contents/contents_extractor.h"
#include "contents/title_text.h"
#include "contents/visual_lines.h"
#include "contents/contents_line.h"
#include "contents/text_layer.h"
#include "contents/unicode_text.h"
#include "editing/editing_commands.h"
#include "outline/destination_fields.h"
#include "destinations/destination.h"
#include "destinations/written_destination.h"
#include "ocr/page_ocr.h"
#include "document/page_texts.h"
#include "document/controller_work.h"
#include "document/heading_from_page.h"
#include "formats/outline_entries.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// The line of `text` (a page's zones) whose band holds the point, the
// nearest to it along the line where several do: a click in a margin beside
// a line takes the line. With `boxes_only`, the page's lines are taken as
// they stand (a layout without words), and the line comes without text.
std::optional<TakenLine> LineAt(const TextZone& text, size_t page, double fx, double fy, bool boxes_only = false) {
  const int width = text.right - text.left, height = text.top - text.bottom;
  if (width <= 0 || height <= 0) return std::nullopt;
  const int x = text.left + static_cast<int>(fx * width);
  const int y = text.top - static_cast<int>(fy * height);
  std::vector<BoxedLine> lines;
  if (boxes_only) {
    for (const TextZone& line : text.children) lines.push_back({{line}, {}});
  } else {
    lines = PageBoxedLines(text);
  }
  const BoxedLine* best = nullptr;
  int best_distance = 0;
  for (const BoxedLine& line : lines) {
    if (y < line.bottom || y > line.top) continue;
    const int distance = x < line.left ? line.left - x : x > line.right ? x - line.right : 0;
    if (best == nullptr || distance < best_distance) best = &line, best_distance = distance;
  }
  if (best == nullptr || (!boxes_only && best->text.empty())) return std::nullopt;
  return TakenLine{best->text, page, {{best->left, best->bottom, best->right, best->top}, width, height}};
}

}  // namespace

std::optional<TakenLine> HeadingFromPage::LineOfPrintAt(size_t page, double fx, double fy) {
  if (document_.busy || document_.path.empty() || !document_.pages || page < 1 || page > document_.pages->size()) return std::nullopt;
  Work work(work_, document_.busy, FileNameOf(document_.path));
  PageTextSource source(document_.path, document_.pages->size(), {.keep_waiting = work.keep_waiting()});
  std::vector<ContentsPage> read;
  if (source.TextLayers({page}, read)) return std::nullopt;
  if (!read.empty()) return LineAt(read.front().text, page, fx, fy);
  // A page without text: where its lines of print stand, from the picture,
  // and the one clicked on read by OCR, alone.
  const PageRead layout = source.LayOut(page);
  if (!TextOf(layout)) return std::nullopt;
  const std::optional<TakenLine> box = LineAt(**layout, page, fx, fy, true);
  if (!box) return std::nullopt;
  const double height = box->place.page_height;
  const PageRead ocr = source.ReadLine(page, (height - box->place.top) / height, (height - box->place.bottom) / height);
  if (!TextOf(ocr)) return std::nullopt;
  std::string text;
  for (const BoxedLine& line : PageBoxedLines(**ocr)) text += (text.empty() ? "" : " ") + line.text;
  if (text.empty()) return std::nullopt;
  TakenLine taken = *box;
  taken.text = std::move(text);
  return taken;
}

std::optional<TakenLine> HeadingFromPage::LinesOfPrintBetween(size_t page, double from_fy, double to_fy) {
  if (document_.busy || document_.path.empty() || !document_.pages || page < 1 || page > document_.pages->size()) return std::nullopt;
  std::vector<ContentsPage> read;
  std::vector<BoxedLine> lines;
  int width = 0, height = 0;
  const auto band = [&](const TextZone& zone, int& low, int& high) {
    width = zone.right - zone.left, height = zone.top - zone.bottom;
    high = zone.top - static_cast<int>(std::min(from_fy, to_fy) * height);
    low = zone.top - static_cast<int>(std::max(from_fy, to_fy) * height);
  };
  int low = 0, high = 0;
  {
    Work work(work_, document_.busy, FileNameOf(document_.path));
    PageTextSource source(document_.path, document_.pages->size(), {.keep_waiting = work.keep_waiting()});
    if (source.TextLayers({page}, read)) return std::nullopt;
    if (!read.empty()) {
      band(read.front().text, low, high);
      lines = PageBoxedLines(read.front().text);
    } else {
      // A page without text: the lines of print in the band, found in the
      // picture, each read by OCR alone.
      const PageRead layout = source.LayOut(page);
      if (!TextOf(layout)) return std::nullopt;
      band(**layout, low, high);
      for (const TextZone& box : TextOf(layout)->children) {
        if (box.top < low || box.bottom > high || height <= 0) continue;
        const PageRead ocr = source.ReadLine(page, static_cast<double>(height - box.top) / height,
                                             static_cast<double>(height - box.bottom) / height);
        if (!TextOf(ocr)) continue;
        std::string text;
        for (const BoxedLine& line : PageBoxedLines(**ocr)) text += (text.empty() ? "" : " ") + line.text;
        lines.push_back({{box}, std::move(text)});
      }
    }
  }
  if (width <= 0 || height <= 0) return std::nullopt;
  TakenLine taken{{}, page, {{width, height, 0, 0}, width, height}};
  Box& box = taken.place;
  for (const BoxedLine& line : lines) {
    if (line.top < low || line.bottom > high || line.text.empty()) continue;
    // A word broken at the line's end is whole again: "Hyphen-" "ation".
    taken.text = EncodeUtf8(JoinWrapped(DecodeUtf8(taken.text), DecodeUtf8(line.text)));
    box = {std::min(box.left, line.left), std::min(box.bottom, line.bottom), std::max(box.right, line.right),
           std::max(box.top, line.top)};
  }
  if (taken.text.empty()) return std::nullopt;
  return taken;
}

std::vector<TakenLine> HeadingFromPage::HeadingsOnPage(size_t page) {
  std::vector<TakenLine> found;
  if (document_.busy || document_.path.empty() || !document_.pages || page < 1 || page > document_.pages->size()) return found;
  // The pages around it show which of its lines are running heads.
  constexpr size_t kAround = 2;
  std::vector<size_t> near;
  for (size_t p = page > kAround ? page - kAround : 1; p <= std::min(document_.pages->size(), page + kAround); ++p) near.push_back(p);
  std::vector<ContentsPage> read;
  {
    Work work(work_, document_.busy, FileNameOf(document_.path));
    PageTextSource source(document_.path, document_.pages->size(), {.keep_waiting = work.keep_waiting()});
    if (source.TextLayers(near, read)) return found;
    if (std::none_of(read.begin(), read.end(), [&](const ContentsPage& p) { return p.page == page; })) {
      // A page without text is read alone: its neighbours tell nothing of it.
      read.clear();
      std::optional<TextZone> text = source.PageText(page);
      if (!text) return found;
      read.push_back({page, std::move(*text)});
    }
  }
  std::vector<PageOfLines> lines;
  int width = 0, height = 0;
  for (const ContentsPage& p : read) {
    lines.push_back({p.page, BuildLines(p.text)});
    if (p.page == page) width = p.text.right - p.text.left, height = p.text.top - p.text.bottom;
  }
  for (const BodyHeading& heading : FindBodyHeadings(lines)) {
    if (heading.page != page) continue;
    found.push_back({EncodeUtf8(heading.title), page, {static_cast<const Box&>(heading), width, height}});
  }
  return found;
}

bool HeadingFromPage::PutInTakenLine(const TakenLine& taken) {
  if (document_.busy || taken.text.empty() || !document_.pages) return false;
  const auto written = WrittenDestination::ForPage(taken.page, *document_.pages);
  if (!written) return false;
  const PlacedContents placed = document_.outline.PlaceTakenLine(view_.Lines(), view_.CurrentSelection(), taken.text, *written);
  if (!placed.change) {
    view_.ShowNotice(placed.why);
    return false;
  }
  view_.ApplyChange(*placed.change);
  view_.ShowNotice(Arg(Arg(translate("quirandelle", "Put in from %1: %2"), NamePage(taken.page, *document_.pages)),
                       taken.text));
  return true;
}

const std::optional<TakenLine>& HeadingFromPage::TakeLinesAt(size_t page, double fx, double from_fy, double to_fy) {
  taken_ = from_fy == to_fy ? LineOfPrintAt(page, fx, from_fy) : LinesOfPrintBetween(page, from_fy, to_fy);
  return taken_;
}

std::optional<TakenLine> HeadingFromPage::TakeNextHeading(size_t page) {
  if (page_headings_of_ != page) {
    page_headings_ = HeadingsOnPage(page);
    page_headings_of_ = page;
  }
  if (page_headings_.empty()) return std::nullopt;
  // After the line taken last, or the first; round again after the last.
  size_t next = 0;
  for (size_t i = 0; i < page_headings_.size(); ++i) {
    if (taken_ && taken_->page == page && taken_->place == page_headings_[i].place) next = (i + 1) % page_headings_.size();
  }
  taken_ = page_headings_[next];
  return taken_;
}

bool HeadingFromPage::PutInTaken() {
  // Each line taken goes in once: a second Ctrl+B wants a new click.
  if (!taken_ || !PutInTakenLine(*taken_)) return false;
  taken_.reset();
  return true;
}

}  // namespace quirandelle
