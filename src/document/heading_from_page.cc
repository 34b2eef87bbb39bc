// A heading taken from the page pane: the line of print under a click, read
// from the page's text layer, put in at the caret as a bookmark to its page.
#include <algorithm>

#include "contents/contents_extractor.h"
#include "contents/text_layer.h"
#include "document/contents_stages.h"
#include "document/controller_work.h"
#include "document/document_controller.h"
#include "formats/outline_entries.h"
#include "outline/translation.h"

namespace quirandelle {

std::optional<TakenLine> DocumentController::LineOfPrintAt(size_t page, double fx, double fy) {
  if (busy_ || document_path_.empty() || !pages_ || page < 1 || page > pages_->size()) return std::nullopt;
  std::vector<ContentsPage> read;
  {
    Work work(work_, busy_, FileNameOf(document_path_));
    if (ReadPages(document_path_, {page}, work.keep_waiting(), read) || read.empty()) return std::nullopt;
  }
  const TextZone& text = read.front().text;
  const int width = text.right - text.left, height = text.top - text.bottom;
  if (width <= 0 || height <= 0) return std::nullopt;
  const int x = text.left + static_cast<int>(fx * width);
  const int y = text.top - static_cast<int>(fy * height);
  // The line whose band holds the point, the nearest to it along the line
  // where several do; a click in a margin beside a line takes the line.
  const std::vector<BoxedLine> lines = PageBoxedLines(text);
  const BoxedLine* best = nullptr;
  int best_distance = 0;
  for (const BoxedLine& line : lines) {
    if (y < line.bottom || y > line.top) continue;
    const int distance = x < line.left ? line.left - x : x > line.right ? x - line.right : 0;
    if (best == nullptr || distance < best_distance) best = &line, best_distance = distance;
  }
  if (best == nullptr || best->text.empty()) return std::nullopt;
  TakenLine taken{best->text, page};
  taken.place = {{best->left, best->bottom, best->right, best->top}, width, height};
  return taken;
}

bool DocumentController::PutInTakenLine(const TakenLine& taken) {
  if (busy_ || taken.text.empty()) return false;
  OutlineEntry entry;
  entry.title = taken.text;
  entry.page = static_cast<int64_t>(taken.page);
  const PlacedContents placed =
      outline_.PlaceOutline(view_.Lines(), view_.CurrentSelection(), OutlineTextFromEntries({entry}));
  if (!placed.change) {
    view_.ShowNotice(placed.why);
    return false;
  }
  view_.ApplyChange(*placed.change);
  view_.ShowNotice(Arg(Arg(translate("quirandelle", "Put in from page %1: %2"), static_cast<long long>(taken.page)),
                       taken.text));
  return true;
}

}  // namespace quirandelle
