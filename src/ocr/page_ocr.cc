#include "ocr/page_ocr.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <sstream>

#include "outline/translation.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

constexpr int kOcrDpi = 300;

// Tesseract's name of a language by its ISO 639-1 code.
std::string TesseractLanguage(const std::string& code) {
  static const std::pair<const char*, const char*> kCodes[] = {
      {"en", "eng"}, {"fr", "fra"}, {"de", "deu"}, {"ru", "rus"}, {"es", "spa"}, {"it", "ita"},
      {"pt", "por"}, {"nl", "nld"}, {"pl", "pol"}, {"uk", "ukr"}, {"cs", "ces"}, {"sv", "swe"}};
  for (const auto& [iso, name] : kCodes) {
    if (code == iso) return name;
  }
  return {};
}


// Whether Tesseract has data for every language of `languages`.
bool Loads(const std::string& languages) {
  tesseract::TessBaseAPI api;
  const bool ok = api.Init(nullptr, languages.c_str(), tesseract::OEM_DEFAULT) == 0;
  api.End();
  return ok;
}

struct Stop {
  const std::function<bool()>* stop = nullptr;
};

bool Cancelled(void* closure, int) {
  const Stop* s = static_cast<const Stop*>(closure);
  return s->stop != nullptr && *s->stop && (*s->stop)();
}

// The words Tesseract read in the picture (rows of `image` from `top` to
// `bottom` of the rendering), as lines of word zones in the page's own
// coordinates: `scale` page pixels per rendered pixel, y upwards.
void AddWords(tesseract::TessBaseAPI& api, const RenderedPage& image, int top, double scale, TextZone& page) {
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it) return;
  const auto to_page = [&](int x0, int y0, int x1, int y1) {
    TextZone z;
    z.left = static_cast<int>(std::lround(x0 * scale));
    z.right = static_cast<int>(std::lround(x1 * scale));
    z.top = page.top - static_cast<int>(std::lround((y0 + top) * scale));
    z.bottom = page.top - static_cast<int>(std::lround((y1 + top) * scale));
    return z;
  };
  TextZone* line = nullptr;
  do {
    if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
      int x0, y0, x1, y1;
      if (it->BoundingBox(tesseract::RIL_TEXTLINE, &x0, &y0, &x1, &y1)) {
        TextZone z = to_page(x0, y0, x1, y1);
        z.kind = "line";
        page.children.push_back(std::move(z));
        line = &page.children.back();
      }
    }
    std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
    int x0, y0, x1, y1;
    if (line == nullptr || !text || !it->BoundingBox(tesseract::RIL_WORD, &x0, &y0, &x1, &y1)) continue;
    TextZone word = to_page(x0, y0, x1, y1);
    word.kind = "word";
    word.text = text.get();
    if (word.text.find_first_not_of(' ') == std::string::npos) continue;
    line->children.push_back(std::move(word));
  } while (it->Next(tesseract::RIL_WORD));
  (void)image;
}

}  // namespace

void StartWithOneOcrThread(char** argv) {
  if (std::getenv("OMP_THREAD_LIMIT") != nullptr) return;
  setenv("OMP_THREAD_LIMIT", "1", 1);
  execv("/proc/self/exe", argv);
  // Not started again: it reads pages as it is, only more slowly.
}

std::string OcrLanguagesForLocale(const std::string& locale) {
  const std::string code = locale.substr(0, std::min(locale.find_first_of("_.@"), locale.size()));
  const std::string own = TesseractLanguage(code);
  if (!own.empty() && own != "eng" && Loads(own + "+eng")) return own + "+eng";
  return "eng";
}

std::string OcrUnavailable(const std::string& languages) {
  if (Loads(languages)) return {};
  std::string packages;
  std::istringstream names(languages);
  for (std::string name; std::getline(names, name, '+');) packages += " tesseract-ocr-" + name;
  return Arg(Arg(translate("quirandelle", "OCR in %1 needs Tesseract's language data: install%2"), languages),
             packages);
}

OcrOutcome ReadPageByOcr(const std::string& document, size_t page_number, const std::string& languages,
                         const std::function<bool()>& stop, int band, OcrLayout layout) {
  OcrOutcome out;
  const RenderedPage image = RenderPageAtResolution(document, page_number, kOcrDpi);
  if (!image.error.empty()) {
    out.error = image.error;
    return out;
  }
  tesseract::TessBaseAPI api;
  if (api.Init(nullptr, languages.c_str(), tesseract::OEM_DEFAULT) != 0) {
    out.error = OcrUnavailable(languages);
    return out;
  }
  api.SetVariable("debug_file", "/dev/null");
  api.SetPageSegMode(layout == OcrLayout::kOneBlock ? tesseract::PSM_SINGLE_BLOCK : tesseract::PSM_AUTO);
  // Grey, as Tesseract reads best.
  std::vector<unsigned char> grey(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < grey.size(); ++i) {
    const unsigned char* p = &image.rgb[3 * i];
    grey[i] = static_cast<unsigned char>((p[0] * 30 + p[1] * 59 + p[2] * 11) / 100);
  }
  TextZone page;
  page.kind = "page";
  page.right = image.page_width;
  page.top = image.page_height;
  const double scale = static_cast<double>(image.page_width) / image.width;
  // The whole page, or its top and bottom bands.
  std::vector<std::pair<int, int>> parts;
  if (band > 0) {
    const int rows = std::max(1, image.height * band / 100);
    parts = {{0, rows}, {image.height - rows, image.height}};
  } else {
    parts = {{0, image.height}};
  }
  Stop closure{&stop};
  for (const auto& [top, bottom] : parts) {
    api.SetImage(grey.data() + static_cast<size_t>(top) * image.width, image.width, bottom - top, 1, image.width);
    api.SetSourceResolution(kOcrDpi);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &Cancelled;
    monitor.cancel_this = &closure;
    if (api.Recognize(&monitor) != 0 || (stop && stop())) {
      out.cancelled = stop && stop();
      if (!out.cancelled) out.error = translate("quirandelle", "Tesseract could not read the page");
      return out;
    }
    AddWords(api, image, top, scale, page);
  }
  api.End();
  page.children.erase(std::remove_if(page.children.begin(), page.children.end(),
                                     [](const TextZone& line) { return line.children.empty(); }),
                      page.children.end());
  if (!page.children.empty()) out.page = std::move(page);
  return out;
}

}  // namespace quirandelle
