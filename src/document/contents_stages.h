// The stages of a contents draft that read the document, each with its own
// input and output: the text of the contents pages, the entries in it, the
// numbering that turns printed numbers into pages, and the check of each
// entry on its page. What they read comes from djvused or OCR; what they
// make of it, from the pure stages in contents/ (lines, contents lines,
// entries, depths, offsets, headings), which tests feed text directly.
// Shared by the files of the contents draft, not beyond.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "contents/contents_outline.h"
#include "destinations/page_map.h"
#include "document/contents_from_pages.h"
#include "outline/failure.h"

namespace quirandelle {

class OcrMemory;

// The text of the contents pages, and what was read to get it.
struct ContentsText {
  std::vector<ContentsPage> contents;  // the contents pages that have text, as read
  // Pages around the contents, read where the offset or the language to
  // read the contents in is not known: their printed numbers and words.
  std::vector<ContentsPage> around;
  // The contents were read by OCR: the document is a scan, and its body has
  // no text to check against or to take page numbers from either.
  bool scan = false;
  size_t ocr_pages = 0;
  std::string ocr_languages;
  std::vector<size_t> ocr_left_out;  // pages OCR did not finish in time
};

// "page 9: the document has 8 pages", for a page asked for that is not there.
Failure PageNotInDocument(size_t page, size_t page_count);

// The text layers of `pages` into `read`; pages without text are left out.
std::optional<Failure> ReadPages(const std::string& document, const std::vector<size_t>& pages,
                                 const KeepWaiting& keep_waiting, std::vector<ContentsPage>& read);

// The contents pages' text: their text layers, with the underscores their
// pictures show; by OCR where they have none (or where asked).
Outcome<ContentsText> ReadContentsText(const std::string& document, size_t page_count,
                                       const ContentsRequest& request, const KeepWaiting& keep_waiting,
                                       const WorkProgress& progress, std::vector<size_t> left_out_before,
                                       OcrMemory& memory);

// The entries in that text; a failure where no line reads as an entry.
Outcome<std::vector<ContentsEntry>> EntriesOf(const ContentsText& text, const std::vector<size_t>& pages);

// How the entries' printed numbers become pages: the offset given, the page
// titles, or the numbers printed on the pages around the contents (read by
// OCR of their first and last lines on a scan, added to `text.around`).
Outcome<PageNumbering> NumberingOf(const std::string& document, const PageMap& pages,
                                   const ContentsRequest& request, const std::vector<ContentsEntry>& entries,
                                   ContentsText& text, const KeepWaiting& keep_waiting,
                                   const WorkProgress& progress, OcrMemory& memory);

// The entries whose section number ("2.3", "A.1") neither follows the one
// before it (the next at its depth or any above, a first subsection, or a
// new count from 1) nor is followed by the next lose their confirmation:
// OCR misread the number, and likely the title with it.
void UnconfirmNumbersOutOfSequence(std::vector<ContentsEntry>& entries);

// Every entry of `draft` looked for on the page it leads to (on a scan, the
// pages in doubt read by OCR): confirmed, its page put right, found, or
// spaced as its heading prints it.
std::optional<Failure> CheckOnPages(const std::string& document, const PageMap& pages, bool scan,
                                    const KeepWaiting& keep_waiting, const WorkProgress& progress,
                                    OcrMemory& memory, ContentsDraft& draft);

}  // namespace quirandelle
