// The module that reads with Tesseract, for the files of src/ocr/: the
// programs start without it, and load it the first time a page is read.
#pragma once

#include <string>

#include "ocr/tesseract_reading.h"

namespace quirandelle {

// The module, loaded the first time it is wanted and kept for the run;
// none, with `why` set, where it cannot be loaded.
const TesseractReading* Tesseract(std::string* why = nullptr);

// Whether Tesseract has data for every language of `languages`.
bool LoadsLanguages(const std::string& languages);

}  // namespace quirandelle
