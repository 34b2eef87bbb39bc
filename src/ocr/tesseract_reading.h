// The part of reading pages by OCR that needs Tesseract, in a module of its
// own: Tesseract, Leptonica and the libraries they bring are loaded the first
// time a page is read, so that the program and the command-line tool start
// without them. The module is given a grey picture and gives back words; the
// rendering, the translations and everything else stay in the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "contents/text_layer.h"
#include "ocr/page_ocr.h"
#include "contents/page_picture.h"

namespace quirandelle {

// A rendering of a page, grey, one byte a pixel, rows from the top.
struct OcrPicture {
  const unsigned char* grey = nullptr;
  int width = 0, height = 0, dpi = 0;
  PagePicture pixels;  // between its pixels and the page's own coordinates
};

enum class TesseractResult { kRead, kNoLanguageData, kFailed, kCancelled };

struct TesseractReading {
  // Whether Tesseract has data for every language of `languages` ("rus+eng").
  bool (*loads)(const std::string& languages);
  // The languages whose data Tesseract has, "osd" among them.
  std::vector<std::string> (*installed_languages)();
  // Reads the rows [top, bottom) of each of `parts` with the layout given,
  // and adds the words to `page` as lines of word zones; with `whole`, also
  // page numbers Tesseract's layout dropped, and it reads line-end numbers
  // again on their own. `keep_waiting` is asked now and then whether to go on.
  TesseractResult (*read)(const OcrPicture& picture, const std::string& languages, OcrLayout layout,
                          const std::vector<std::pair<int, int>>& parts, bool whole,
                          const KeepWaiting& keep_waiting, TextZone& page);
  // How many engines were set up in this run: one for each language set
  // and reading at once, kept from one reading to the next.
  size_t (*engines_set_up)();
};

}  // namespace quirandelle

// The module's one entry point, looked up by name when it is loaded.
extern "C" const quirandelle::TesseractReading* quirandelle_tesseract_reading();
