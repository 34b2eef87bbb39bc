#include <algorithm>

#include "bridge/djvused.h"
#include "contents/contents_extractor.h"
#include "contents/page_range.h"
#include "contents/text_layer.h"
#include "document/contents_ocr.h"
#include "document/contents_stages.h"
#include "ocr/underscores.h"
#include "outline/translation.h"

namespace quirandelle {

std::optional<Failure> ReadPages(const std::string& document, const std::vector<size_t>& pages,
                                 const KeepWaiting& keep_waiting, std::vector<ContentsPage>& read) {
  std::vector<std::string> texts;
  const DjvusedOutcome outcome = PrintPageTexts(document, pages, texts, keep_waiting);
  if (outcome.kind == DjvusedOutcome::Kind::kCancelled) return Cancelled();
  if (!outcome.ok()) return Failure{Failure::Kind::kDjvusedFailed, outcome.detail};
  for (size_t i = 0; i < pages.size(); ++i) {
    ParsedTextLayer parsed = ParseTextLayer(texts[i]);
    if (!parsed.error.empty()) {
      return Failure{Failure::Kind::kDjvusedFailed,
                     Arg(Arg(translate("quirandelle", "the text of page %1 is not understood: %2"),
                             static_cast<long long>(pages[i])),
                         parsed.error),
                     0, pages[i]};
    }
    if (parsed.page) read.push_back({pages[i], std::move(*parsed.page)});
  }
  return std::nullopt;
}

Outcome<ContentsText> ReadContentsText(const std::string& document, size_t page_count,
                                       const ContentsRequest& request, const KeepWaiting& keep_waiting,
                                       const WorkProgress& progress, std::vector<size_t> left_out_before,
                                       OcrMemory& memory) {
  ContentsText text;
  if (auto failed = ReadPages(document, request.pages, keep_waiting, text.contents)) return *failed;
  text.ocr_left_out = std::move(left_out_before);
  // A PDF's text has no underscores where TeX drew them as rules; the
  // picture shows them.
  if (!request.ocr_always) {
    for (ContentsPage& page : text.contents) RestoreUnderscores(document, page.page, page.text);
  }
  // The pages around the contents: the numbers printed on them give the
  // offset, and their text the language to read the contents in by OCR;
  // read only when one of the two is wanted.
  const bool by_ocr = text.contents.size() < request.pages.size() || request.ocr_always;
  if (!request.offset || (by_ocr && request.ocr_languages.empty())) {
    if (auto failed = ReadPages(document, PagesForOffset(request.pages, page_count), keep_waiting, text.around)) {
      return *failed;
    }
  }
  // A scan usually has no hidden text at all: its contents are read by OCR.
  if (by_ocr) {
    const std::string languages = OcrLanguagesFor(request.ocr_languages, text.around);
    if (auto failed = OcrContentsPages(document, request, languages, keep_waiting, progress, memory, text)) return *failed;
    if (text.contents.empty() && !text.ocr_left_out.empty()) {
      return Failure{Failure::Kind::kNoText, DescribeLeftOut(text.ocr_left_out)};
    }
  }
  text.scan = text.ocr_pages > 0;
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
