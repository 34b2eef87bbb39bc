#include "app/application.h"
#include "ocr/page_ocr.h"

#include <unistd.h>

int main(int argc, char** argv) {
  // Contents from Pages reads scans by OCR.
  quirandelle::StartWithOneOcrThread(argv);
  const int status = quirandelle::RunApplication(argc, argv);
  // A reading of a page given up on may still be in Tesseract: static
  // destructors must not run under it.
  if (quirandelle::OcrReadingsLeftRunning() > 0) _exit(status);
  return status;
}
