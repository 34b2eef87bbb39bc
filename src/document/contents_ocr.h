// Pages without text read by OCR, for the drafts from the pages: the
// languages to read them in, a page read while the caller's wait goes on,
// many pages read on the cores there are, and a scan's contents pages found
// from their pictures. Shared by the files of the drafts, not beyond.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "document/contents_from_pages.h"
#include "document/contents_stages.h"
#include "ocr/page_ocr.h"

namespace quirandelle {

// "Reading page 3 by OCR", for the work notice.
std::string ReadingByOcr(size_t page);

// Page `page` read by OCR on a thread of its own while the caller's wait
// goes on, so that a window answers and can stop it. A reading that takes
// longer than `seconds` is given up (timed_out, with a message), as is one
// that is stopped, however busy Tesseract still is.
OcrOutcome OcrWaiting(const std::string& document, size_t page, const std::string& languages,
                      const KeepWaiting& keep_waiting, OcrLayout layout = OcrLayout::kAuto,
                      double seconds = kOcrSecondsPerPage);

// What OCR read in one command, so that no page, and no strip of one, is
// read twice: a page read again the same way is taken from here, the first
// and last lines of a page read whole are taken from that reading, a page
// wanted whole whose first and last lines were read is read between them,
// and a column of a page is read only where the page's reading lacks it.
class OcrMemory {
 public:
  // Page `page` as OcrWaiting reads it with `layout`.
  OcrOutcome Read(const std::string& document, size_t page, const std::string& languages,
                  const KeepWaiting& keep_waiting, OcrLayout layout = OcrLayout::kAuto,
                  double seconds = kOcrSecondsPerPage);
  // What page `page` prints to the right of `left`, as ReadColumnByOcr reads it.
  OcrOutcome ReadColumn(const std::string& document, size_t page, const std::string& languages,
                        const KeepWaiting& keep_waiting, int left, double seconds = kOcrSecondsPerPage);
  // Whether page `page` was read as it is laid out (kAuto), in `languages`.
  bool HoldsPage(size_t page, const std::string& languages) const {
    return read_.contains(Key{page, OcrLayout::kAuto, OcrReading::Part::kAsLaidOut, 0, languages});
  }
  // A reading made before this command, in `languages`.
  void Keep(size_t page, const std::string& languages, OcrLayout layout, const TextZone& read);
  // Tesseract's readings in this command, in order.
  const std::vector<OcrReading>& readings() const { return readings_; }

 private:
  struct Key {
    size_t page;
    OcrLayout layout;
    OcrReading::Part part;
    int left;
    std::string languages;
    auto operator<=>(const Key&) const = default;
  };
  OcrOutcome Remember(const Key& key, OcrOutcome out);
  std::map<Key, OcrOutcome> read_;
  std::vector<OcrReading> readings_;
};

// The languages asked for; else those of the document's text on `sample`
// pages; else the user's locale's and English.
std::string OcrLanguagesFor(const std::string& asked, const std::vector<ContentsPage>& sample);

// A contents page read by OCR, again as one block where most of its lines
// came without a page number.
OcrOutcome OcrContentsPage(const std::string& document, size_t page, const std::string& languages,
                           const KeepWaiting& keep_waiting, OcrMemory& memory, double seconds = kOcrSecondsPerPage);

// The contents pages without text (or all of them, when asked) read by OCR
// into `text.contents`, in `languages`; pages read while they were looked
// for are not read again.
std::optional<Failure> OcrContentsPages(const std::string& document, const ContentsRequest& request,
                                        const std::string& languages, const KeepWaiting& keep_waiting,
                                        const WorkProgress& progress, OcrMemory& memory, ContentsText& text);

// In a scan (most of the `searched` pages without text; `read` those with
// text), the contents pages `found`: the pages whose picture is laid out as
// contents are read by OCR in `scanned.languages`, and those found come
// back in `scanned`.
std::optional<Failure> FindScannedContentsPages(const std::string& document, size_t page_count,
                                                const std::vector<size_t>& searched,
                                                const std::vector<ContentsPage>& read,
                                                const KeepWaiting& keep_waiting, const WorkProgress& progress,
                                                OcrMemory& memory, ContentsPagesRead& scanned,
                                                std::vector<size_t>& found);

// Pages `unread` read by OCR with `layout` into `pages` (page p at p - 1),
// on as many threads as there are cores (two at most: Tesseract runs one
// thread each), while this thread answers the caller's wait and shows how
// far it has come, as `doing`. A page that takes longer than a page may is
// given up and left without text.
std::optional<Failure> ReadPagesByOcr(const std::string& document, const std::vector<size_t>& unread,
                                      const std::string& languages, OcrLayout layout, const std::string& doing,
                                      const KeepWaiting& keep_waiting, const WorkProgress& progress,
                                      std::vector<std::optional<TextZone>>& pages);

}  // namespace quirandelle
