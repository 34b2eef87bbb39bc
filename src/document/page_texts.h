// Where a page's text comes from, decided in one place: one source for one
// document and one command, asked for page texts by every draft and check
// from the pages. A page gives the document's own text layer (djvused's
// print-txt) where it has one; where it has none and the document is a scan,
// or the command needs that very page, its picture is read by OCR, in the
// languages the source settles once. The features get texts, not where they
// came from; what OCR read is kept for the command, so no page is read twice.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "bridge/process.h"
#include "contents/contents_extractor.h"
#include "ocr/page_ocr.h"
#include "outline/failure.h"

namespace quirandelle {

// One reading of a page by OCR: as its layout reads it, only the rows
// between its first and last lines (read before), only a column at its
// right, or only its lines in larger type.
struct OcrReading {
  enum class Part { kAsLaidOut, kBetweenFirstAndLastLines, kRightColumn, kTallLines };
  size_t page = 0;
  OcrLayout layout = OcrLayout::kAuto;
  Part part = Part::kAsLaidOut;
};

// What the user chose about OCR for one command.
struct OcrChoice {
  // Tesseract's languages ("rus+eng"); empty: those of the document's text,
  // else the user's locale's and English.
  std::string languages;
  bool allowed = true;  // false: a page without a text layer gives no text
  KeepWaiting keep_waiting;
  WorkProgress progress;
};

// The one rule for what a document is: a scan when most of the pages looked
// at have no text layer. Pages without text in a document that has it are
// blank (a title's back, an empty verso).
bool MostPagesWithoutText(size_t with_text, size_t looked_at);

// Page texts: page p at p - 1, none where the page gave no text.
struct PageTexts {
  std::vector<std::optional<TextZone>> pages;
  size_t by_ocr = 0;  // of the pages asked, those whose text OCR read
  // The pages of `asked` that gave text, in that order.
  std::vector<ContentsPage> Of(const std::vector<size_t>& asked) const;
};

// A page's text as the source hands it to a feature: none where the page
// gives no text (a blank page), or why it could not be had: kCancelled,
// kOcrTooLong (OCR did not finish it in the time a page may take: it is left
// out), kOcrFailed (its text layer among them). Decided once, as OCR's
// reading leaves it.
using PageRead = Outcome<std::optional<TextZone>>;
// The text of `read`; null where it failed or the page gives none.
inline const TextZone* TextOf(const PageRead& read) { return read.ok() && *read ? &**read : nullptr; }
// Whether `read` is a page OCR did not finish in its time.
inline bool TookTooLong(const PageRead& read) { return !read.ok() && read.failure().kind == Failure::Kind::kOcrTooLong; }

// "Reading page 3 by OCR", for the work notice.
std::string ReadingByOcr(size_t page);

// Page `page` read by OCR on a worker (ocr_workers.h) while the caller's
// wait goes on, so that a window answers and can stop it. A reading that
// takes longer than `seconds` is given up (timed_out, with a message), as is
// one that is stopped, at once, however busy Tesseract still is: the worker
// finishes it alone.
OcrOutcome OcrWaiting(const std::string& document, size_t page, const std::string& languages,
                      const KeepWaiting& keep_waiting, OcrLayout layout = OcrLayout::kAuto,
                      double seconds = kOcrSecondsPerPage);

class DocumentReadings;

// Pages `unread` read by OCR with `layout` into `pages` (page p at p - 1),
// on `workers` workers at once (0: one for each core this process may run
// on, two at most; each runs one Tesseract thread), while this thread
// answers the caller's wait and shows how far it has come, as `doing`. A
// page that takes longer than a page may is given up and left without
// text; stopped, the readings in flight are left to their workers. With
// `kept`, a page read before is taken from there, and each page read is
// kept as soon as it is.
std::optional<Failure> ReadPagesByOcr(const std::string& document, const std::vector<size_t>& unread,
                                      const std::string& languages, OcrLayout layout, const std::string& doing,
                                      const KeepWaiting& keep_waiting, const WorkProgress& progress,
                                      std::vector<std::optional<TextZone>>& pages,
                                      const std::shared_ptr<DocumentReadings>& kept = nullptr, size_t workers = 0,
                                      std::vector<size_t>* out_of_time = nullptr,
                                      double seconds_per_page = kOcrSecondsPerPage);

class PageTextSource {
 public:
  PageTextSource(std::string document, size_t page_count, OcrChoice choice = {});

  const std::string& document() const { return document_; }
  size_t page_count() const { return page_count_; }
  const KeepWaiting& keep_waiting() const { return choice_.keep_waiting; }
  const WorkProgress& progress() const { return choice_.progress; }

  // The texts of `pages`, all of them as one batch: their text layers, and,
  // on a scan, those without read by OCR with `layout` on the cores there
  // are, shown as `doing`. The first pages a source is asked for settle
  // whether the document is a scan.
  std::optional<Failure> Texts(const std::vector<size_t>& pages, PageTexts& texts,
                               OcrLayout layout = OcrLayout::kAuto, const std::string& doing = {});
  // The pages of `pages` that have a text layer, as it reads; pages whose
  // text is wanted only where the document holds it.
  std::optional<Failure> TextLayers(const std::vector<size_t>& pages, std::vector<ContentsPage>& read);
  // Page `page` wanted whatever the document is: its text layer, else (OCR
  // allowed) its picture read by OCR with `layout`, alone.
  PageRead Read(size_t page, OcrLayout layout = OcrLayout::kAuto, double seconds = kOcrSecondsPerPage);
  // The same as the user points at it; none where it gives no text.
  std::optional<TextZone> PageText(size_t page);

  // Whether the document is a scan: the first pages looked at were mostly
  // without text, or a page without text was read by OCR.
  bool Scan() const;
  // The languages OCR reads in, settled on the first asking: those chosen;
  // else those of the text layers read last (the pages a command reads
  // before those it needs OCR for: around them, or among them); else the
  // user's locale's and English.
  const std::string& Languages();
  // Empty when OCR can read in Languages(); else what is missing.
  std::string OcrMissing();

  // Page `page` read by OCR with `layout`, even where it has a text layer:
  // taken from what was read in this command where the same reading, or
  // one that holds it, was made.
  PageRead ReadByOcr(size_t page, OcrLayout layout = OcrLayout::kAuto, double seconds = kOcrSecondsPerPage);
  // What page `page` prints to the right of `left`, read by OCR as one block.
  PageRead ReadColumnByOcr(size_t page, int left, double seconds = kOcrSecondsPerPage);
  // The lines of page `page` in larger type than its others, read by OCR
  // (ReadTallLinesByOcr), those of its first and last lines read before
  // taken from that reading; the whole page where it was read whole.
  PageRead ReadTallLines(size_t page, double seconds = kOcrSecondsPerPage);
  // The lines of print of page `page` as its picture shows them, boxes only.
  PageRead LayOut(size_t page);
  // The one line of print of page `page` between `top` and `bottom` (shares
  // of the page's height from its top), read by OCR.
  PageRead ReadLine(size_t page, double top, double bottom);
  // Whether page `page` was read whole by OCR in this command.
  bool HoldsOcrReading(size_t page);

  // A reading of page `page` by OCR made before this command, in `languages`.
  void Keep(size_t page, const std::string& languages, const TextZone& read);
  // Page `page`'s text is that reading: the page counts as read by OCR.
  void TakeKept(size_t page);
  // What OCR read of this document's pages in this run and before, in the
  // user's cache.
  const std::shared_ptr<DocumentReadings>& kept() const { return kept_; }
  // The readings this command had of pages by OCR (made now, or kept in
  // the cache from a run before), in order.
  const std::vector<OcrReading>& readings() const { return readings_; }

 private:
  // How a page's text was had: only the source knows. A reading kept from
  // an earlier run is had as OCR's (the cache answers before Tesseract is
  // asked); another way of having it (one imported) is another kind here,
  // and no feature changes.
  enum class Kind { kTextLayer, kNoTextLayer, kOcr };
  struct Key {
    size_t page;
    OcrLayout layout;
    OcrReading::Part part;
    int left;
    std::string languages;
    auto operator<=>(const Key&) const = default;
  };
  // ReadByOcr as OCR's reading gives it.
  OcrOutcome ReadingOf(size_t page, OcrLayout layout, double seconds);
  OcrOutcome Remember(const Key& key, OcrOutcome out);
  // The reading of `page` kept as `reading`, else the one `read` makes, kept.
  OcrOutcome KeptOr(size_t page, const std::string& languages, const std::string& reading,
                    const std::function<OcrOutcome()>& read);

  std::string document_;
  size_t page_count_;
  OcrChoice choice_;
  std::optional<bool> scan_;
  std::optional<std::string> languages_;
  std::map<size_t, Kind> kinds_;
  std::map<size_t, TextZone> layers_;  // the text layers read, by page
  std::vector<size_t> last_read_;      // the pages whose text layers were asked for last
  std::map<Key, OcrOutcome> read_;     // what OCR read in this command
  std::vector<OcrReading> readings_;
  std::shared_ptr<DocumentReadings> kept_;
};

}  // namespace quirandelle
