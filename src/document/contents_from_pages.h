// A draft outline from the printed contents of a document: the text of the
// contents pages (their text layer, or OCR), the entries read from it, and their
// printed page labels are turned into the document's pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "contents/contents_outline.h"
#include "destinations/page_map.h"
#include "document/page_texts.h"
#include "ocr/page_ocr.h"
#include "outline/failure.h"

namespace quirandelle {

// A scan's pages read by OCR while its contents were looked for, so that
// drafting from them does not read them again.
struct ContentsPagesRead {
  std::string languages;  // in: asked for ("" for the default); out: those read in
  std::vector<ContentsPage> pages;  // out: the contents pages found, as read
  std::vector<size_t> left_out;     // out: pages OCR did not finish in time
};

struct ContentsRequest {
  std::vector<size_t> pages;      // the contents pages, from 1, within the document; none: find them
  std::optional<int64_t> offset;  // document page minus printed number, when the user knows it
  // Tesseract's languages for pages without text ("rus+eng"); empty: those
  // of the user's locale, and English.
  std::string ocr_languages;
  bool ocr_always = false;  // read the contents pages by OCR even where they have text
  // Pages read by OCR before, in `read_languages`: not read again in those.
  std::vector<ContentsPage> read_by_ocr;
  std::string read_languages;
  double ocr_seconds_per_page = kOcrSecondsPerPage;  // a contents page's reading may take this long
};

// A draft: the entries and what was done to find them. Where there is none,
// a Failure says why.
struct ContentsDraft {
  std::vector<ContentsEntry> entries;
  std::vector<size_t> contents_pages;  // the pages read: as asked, or as found
  size_t ocr_pages = 0;                // of them, those read by OCR (a scan's)
  std::string ocr_languages;           // in these languages
  // Pages OCR did not finish in time: the draft went on without them.
  std::vector<size_t> ocr_left_out;
  PageNumbering numbering;
  size_t found_by_heading = 0;  // entries whose lost page was found by their heading
  // Tesseract's readings for the draft, in order: the page, and how.
  std::vector<OcrReading> ocr_readings;
  // Of the entries that lead to a page with text (or whose number was
  // misread): those whose title is a heading of
  // that page; those whose printed number was misread and that their heading
  // put right; those whose title, run together in the text layer, was spaced
  // as the heading prints it.
  size_t with_page = 0, confirmed = 0, corrected = 0, spaced = 0;
};

// "150 of 165 links confirmed by the headings on their pages; 2 misread
// page numbers put right; 40 titles spaced as their headings print them".
std::string DescribeChecks(const ContentsDraft& draft);
// DescribeChecks without the links confirmed: "; 2 misread page numbers put
// right by their headings; 40 titles spaced as their headings print them".
std::string DescribeCorrections(const ContentsDraft& draft);

// Below this share of its entries confirmed on their pages, a draft is put
// in only once the user agrees. Measured on the contents benchmark's books
// (73 text layers and scans): the drafts less than 80% right (title and
// page) had at most 81% confirmed, unless their pages themselves print the
// same wrong titles; those mostly right, 79% and more.
constexpr double kLeastConfirmedShare = 0.85;
bool DraftInDoubt(size_t confirmed, size_t entries);
// "71 of 76 entries confirmed on their pages".
std::string DescribeConfirmed(size_t confirmed, size_t entries);
// "only 3 of 76 entries were found on their pages: this draft is probably
// wrong — check the contents pages or the offset".
std::string DescribeDraftInDoubt(size_t confirmed, size_t entries);

// "OCR did not finish pages 3–4 in 90 seconds: they were left out".
std::string DescribeLeftOut(const std::vector<size_t>& pages);

// The pages that hold the printed contents, found from the text of the
// front and the end of the document; empty when none reads as contents.
// With `scanned`, a document without text there (a scan) has its pages that
// look like contents read by OCR, in `scanned->languages`, and the pages
// found come back as read.
Outcome<std::vector<size_t>> FindDocumentContentsPages(const std::string& document, const PageMap& pages,
                                                       const KeepWaiting& keep_waiting,
                                                       ContentsPagesRead* scanned = nullptr,
                                                       const WorkProgress& progress = {});

// The draft, in stages: the contents pages (as asked, or found), their text
// (text layer or OCR), the entries in it, the numbering that turns their
// printed numbers into pages, and each entry checked on its page.
Outcome<ContentsDraft> DraftContents(const std::string& document, const PageMap& pages,
                                     const ContentsRequest& asked, const KeepWaiting& keep_waiting = {},
                                     const WorkProgress& progress = {});
// The same, from the page texts of `source`: all it reads stays there.
Outcome<ContentsDraft> DraftContents(PageTextSource& source, const PageMap& pages, const ContentsRequest& asked);

}  // namespace quirandelle
