// Make Searchable: a scan's pages without text read by OCR on every core
// and stored as the document's hidden text layer (pages, lines and words
// with their boxes), in one store at the end, so that a viewer's Find and
// every draft from the pages read the words without OCR. What is read is
// kept in the user's cache as it is read: a run stopped midway leaves the
// document as it was, and the next one goes on where it stopped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "ocr/page_ocr.h"
#include "document/open_document.h"
#include "outline/failure.h"

namespace quirandelle {

struct SearchableRequest {
  std::vector<size_t> pages;     // from 1; empty: every page
  std::string languages;         // Tesseract's; empty: as the document's text and the locale say
  bool pages_with_text = false;  // read those that have a text layer too, and store over it
  size_t workers = 0;            // readings at once; 0: one on each core
  double seconds_per_page = kOcrSecondsPerPage;  // a reading running longer is given up
  KeepWaiting keep_waiting;
  WorkProgress progress;
};

struct Searchable {
  size_t stored = 0;             // pages given a text layer
  size_t had_text = 0;           // pages left as they were: they have text
  size_t blank = 0;              // pages OCR read nothing on
  size_t kept = 0;               // of those read, those taken from the cache
  std::vector<size_t> left_out;  // pages OCR gave up on, in time
  std::string languages;
};

// The pages of `pages` (empty: every page) that have a text layer.
Outcome<std::vector<size_t>> PagesWithText(const std::string& document, size_t page_count,
                                           const std::vector<size_t>& pages,
                                           const KeepWaiting& keep_waiting);

// Reads and stores as the request says; a failure or a stop at any point
// leaves the document as it was.
Outcome<Searchable> MakeSearchable(const std::string& document, size_t page_count,
                                   const SearchableRequest& request);

// What was done, for people: "Text layer stored on 98 pages; 2 blank".
std::string SearchableReport(const Searchable& done);

class SearchableCommands : private DocumentRoom {
 public:
  SearchableCommands(EditorView& view, Questions& questions, WorkView& work, OpenDocument& document)
      : DocumentRoom(view, questions, work, document) {}
  // Tools › Make Searchable: every page without text read by OCR and
  // stored as the document's text layer; pages that have text are read
  // again only when the user says so.
  void MakeSearchable();
};

}  // namespace quirandelle
