#include <algorithm>

#include "contents/contents_extractor.h"
#include "contents/page_range.h"
#include "document/contents_ocr.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "ocr/underscores.h"
#include "outline/translation.h"

namespace quirandelle {

Outcome<ContentsText> ReadContentsText(PageTextSource& source, const ContentsRequest& request,
                                       std::vector<size_t> left_out_before) {
  ContentsText text;
  if (auto failed = source.TextLayers(request.pages, text.contents)) return *failed;
  text.ocr_left_out = std::move(left_out_before);
  // A PDF's text has no underscores where TeX drew them as rules; the
  // picture shows them.
  if (!request.ocr_always) {
    for (ContentsPage& page : text.contents) RestoreUnderscores(source.document(), page.page, page.text);
  }
  // The pages around the contents: the numbers printed on them give the
  // offset, and their text the language to read the contents in by OCR;
  // read only when one of the two is wanted.
  const bool by_ocr = text.contents.size() < request.pages.size() || request.ocr_always;
  if (!request.offset || (by_ocr && request.ocr_languages.empty())) {
    if (auto failed = source.TextLayers(PagesForOffset(request.pages, source.page_count()), text.around)) {
      return *failed;
    }
  }
  // A scan usually has no hidden text at all: its contents are read by OCR.
  if (by_ocr) {
    if (auto failed = OcrContentsPages(source, request, text)) return *failed;
    if (text.contents.empty() && !text.ocr_left_out.empty()) {
      return Failure{Failure::Kind::kNoText, DescribeLeftOut(text.ocr_left_out)};
    }
  }
  text.scan = source.Scan();
  if (text.contents.empty()) {
    return Failure{Failure::Kind::kNoText,
                   Arg(request.pages.size() == 1 ? translate("quirandelle", "page %1 has no text layer")
                                                 : translate("quirandelle", "pages %1 have no text layer"),
                       PageRangeText(request.pages)) +
                       (text.scan ? translate("quirandelle", ", and OCR read no text on them") : std::string())};
  }
  return text;
}

Outcome<std::vector<ContentsEntry>> EntriesOf(const ContentsText& text, const std::vector<size_t>& pages) {
  std::vector<ContentsEntry> entries = ExtractContents(text.contents);
  if (std::any_of(entries.begin(), entries.end(), [](const ContentsEntry& e) { return !e.label.empty(); })) {
    return entries;
  }
  return Failure{
      Failure::Kind::kNoEntries,
      Arg(pages.size() == 1
              ? translate("quirandelle", "no line of page %1 reads as a title with a page number")
              : translate("quirandelle", "no line of pages %1 reads as a title with a page number"),
          PageRangeText(pages)) +
          (text.scan ? translate("quirandelle", " (read by OCR: they have no text layer)") : std::string())};
}

}  // namespace quirandelle
