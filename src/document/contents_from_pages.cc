#include "document/contents_from_pages.h"

#include <cmath>

#include "contents/contents_pages.h"
#include "contents/page_range.h"
#include "document/contents_ocr.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "ocr/page_ocr.h"
#include "outline/translation.h"

namespace quirandelle {

std::string DescribeLeftOut(const std::vector<size_t>& pages) {
  return Arg(Arg(pages.size() == 1 ? translate("quirandelle", "OCR did not finish page %1 in %2 seconds: it was left out")
                                   : translate("quirandelle", "OCR did not finish pages %1 in %2 seconds: they were left out"),
                 PageRangeText(pages)),
             static_cast<long long>(std::lround(kOcrSecondsPerPage)));
}

Failure PageNotInDocument(size_t page, size_t page_count) {
  return Failure{Failure::Kind::kNoText,
                 Arg(page_count == 1 ? translate("quirandelle", "page %1: the document has 1 page")
                                     : translate("quirandelle", "page %1: the document has %n pages", nullptr,
                                                 Count(page_count)),
                     static_cast<long long>(page)),
                 0, page};
}

std::string DescribeChecks(const ContentsDraft& draft) {
  return Arg(Arg(translate("quirandelle", "%1 of %2 links confirmed by the headings on their pages"),
                 static_cast<long long>(draft.confirmed)),
             static_cast<long long>(draft.with_page)) +
         DescribeCorrections(draft);
}

bool DraftInDoubt(size_t confirmed, size_t entries) {
  return entries > 0 && static_cast<double>(confirmed) < kLeastConfirmedShare * static_cast<double>(entries);
}

std::string DescribeConfirmed(size_t confirmed, size_t entries) {
  return Arg(entries == 1 ? translate("quirandelle", "%1 of 1 entry confirmed on its page")
                          : translate("quirandelle", "%1 of %n entries confirmed on their pages", nullptr, Count(entries)),
             static_cast<long long>(confirmed));
}

std::string DescribeDraftInDoubt(size_t confirmed, size_t entries) {
  return Arg(entries == 1
                 ? translate("quirandelle",
                             "only %1 of 1 entry was found on its page: this draft is probably wrong — check the "
                             "contents pages or the offset")
                 : translate("quirandelle",
                             "only %1 of %n entries were found on their pages: this draft is probably wrong — check "
                             "the contents pages or the offset",
                             nullptr, Count(entries)),
             static_cast<long long>(confirmed));
}

std::string DescribeCorrections(const ContentsDraft& draft) {
  std::string text;
  if (draft.corrected > 0) {
    text += draft.corrected == 1
                ? translate("quirandelle", "; 1 misread page number put right by its heading")
                : translate("quirandelle", "; %n misread page numbers put right by their headings",
                            nullptr, Count(draft.corrected));
  }
  if (draft.spaced > 0) {
    text += draft.spaced == 1
                ? translate("quirandelle", "; 1 title spaced as its heading prints it")
                : translate("quirandelle", "; %n titles spaced as their headings print them",
                            nullptr, Count(draft.spaced));
  }
  return text;
}

namespace {

// The contents pages found in the pages the source reads first; on a scan
// (with `scanned`), those found by their pictures and read by OCR.
Outcome<std::vector<size_t>> FindContentsPagesIn(PageTextSource& source, ContentsPagesRead* scanned) {
  const std::vector<size_t> searched = PagesToSearchForContents(source.page_count());
  std::vector<ContentsPage> read;
  if (auto failed = source.TextLayers(searched, read)) return *failed;
  if (!source.Scan() || scanned == nullptr) return FindContentsPages(read);
  std::vector<size_t> found;
  if (auto failed = FindScannedContentsPages(source, searched, read, *scanned, found)) return *failed;
  return found;
}

}  // namespace

Outcome<std::vector<size_t>> FindDocumentContentsPages(const std::string& document, const PageMap& pages,
                                                       const KeepWaiting& keep_waiting, ContentsPagesRead* scanned,
                                                       const WorkProgress& progress) {
  PageTextSource source(document, pages.size(),
                        {.languages = scanned != nullptr ? scanned->languages : std::string(),
                         .keep_waiting = keep_waiting,
                         .progress = progress});
  return FindContentsPagesIn(source, scanned);
}

Outcome<ContentsDraft> DraftContents(const std::string& document, const PageMap& pages,
                                     const ContentsRequest& asked, const KeepWaiting& keep_waiting,
                                     const WorkProgress& progress) {
  PageTextSource source(document, pages.size(),
                        {.languages = asked.ocr_languages, .keep_waiting = keep_waiting, .progress = progress});
  return DraftContents(source, pages, asked);
}

Outcome<ContentsDraft> DraftContents(PageTextSource& source, const PageMap& pages, const ContentsRequest& asked) {
  // The contents pages: as asked, or found.
  ContentsRequest request = asked;
  std::vector<size_t> scanned_left_out;  // while the contents pages were looked for
  for (const ContentsPage& page : asked.read_by_ocr) source.Keep(page.page, asked.read_languages, page.text);
  if (request.pages.empty()) {
    ContentsPagesRead scanned{request.ocr_languages, {}};
    Outcome<std::vector<size_t>> found = FindContentsPagesIn(source, &scanned);
    if (!found.ok()) return found.failure();
    request.pages = std::move(*found);
    request.read_by_ocr = std::move(scanned.pages);
    request.read_languages = scanned.languages;
    scanned_left_out = std::move(scanned.left_out);
    if (request.ocr_languages.empty()) request.ocr_languages = scanned.languages;
    if (request.pages.empty()) {
      return Failure{Failure::Kind::kNoEntries,
                     translate("quirandelle",
                               "no page near the start or the end of the document reads as a table "
                               "of contents; name its pages")};
    }
  }
  for (size_t page : request.pages) {
    if (page < 1 || page > pages.size()) {
      return PageNotInDocument(page, pages.size());
    }
  }
  // Their text, the entries in it, and the numbering of their pages.
  Outcome<ContentsText> text = ReadContentsText(source, request, std::move(scanned_left_out));
  if (!text.ok()) return text.failure();
  Outcome<std::vector<ContentsEntry>> entries = EntriesOf(*text, request.pages);
  if (!entries.ok()) return entries.failure();
  Outcome<PageNumbering> numbering = NumberingOf(source, pages, request, *entries, *text);
  if (!numbering.ok()) return numbering.failure();
  ContentsDraft draft;
  draft.entries = std::move(*entries);
  draft.contents_pages = request.pages;
  draft.ocr_pages = text->ocr_pages;
  draft.ocr_languages = text->ocr_languages;
  draft.ocr_left_out = text->ocr_left_out;
  draft.numbering = std::move(*numbering);
  // Each entry checked on its page.
  if (auto failed = CheckOnPages(source, pages, draft)) return *failed;
  UnconfirmNumbersOutOfSequence(draft.entries);
  draft.ocr_readings = source.readings();
  return draft;
}

}  // namespace quirandelle
