#include <algorithm>
#include <map>

#include "contents/entry_pages.h"
#include "contents/page_range.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Without text, the page numbers of this many pages after the contents are
// read by OCR of the first and last line of print on each page.
constexpr size_t kOcrNumberPages = 12;
// At most this many pages of the body are read for the headings that map
// the entries when the printed numbers do not.
constexpr size_t kMostBodyPagesForHeadings = 2000;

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

std::optional<PageNumbering> NumberingByHeadings(PageTextSource& source, const std::vector<size_t>& contents_pages,
                                                 std::optional<int64_t> roman_offset,
                                                 std::vector<ContentsEntry>& entries, size_t& placed) {
  placed = 0;
  if (source.Scan()) return std::nullopt;
  std::vector<size_t> body;
  for (size_t p = 1; p <= source.page_count() && body.size() < kMostBodyPagesForHeadings; ++p) {
    if (std::find(contents_pages.begin(), contents_pages.end(), p) == contents_pages.end()) body.push_back(p);
  }
  std::vector<ContentsPage> read;
  if (source.TextLayers(body, read)) return std::nullopt;
  std::map<size_t, std::vector<std::string>> lines;
  for (const ContentsPage& page : read) lines[page.page] = PageLines(page.text);
  // Entries lead past the contents, or anywhere when the contents close the book.
  const size_t last = *std::max_element(contents_pages.begin(), contents_pages.end());
  const size_t first_page = last + 1 < source.page_count() ? last + 1 : 1;
  const HeadingOffsets found = OffsetsFromHeadings(entries, PageHeadings(lines), first_page);
  if (!found.offset) return std::nullopt;
  size_t moved = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (found.moved[i] == 0) continue;
    entries[i].found_page = found.moved[i];
    ++moved;
  }
  placed = found.placed;
  PageNumbering numbering;
  numbering.kind = PageNumbering::Kind::kOffset;
  numbering.offset = *found.offset;
  numbering.roman_offset = roman_offset;
  numbering.how = Arg(Arg(translate("quirandelle", "the headings of %1 entries on their pages put printed page 1 on page %2"),
                          static_cast<long long>(found.agreeing)),
                      static_cast<long long>(1 + *found.offset));
  if (moved > 0) {
    numbering.how += translate("quirandelle", ", and %n entries on pages moved by a page that prints no number",
                               nullptr, Count(moved));
  }
  return numbering;
}

}  // namespace quirandelle
