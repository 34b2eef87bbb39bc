// Pages without hidden text read by OCR: rendered at 300 dpi with
// DjVuLibre's library and read with Tesseract. The words come back as a text
// zone in the page's own coordinates, as djvused prints a text layer, so that
// everything that reads text layers reads them too.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "contents/text_layer.h"

namespace quirandelle {

// Tesseract reads a page with OpenMP threads that spin while they wait: on
// two cores with other work they cost several times what one thread does.
// The runtime takes its thread limit from the environment when the program
// is loaded, so a program that may read pages calls this first thing in
// main: without a limit set by the user, it starts itself again with one.
void StartWithOneOcrThread(char** argv);

// Tesseract's languages ("eng", "rus+eng") for a user whose locale is
// `locale` ("ru_RU.UTF-8"): the locale's language and English, those whose
// data are installed; "eng" alone when nothing else is.
std::string OcrLanguagesForLocale(const std::string& locale);

// Empty when Tesseract can read `languages`; else what is missing, and what
// to install.
std::string OcrUnavailable(const std::string& languages);

struct OcrOutcome {
  std::optional<TextZone> page;  // none: nothing was read (a blank page, or an error)
  std::string error;             // not empty: why the page could not be read
  bool cancelled = false;
};

// How Tesseract finds the lines: blocks and columns as it sees them, or the
// page as one block (which keeps a column of lone page numbers that the
// other drops, but reads text worse).
enum class OcrLayout { kAuto, kOneBlock };

// Reads page `page` of `document`; `band` > 0 reads only the top and the
// bottom `band` percent of the page, where page numbers are printed. `stop`,
// when given, is asked now and then whether to give up.
OcrOutcome ReadPageByOcr(const std::string& document, size_t page, const std::string& languages,
                         const std::function<bool()>& stop = {}, int band = 0,
                         OcrLayout layout = OcrLayout::kAuto);

}  // namespace quirandelle
