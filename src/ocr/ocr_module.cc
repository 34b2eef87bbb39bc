// The Tesseract module: found beside the program, loaded once, and run on
// one OpenMP thread.
#include "ocr/ocr_module.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/page_ocr.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Whether the OpenMP runtime is among the libraries loaded already.
bool OpenMpLoaded() {
  return dl_iterate_phdr([](dl_phdr_info* info, size_t, void*) {
           return std::string_view(info->dlpi_name).find("/libgomp.so") != std::string_view::npos ? 1 : 0;
         }, nullptr) != 0;
}

}  // namespace

// The module that reads with Tesseract, loaded the first time it is wanted
// and kept for the run; none, with `why` set, where it cannot be loaded.
const TesseractReading* Tesseract(std::string* why) {
  static std::once_flag once;
  static const TesseractReading* reading = nullptr;
  static std::string error;
  std::call_once(once, [] {
    std::vector<std::string> paths;
    char buffer[PATH_MAX];
    if (const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1); n > 0) {
      const std::string program(buffer, static_cast<size_t>(n));
      // A program of the build tree takes the module built with it; an
      // installed one only its own, under the prefix it runs from.
      if (program.starts_with(QUIRANDELLE_BUILD_TREE)) {
        paths.push_back(QUIRANDELLE_BUILT_MODULES "quirandelle-ocr.so");
      } else {
        paths.push_back(program.substr(0, program.rfind('/')) + "/../lib/quirandelle/quirandelle-ocr.so");
      }
    }
    for (const std::string& path : paths) {
      void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (module == nullptr) {
        if (error.empty()) error = dlerror();
        continue;
      }
      using Entry = const TesseractReading* (*)();
      if (const auto entry = reinterpret_cast<Entry>(dlsym(module, "quirandelle_tesseract_reading"))) {
        reading = entry();
        return;  // never unloaded: a reading given up on may still run in it
      }
      error = dlerror();
      dlclose(module);
    }
  });
  if (reading == nullptr && why != nullptr) {
    *why = Arg(translate("quirandelle", "OCR is not available: its module could not be loaded (%1)"), error);
  }
  return reading;
}

// Whether Tesseract has data for every language of `languages`.
bool LoadsLanguages(const std::string& languages) {
  const TesseractReading* tesseract = Tesseract();
  return tesseract != nullptr && tesseract->loads(languages);
}

void StartWithOneOcrThread(char** argv) {
  if (std::getenv("OMP_THREAD_LIMIT") != nullptr) return;
  setenv("OMP_THREAD_LIMIT", "1", 1);
  // Read when the OCR module brings the runtime in; but where the program
  // has it already (Qt's hashing library brings it to the window), it read
  // the environment before main, and only a new start sets the limit.
  if (OpenMpLoaded()) {
    execv("/proc/self/exe", argv);
    // Not started again: it reads pages as it is, only more slowly.
  }
}

}  // namespace quirandelle
