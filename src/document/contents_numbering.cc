#include <algorithm>

#include "contents/page_range.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Without text, the page numbers of this many pages after the contents are
// read by OCR of the first and last line of print on each page.
constexpr size_t kOcrNumberPages = 12;

}  // namespace

Outcome<PageNumbering> NumberingOf(PageTextSource& source, const PageMap& pages, const ContentsRequest& request,
                                   const std::vector<ContentsEntry>& entries, ContentsText& text) {
  const WorkProgress& progress = source.progress();
  PageNumbering numbering;
  if (request.offset) {
    numbering.kind = PageNumbering::Kind::kOffset;
    numbering.offset = *request.offset;
    numbering.how = Arg(translate("quirandelle", "the offset given: printed page 1 is page %1"),
                        static_cast<long long>(1 + *request.offset));
    return numbering;
  }
  // The numbers printed on the pages around the contents: the offset, and
  // a check on page titles that seem to hold the printed numbers.
  if (text.around.empty() && text.scan) {
    // No text around the contents either: the page numbers printed at the
    // top and foot of the pages that follow them, read by OCR.
    const size_t last = *std::max_element(request.pages.begin(), request.pages.end());
    const size_t end = std::min(pages.size(), last + kOcrNumberPages);
    for (size_t p = last + 1; p <= end; ++p) {
      if (progress) {
        progress(Arg(translate("quirandelle", "Reading the page number of page %1 by OCR"),
                     static_cast<long long>(p)),
                 p - last - 1, end - last);
      }
      PageRead ocr = source.Read(p, OcrLayout::kFirstAndLastLines);
      if (ocr.cancelled()) return Cancelled();
      if (TextOf(ocr)) text.around.push_back({p, std::move(**ocr)});
    }
  }
  const FoundOffset found = FindPageOffset(text.around, request.pages);
  if (TitlesHoldLabels(entries, pages) &&
      !(found.offset && TitlesContradictPrintedNumbers(text.around, pages, request.pages))) {
    numbering.kind = PageNumbering::Kind::kTitles;
    numbering.how = translate("quirandelle", "the page titles hold the printed page numbers");
    return numbering;
  }
  if (!found.offset) {
    return Failure{Failure::Kind::kNoNumbering,
                   Arg(translate("quirandelle",
                                 "the printed page numbers cannot be turned into pages: %1. Give "
                                 "the offset: the document's page number minus the printed one"),
                       found.why)};
  }
  numbering.kind = PageNumbering::Kind::kOffset;
  numbering.offset = *found.offset;
  numbering.roman_offset = found.roman_offset;
  numbering.how = found.how;
  return numbering;
}

}  // namespace quirandelle
