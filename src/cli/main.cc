#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/outline_tool.h"
#include "ocr/page_ocr.h"
#ifdef QUIRANDELLE_TRANSLATED
#include "cli/cli_translations.h"
#endif

int main(int argc, char** argv) {
  // Only contents reads pages by OCR, and only then is Tesseract loaded;
  // the tool has no OpenMP runtime before that, so this never starts it again.
  quirandelle::StartWithOneOcrThread(argv);
  // Output into a closed pipe is reported by the stream, not by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
#ifdef QUIRANDELLE_TRANSLATED
  quirandelle::InstallToolTranslations();
#endif
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = quirandelle::RunOutlineTool(args, std::cin, std::cout, std::cerr, 0);
  std::cout.flush();
  const int exit_status = std::cout ? status : 2;
  // A reading of a page given up on may still be in Tesseract: static
  // destructors must not run under it.
  if (quirandelle::OcrReadingsLeftRunning() > 0) {
    std::cerr.flush();
    _exit(exit_status);
  }
  return exit_status;
}
