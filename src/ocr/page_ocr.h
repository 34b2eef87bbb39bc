// Pages without hidden text read by OCR: rendered at 300 dpi with
// DjVuLibre's library, prepared as a scan is (ocr/page_preparation.h), and
// read with Tesseract, which a module loaded on the first reading brings. The words come back as a text
// zone in the page's own coordinates, as djvused prints a text layer, so that
// everything that reads text layers reads them too.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contents/text_layer.h"
#include "outline/failure.h"

namespace quirandelle {

// Tesseract reads a page with OpenMP threads that spin while they wait: on
// two cores with other work they cost several times what one thread does.
// The runtime takes its thread limit from the environment when it is
// loaded, so a program that may read pages calls this first thing in main,
// while it has one thread: without a limit set by the user, it sets one,
// and starts itself again with it where the runtime is loaded already.
void StartWithOneOcrThread(char** argv);

// Tesseract's languages ("eng", "rus+eng") for a user whose locale is
// `locale` ("ru_RU.UTF-8"): the locale's language and English, those whose
// data are installed; "eng" alone when nothing else is.
std::string OcrLanguagesForLocale(const std::string& locale);

// Tesseract's languages for pages of a document whose other pages hold
// `text` (UTF-8): its language, told by its script and its commonest
// words, and English; "" when the text is too short to tell.
std::string OcrLanguagesForText(const std::string& text);

// The languages whose data Tesseract has ("eng", "fra", "rus"), sorted.
std::vector<std::string> InstalledOcrLanguages();

// Empty when Tesseract can read `languages`; else what is missing, and what
// to install.
std::string OcrUnavailable(const std::string& languages);

struct OcrOutcome {
  std::optional<TextZone> page;  // none: nothing was read (a blank page, or an error)
  std::string error;             // not empty: why the page could not be read
  bool cancelled = false;
  bool timed_out = false;        // the reading took longer than it may: `error` says so
};

// A reading of page `page` as the failure the document's commands pass on,
// the one mapping between the two: stopped as Cancelled(), a reading out of
// time as kOcrTooLong, any other error as OCR's, at the page; none where it
// read, or found nothing to read.
std::optional<Failure> FailureOf(const OcrOutcome& read, size_t page);

// How long a reading of one page may take. A dense contents page takes a
// few seconds on one thread; a page of noise can keep Tesseract's layout
// analysis busy for many minutes, and is then left out.
inline constexpr double kOcrSecondsPerPage = 90;

// How Tesseract finds the lines: blocks and columns as it sees them; the
// page as one block (which keeps a column of lone page numbers that the
// other drops, but reads text worse); or only the first and the last line
// of print on the page, where page numbers stand.
enum class OcrLayout { kAuto, kOneBlock, kFirstAndLastLines };

// Reads page `page` of `document`. `keep_waiting`, when given, is asked now
// and then whether to go on (while Tesseract recognises words; not while it finds
// the page's layout).
OcrOutcome ReadPageByOcr(const std::string& document, size_t page, const std::string& languages,
                         const KeepWaiting& keep_waiting = {}, OcrLayout layout = OcrLayout::kAuto);

// Page `page` read as ReadPageByOcr reads it whole, but for its first and
// last lines of print: `first_and_last` holds them as read with
// kFirstAndLastLines, and only the rows between them are read.
OcrOutcome ReadPageBetweenFirstAndLastLines(const std::string& document, size_t page, const std::string& languages,
                                            const std::optional<TextZone>& first_and_last,
                                            const KeepWaiting& keep_waiting = {});

// What page `page` prints to the right of `left` (page units), read as
// ReadPageByOcr reads it whole with kOneBlock: a column of page numbers.
OcrOutcome ReadColumnByOcr(const std::string& document, size_t page, const std::string& languages, int left,
                           const KeepWaiting& keep_waiting = {});

// The lines of print of page `page` in larger type than most of its lines
// (headings stand out so), each read by OCR as a line; those that
// `first_and_last` (read with kFirstAndLastLines) holds already are taken
// from it, not read again. None where the page has no line that stands out,
// or too many to tell its headings by.
OcrOutcome ReadTallLinesByOcr(const std::string& document, size_t page, const std::string& languages,
                              const std::optional<TextZone>& first_and_last, const KeepWaiting& keep_waiting = {});

// The one line of print of page `page` between `top` and `bottom` (shares
// of the page's height from its top), read by OCR as a line: quick, for a
// heading taken from a page without text.
OcrOutcome ReadLineByOcr(const std::string& document, size_t page, const std::string& languages, double top,
                         double bottom);

// Tesseract's version ("tesseract 5.3.0"), which what it reads depends on;
// empty where it cannot be loaded.
std::string OcrEngineVersion();

// How many times Tesseract was set up in this run: once for each language
// set and reading at once.
size_t OcrEnginesSetUp();

// Readings that were given up on while Tesseract was still busy (it cannot
// be stopped while it finds a page's layout): they end on their own. A
// program whose readings are still running when it is done ends without
// running its static destructors under them.
size_t OcrReadingsLeftRunning();
void CountOcrReadingLeftRunning(int change);

// The lines and words of page `page` as its picture shows them, without
// reading them: boxes only, the words without text, in a small part of the
// time a reading takes. Enough to tell a page of entries from one of prose.
OcrOutcome LayOutPage(const std::string& document, size_t page);

}  // namespace quirandelle
