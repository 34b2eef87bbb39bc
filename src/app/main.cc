#include "app/application.h"
#include "ocr/page_ocr.h"

int main(int argc, char** argv) {
  // Contents from Pages reads scans by OCR.
  quirandelle::StartWithOneOcrThread(argv);
  return quirandelle::RunApplication(argc, argv);
}
