#include "ocr/page_ocr.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <map>
#include <vector>
#include <memory>
#include <sstream>

#include "ocr/leader_dots.h"
#include "outline/translation.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

std::atomic<size_t> g_left_running{0};

constexpr int kOcrDpi = 300;
// Enough to see lines and words, not to read them.
constexpr int kLayoutDpi = 150;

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

// Grey, as Tesseract reads best.
std::vector<unsigned char> Grey(const RenderedPage& image) {
  std::vector<unsigned char> grey(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < grey.size(); ++i) {
    const unsigned char* p = &image.rgb[3 * i];
    grey[i] = static_cast<unsigned char>((p[0] * 30 + p[1] * 59 + p[2] * 11) / 100);
  }
  return grey;
}

// The runs of pixel rows with ink, [top, bottom), at least `least` rows
// high (thinner ones are rules or specks). A slight tilt blurs them, but
// lines of type stay apart by their leading.
std::vector<std::pair<int, int>> InkRows(const std::vector<unsigned char>& grey, int width, int height, int least) {
  std::vector<std::pair<int, int>> rows;
  for (int y = 0; y < height;) {
    const auto inked = [&](int row) {
      const unsigned char* p = grey.data() + static_cast<size_t>(row) * width;
      return std::any_of(p, p + width, [](unsigned char c) { return c < 128; });
    };
    if (!inked(y)) {
      ++y;
      continue;
    }
    const int top = y;
    while (y < height && inked(y)) ++y;
    if (y - top >= least) rows.emplace_back(top, y);
  }
  return rows;
}

// Whether `text` reads as a page label: a number, or a roman numeral.
bool LooksLikeLabel(const std::string& text) {
  if (text.empty() || text.size() > 6) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
         text.find_first_not_of("ivxlcIVXLC") == std::string::npos;
}

// Tesseract's layout now and then drops a lone page number at the right
// margin, beside a title in larger type with nothing between them. Where
// most lines end at one right edge (a column of page numbers), the gap to
// that edge of every line that ends short of it is read on its own.
void ReadDroppedNumbers(tesseract::TessBaseAPI& api, const std::vector<unsigned char>& grey,
                        const RenderedPage& image, double scale, TextZone& page) {
  std::vector<TextZone>& lines = page.children;
  if (lines.size() < 2) return;
  const int tolerance = static_cast<int>(std::lround(image.dpi / 20 * scale));
  int edge = 0;
  size_t most = 0;
  for (const TextZone& line : lines) {
    const size_t near = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const TextZone& other) {
      return std::abs(other.right - line.right) <= tolerance;
    }));
    if (near > most || (near == most && line.right > edge)) most = near, edge = line.right;
  }
  if (most < 2 || 3 * most < lines.size()) return;
  api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
  api.SetImage(grey.data(), image.width, image.height, 1, image.width);
  api.SetSourceResolution(image.dpi);
  for (TextZone& line : lines) {
    if (line.right >= edge - 3 * tolerance || line.children.empty()) continue;
    if (LooksLikeLabel(line.children.back().text)) continue;
    // Read as a line of a block of its own (a column of numbers), not dropped.
    const bool read_elsewhere = std::any_of(lines.begin(), lines.end(), [&](const TextZone& other) {
      const int middle = (other.top + other.bottom) / 2;
      return &other != &line && other.left >= line.right && middle <= line.top && middle >= line.bottom;
    });
    if (read_elsewhere) continue;
    const int left = static_cast<int>((line.right + tolerance) / scale);
    const int right = std::min(image.width, static_cast<int>((edge + tolerance) / scale));
    const int top = std::max(0, static_cast<int>((page.top - line.top) / scale) - 4);
    const int bottom = std::min(image.height, static_cast<int>((page.top - line.bottom) / scale) + 4);
    if (right - left < 8 || bottom - top < 8) continue;
    bool ink = false;
    for (int y = top; y < bottom && !ink; ++y) {
      for (int x = left; x < right && !ink; ++x) ink = grey[static_cast<size_t>(y) * image.width + x] < 128;
    }
    if (!ink) continue;
    api.SetRectangle(left, top, right - left, bottom - top);
    std::unique_ptr<char[]> read(api.GetUTF8Text());
    std::string text = read ? read.get() : "";
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               text.end());
    if (!LooksLikeLabel(text)) continue;
    int x0 = left, y0 = top, x1 = right, y1 = bottom;
    if (std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator()); it) {
      it->BoundingBox(tesseract::RIL_WORD, &x0, &y0, &x1, &y1);
    }
    TextZone word;
    word.kind = "word";
    word.text = text;
    word.left = static_cast<int>(std::lround(x0 * scale));
    word.right = static_cast<int>(std::lround(x1 * scale));
    word.top = page.top - static_cast<int>(std::lround(y0 * scale));
    word.bottom = page.top - static_cast<int>(std::lround(y1 * scale));
    line.right = std::max(line.right, word.right);
    line.children.push_back(std::move(word));
  }
}

// Tesseract reads a line's digits worse than a word's: the page number at
// the end of a contents line ("53") comes out as "93" or "04" in the line
// and right on its own. The last word of every line that reads as a number
// is read again alone, as digits only (or roman numerals).
void RereadLineEndNumbers(tesseract::TessBaseAPI& api, const std::vector<unsigned char>& grey,
                          const RenderedPage& image, double scale, TextZone& page) {
  api.SetPageSegMode(tesseract::PSM_SINGLE_WORD);
  api.SetImage(grey.data(), image.width, image.height, 1, image.width);
  api.SetSourceResolution(image.dpi);
  const int pad = std::max(1, image.dpi / 60);
  for (TextZone& line : page.children) {
    if (line.children.size() < 2) continue;
    TextZone& word = line.children.back();
    if (!LooksLikeLabel(word.text)) continue;
    const bool arabic = std::isdigit(static_cast<unsigned char>(word.text[0])) != 0;
    api.SetVariable("tessedit_char_whitelist", arabic ? "0123456789" : "ivxlcdmIVXLCDM");
    const int left = std::max(0, static_cast<int>(word.left / scale) - pad);
    const int right = std::min(image.width, static_cast<int>(word.right / scale) + pad);
    const int top = std::max(0, static_cast<int>((page.top - word.top) / scale) - pad);
    const int bottom = std::min(image.height, static_cast<int>((page.top - word.bottom) / scale) + pad);
    if (right <= left || bottom <= top) continue;
    api.SetRectangle(left, top, right - left, bottom - top);
    std::unique_ptr<char[]> read(api.GetUTF8Text());
    std::string text = read ? read.get() : "";
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               text.end());
    if (LooksLikeLabel(text)) word.text = text;
  }
  api.SetVariable("tessedit_char_whitelist", "");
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

std::string OcrLanguagesForText(const std::string& text) {
  // The commonest short words of each language written in Latin letters.
  static const std::pair<const char*, std::vector<std::string>> kWords[] = {
      {"eng", {"the", "and", "of", "to", "is", "in", "for", "with", "that", "this"}},
      {"fra", {"le", "la", "les", "des", "et", "du", "une", "est", "pour", "dans"}},
      {"deu", {"der", "die", "und", "das", "ist", "nicht", "mit", "den", "ein", "zu"}},
      {"spa", {"el", "los", "las", "y", "que", "del", "por", "una", "con", "es"}},
      {"ita", {"il", "che", "di", "della", "per", "non", "gli", "una", "sono", "delle"}},
  };
  size_t cyrillic = 0, latin = 0;
  std::map<std::string, size_t> counts;
  std::string word;
  const auto end_word = [&] {
    for (const auto& [language, words] : kWords) {
      if (std::find(words.begin(), words.end(), word) != words.end()) ++counts[language];
    }
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalpha(c)) {
      ++latin;
      word += static_cast<char>(std::tolower(c));
    } else if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
      ++cyrillic;  // the first byte of a Cyrillic letter
      ++i;
      end_word();
    } else if (c < 0x80) {
      end_word();
    } else {
      word += static_cast<char>(c);  // accented letters stay in the word
    }
  }
  end_word();
  if (cyrillic + latin < 200) return {};
  std::string own;
  if (cyrillic > latin) {
    own = "rus";
  } else {
    size_t best = 0;
    for (const auto& [language, n] : counts) {
      if (n > best) best = n, own = language;
    }
    if (best < 5) return {};
  }
  if (own != "eng" && Loads(own + "+eng")) return own + "+eng";
  if (own != "eng" && Loads(own)) return own;
  return "eng";
}

std::vector<std::string> InstalledOcrLanguages() {
  tesseract::TessBaseAPI api;
  std::vector<std::string> out;
  for (const char* any : {"eng", "osd"}) {
    if (api.Init(nullptr, any, tesseract::OEM_DEFAULT) != 0) continue;
    api.GetAvailableLanguagesAsVector(&out);
    break;
  }
  api.End();
  out.erase(std::remove(out.begin(), out.end(), "osd"), out.end());
  std::sort(out.begin(), out.end());
  return out;
}

std::string OcrUnavailable(const std::string& languages) {
  if (Loads(languages)) return {};
  std::string packages;
  std::istringstream names(languages);
  for (std::string name; std::getline(names, name, '+');) packages += " tesseract-ocr-" + name;
  return Arg(Arg(translate("quirandelle", "OCR in %1 needs Tesseract's language data: install%2"), languages),
             packages);
}

OcrOutcome LayOutPage(const std::string& document, size_t page_number) {
  OcrOutcome out;
  const RenderedPage image = RenderPageAtResolution(document, page_number, kLayoutDpi);
  if (!image.error.empty()) {
    out.error = image.error;
    return out;
  }
  std::vector<unsigned char> grey = Grey(image);
  EraseLeaderDots(grey, image.width, image.height, kLayoutDpi);
  const auto ink = [&](int x, int y) { return grey[static_cast<size_t>(y) * image.width + x] < 128; };
  TextZone page;
  page.kind = "page";
  page.right = image.page_width;
  page.top = image.page_height;
  const double scale = static_cast<double>(image.page_width) / image.width;
  const auto to_page = [&](int x0, int y0, int x1, int y1, const char* kind) {
    TextZone z;
    z.kind = kind;
    z.left = static_cast<int>(std::lround(x0 * scale));
    z.right = static_cast<int>(std::lround(x1 * scale));
    z.top = page.top - static_cast<int>(std::lround(y0 * scale));
    z.bottom = page.top - static_cast<int>(std::lround(y1 * scale));
    return z;
  };
  for (const auto& [top, bottom] : InkRows(grey, image.width, image.height, 3)) {
    const int height = bottom - top;
    // Its words: runs of columns with ink, parted by gaps wider than a
    // third of the row's height.
    std::vector<bool> column(image.width, false);
    for (int x = 0; x < image.width; ++x) {
      for (int r = top; r < bottom && !column[x]; ++r) column[x] = ink(x, r);
    }
    TextZone line = to_page(0, top, 0, bottom, "line");
    line.left = page.right, line.right = 0;
    for (int x = 0; x < image.width;) {
      if (!column[x]) {
        ++x;
        continue;
      }
      const int left = x;
      int right = x, gap = 0;
      for (; x < image.width && gap <= height / 3; ++x) {
        if (column[x]) right = x, gap = 0;
        else ++gap;
      }
      TextZone word = to_page(left, top, right + 1, bottom, "word");
      line.left = std::min(line.left, word.left);
      line.right = std::max(line.right, word.right);
      line.children.push_back(std::move(word));
    }
    page.children.push_back(std::move(line));
  }
  if (!page.children.empty()) out.page = std::move(page);
  return out;
}

size_t OcrReadingsLeftRunning() { return g_left_running.load(); }
void CountOcrReadingLeftRunning(int change) { g_left_running += change; }

OcrOutcome ReadPageByOcr(const std::string& document, size_t page_number, const std::string& languages,
                         const std::function<bool()>& stop, OcrLayout layout) {
  OcrOutcome out;
  // Never finer than the page holds: more pixels add nothing to read, and
  // Tesseract's work grows with them.
  const RenderedPage image = RenderPageAtResolution(document, page_number, kOcrDpi, true);
  if (!image.error.empty()) {
    out.error = image.error;
    return out;
  }
  // Leptonica's complaints about boxes are Tesseract's business, not the user's.
  setMsgSeverity(L_SEVERITY_NONE);
  tesseract::TessBaseAPI api;
  if (api.Init(nullptr, languages.c_str(), tesseract::OEM_DEFAULT) != 0) {
    out.error = OcrUnavailable(languages);
    return out;
  }
  api.SetVariable("debug_file", "/dev/null");
  // A lone page number is too little for Tesseract to find as a block: the
  // first and last lines are each read as a line.
  api.SetPageSegMode(layout == OcrLayout::kOneBlock            ? tesseract::PSM_SINGLE_BLOCK
                     : layout == OcrLayout::kFirstAndLastLines ? tesseract::PSM_SINGLE_LINE
                                                               : tesseract::PSM_AUTO);
  std::vector<unsigned char> grey = Grey(image);
  const bool whole = layout != OcrLayout::kFirstAndLastLines;
  if (whole) EraseLeaderDots(grey, image.width, image.height, image.dpi);
  TextZone page;
  page.kind = "page";
  page.right = image.page_width;
  page.top = image.page_height;
  const double scale = static_cast<double>(image.page_width) / image.width;
  // The whole page, or its first and last lines of print with a margin.
  std::vector<std::pair<int, int>> parts;
  if (whole) {
    parts = {{0, image.height}};
  } else {
    const std::vector<std::pair<int, int>> rows = InkRows(grey, image.width, image.height, std::max(1, image.dpi / 50));
    const int margin = image.dpi / 20;
    for (const auto& [top, bottom] : {rows.empty() ? std::pair{0, 0} : rows.front(),
                                      rows.size() < 2 ? std::pair{0, 0} : rows.back()}) {
      if (bottom > top) parts.emplace_back(std::max(0, top - margin), std::min(image.height, bottom + margin));
    }
  }
  Stop closure{&stop};
  for (const auto& [top, bottom] : parts) {
    api.SetImage(grey.data() + static_cast<size_t>(top) * image.width, image.width, bottom - top, 1, image.width);
    api.SetSourceResolution(image.dpi);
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
  page.children.erase(std::remove_if(page.children.begin(), page.children.end(),
                                     [](const TextZone& line) { return line.children.empty(); }),
                      page.children.end());
  if (whole && !(stop && stop())) ReadDroppedNumbers(api, grey, image, scale, page);
  if (whole && !(stop && stop())) RereadLineEndNumbers(api, grey, image, scale, page);
  api.End();
  page.children.erase(std::remove_if(page.children.begin(), page.children.end(),
                                     [](const TextZone& line) { return line.children.empty(); }),
                      page.children.end());
  if (!page.children.empty()) out.page = std::move(page);
  return out;
}

}  // namespace quirandelle
