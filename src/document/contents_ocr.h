// A contents draft's pages read by OCR: a contents page read again where its
// column of numbers was dropped, and a scan's contents pages found from
// their pictures. Shared by the files of the contents draft, not beyond.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "document/contents_from_pages.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "ocr/page_ocr.h"

namespace quirandelle {

// A contents page read by OCR, again as one block where most of its lines
// came without a page number.
PageRead OcrContentsPage(PageTextSource& source, size_t page, double seconds = kOcrSecondsPerPage);

// The contents pages without text (or all of them, when asked) read by OCR
// into `text.contents`, in the source's languages; pages read while they
// were looked for are not read again.
std::optional<Failure> OcrContentsPages(PageTextSource& source, const ContentsRequest& request, ContentsText& text);

// In a scan (`read` the `searched` pages with text), the contents pages
// `found`: the pages whose picture is laid out as contents are read by OCR,
// and those found come back in `scanned`, with the languages read in.
std::optional<Failure> FindScannedContentsPages(PageTextSource& source, const std::vector<size_t>& searched,
                                                const std::vector<ContentsPage>& read, ContentsPagesRead& scanned,
                                                std::vector<size_t>& found);

}  // namespace quirandelle
