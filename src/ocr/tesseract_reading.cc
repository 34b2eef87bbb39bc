#include "ocr/tesseract_reading.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "ocr/leader_dots.h"

namespace quirandelle {
namespace {

// Setting Tesseract up (its language data read into an engine) costs more
// than reading a strip of a page, so an engine once set up is kept for the
// next reading in the same languages, on whichever thread it runs. A reading
// has an engine to itself; given back, it forgets what the reading read,
// learned and set, so that no reading changes the next.
class Engines {
 public:
  struct Engine {
    std::string languages;
    std::unique_ptr<tesseract::TessBaseAPI> api;
    tesseract::PageSegMode layout = tesseract::PSM_SINGLE_BLOCK;  // as set up
    std::string whitelist;
  };

  // An engine for `languages`; none where Tesseract has no data for them.
  std::optional<Engine> Take(const std::string& languages) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto it = idle_.rbegin(); it != idle_.rend(); ++it) {
        if (it->languages != languages) continue;
        Engine engine = std::move(*it);
        idle_.erase(std::next(it).base());
        return engine;
      }
    }
    Engine engine{languages, std::make_unique<tesseract::TessBaseAPI>()};
    if (engine.api->Init(nullptr, languages.c_str(), tesseract::OEM_DEFAULT) != 0) return std::nullopt;
    ++set_up_;
    engine.api->SetVariable("debug_file", "/dev/null");
    engine.layout = engine.api->GetPageSegMode();
    engine.api->GetVariableAsString("tessedit_char_whitelist", &engine.whitelist);
    return engine;
  }

  size_t set_up() const { return set_up_; }

  void Give(Engine engine) {
    engine.api->Clear();
    engine.api->ClearAdaptiveClassifier();
    engine.api->SetPageSegMode(engine.layout);
    engine.api->SetVariable("tessedit_char_whitelist", engine.whitelist.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(engine));
    if (idle_.size() > kMostIdle) idle_.erase(idle_.begin());
  }

 private:
  // Two readings run at once, each with its own engine.
  static constexpr size_t kMostIdle = 2;
  std::mutex mutex_;
  std::vector<Engine> idle_;  // the engine given back last, last
  std::atomic<size_t> set_up_{0};
};

// Never destroyed: a reading given up on may give its engine back after the
// program's static objects are gone.
Engines& KeptEngines() {
  static Engines* engines = new Engines;
  return *engines;
}

// An engine taken for one reading, given back when the reading ends.
class TakenEngine {
 public:
  explicit TakenEngine(const std::string& languages) : engine_(KeptEngines().Take(languages)) {}
  ~TakenEngine() {
    if (engine_) KeptEngines().Give(std::move(*engine_));
  }
  TakenEngine(const TakenEngine&) = delete;
  TakenEngine& operator=(const TakenEngine&) = delete;
  explicit operator bool() const { return engine_.has_value(); }
  tesseract::TessBaseAPI& operator*() const { return *engine_->api; }

 private:
  std::optional<Engines::Engine> engine_;
};

bool Loads(const std::string& languages) { return static_cast<bool>(TakenEngine(languages)); }

size_t EnginesSetUp() { return KeptEngines().set_up(); }

std::vector<std::string> InstalledLanguages() {
  tesseract::TessBaseAPI api;
  std::vector<std::string> out;
  for (const char* any : {"eng", "osd"}) {
    if (api.Init(nullptr, any, tesseract::OEM_DEFAULT) != 0) continue;
    api.GetAvailableLanguagesAsVector(&out);
    break;
  }
  api.End();
  return out;
}

// Tesseract's cancel callback: true gives up.
bool CancelAsked(void* closure, int) { return StopAsked(*static_cast<const KeepWaiting*>(closure)); }

// The words Tesseract read in the part of the picture whose top left
// corner is (`left`, `top`), as lines of word zones in the page's own
// coordinates.
void AddWords(tesseract::TessBaseAPI& api, const PagePicture& pixels, int left, int top, TextZone& page) {
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it) return;
  const auto to_page = [&](int x0, int y0, int x1, int y1) {
    TextZone z;
    z.left = pixels.PageX(x0 + left);
    z.right = pixels.PageX(x1 + left);
    z.top = pixels.PageY(y0 + top);
    z.bottom = pixels.PageY(y1 + top);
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
}

// Whether `text` reads as a page label: a number, or a roman numeral.
bool LooksLikeLabel(const std::string& text) {
  if (text.empty() || text.size() > 6) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
         text.find_first_not_of("ivxlcIVXLC") == std::string::npos;
}

// Gives Tesseract the rectangle [left, right) x [top, bottom) of the
// picture as a picture of its own: it copies what it is given, and the rest
// of the page is none of its business.
void SetPart(tesseract::TessBaseAPI& api, const OcrPicture& image, int left, int top, int right, int bottom) {
  api.SetImage(image.grey + static_cast<size_t>(top) * image.width + left, right - left, bottom - top, 1,
               image.width);
  api.SetSourceResolution(image.dpi);
}

// Tesseract's layout now and then drops a lone page number at the right
// margin, beside a title in larger type with nothing between them. Where
// most lines end at one right edge (a column of page numbers), the gap to
// that edge of every line that ends short of it is read on its own.
// Line ends within a twentieth of an inch of each other stand at one edge:
// a column of page numbers, set flush, however OCR boxed each number.
constexpr int kEdgesPerInch = 20;

void ReadDroppedNumbers(tesseract::TessBaseAPI& api, const OcrPicture& image, TextZone& page) {
  const PagePicture& pixels = image.pixels;
  const double scale = pixels.x_units;
  std::vector<TextZone>& lines = page.children;
  if (lines.size() < 2) return;
  const int tolerance = static_cast<int>(std::lround(image.dpi / kEdgesPerInch * scale));
  int edge = 0;
  size_t most = 0;
  for (const TextZone& line : lines) {
    const size_t near = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const TextZone& other) {
      return std::abs(other.right - line.right) <= tolerance;
    }));
    if (near > most || (near == most && line.right > edge)) most = near, edge = line.right;
  }
  if (most < 2 || 3 * most < lines.size()) return;
  bool single_line = false;
  for (TextZone& line : lines) {
    if (line.right >= edge - 3 * tolerance || line.children.empty()) continue;
    if (LooksLikeLabel(line.children.back().text)) continue;
    // Read as a line of a block of its own (a column of numbers), not dropped.
    const bool read_elsewhere = std::any_of(lines.begin(), lines.end(), [&](const TextZone& other) {
      const int middle = (other.top + other.bottom) / 2;
      return &other != &line && other.left >= line.right && middle <= line.top && middle >= line.bottom;
    });
    if (read_elsewhere) continue;
    const int left = pixels.PixelX(line.right + tolerance);
    const int right = std::min(image.width, pixels.PixelX(edge + tolerance));
    const int top = std::max(0, pixels.PixelY(line.top) - 4);
    const int bottom = std::min(image.height, pixels.PixelY(line.bottom) + 4);
    if (right - left < 8 || bottom - top < 8) continue;
    bool ink = false;
    for (int y = top; y < bottom && !ink; ++y) {
      for (int x = left; x < right && !ink; ++x) ink = image.grey[static_cast<size_t>(y) * image.width + x] < kInk;
    }
    if (!ink) continue;
    if (!single_line) api.SetPageSegMode(tesseract::PSM_SINGLE_LINE), single_line = true;
    SetPart(api, image, left, top, right, bottom);
    std::unique_ptr<char[]> read(api.GetUTF8Text());
    std::string text = read ? read.get() : "";
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               text.end());
    if (!LooksLikeLabel(text)) continue;
    int x0 = 0, y0 = 0, x1 = right - left, y1 = bottom - top;
    if (std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator()); it) {
      it->BoundingBox(tesseract::RIL_WORD, &x0, &y0, &x1, &y1);
    }
    x0 += left, x1 += left, y0 += top, y1 += top;
    TextZone word;
    word.kind = "word";
    word.text = text;
    word.left = pixels.PageX(x0);
    word.right = pixels.PageX(x1);
    word.top = pixels.PageY(y0);
    word.bottom = pixels.PageY(y1);
    line.right = std::max(line.right, word.right);
    line.children.push_back(std::move(word));
  }
}

// `word` read again alone, only as the characters `allowed`; its text
// becomes what is read where that reads as a page label. Tesseract is set
// to read single words the first time a word is read again, and `given`
// says so.
void ReadWordAgain(tesseract::TessBaseAPI& api, const OcrPicture& image, const char* allowed, bool& given,
                   TextZone& word) {
  const PagePicture& pixels = image.pixels;
  const int pad = std::max(1, image.dpi / 60);
  api.SetVariable("tessedit_char_whitelist", allowed);
  const int left = std::max(0, pixels.PixelX(word.left) - pad);
  const int right = std::min(image.width, pixels.PixelX(word.right) + pad);
  const int top = std::max(0, pixels.PixelY(word.top) - pad);
  const int bottom = std::min(image.height, pixels.PixelY(word.bottom) + pad);
  if (right <= left || bottom <= top) return;
  if (!given) api.SetPageSegMode(tesseract::PSM_SINGLE_WORD), given = true;
  SetPart(api, image, left, top, right, bottom);
  std::unique_ptr<char[]> read(api.GetUTF8Text());
  std::string text = read ? read.get() : "";
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
             text.end());
  if (LooksLikeLabel(text)) word.text = text;
}

// Tesseract reads a line's digits worse than a word's: the page number at
// the end of a contents line ("53") comes out as "93" or "04" in the line
// and right on its own. The last word of every line that reads as a number
// is read again alone, as digits only (or roman numerals).
void RereadLineEndNumbers(tesseract::TessBaseAPI& api, const OcrPicture& image, TextZone& page) {
  bool given = false;
  for (TextZone& line : page.children) {
    if (line.children.size() < 2) continue;
    TextZone& word = line.children.back();
    if (!LooksLikeLabel(word.text)) continue;
    const bool arabic = std::isdigit(static_cast<unsigned char>(word.text[0])) != 0;
    ReadWordAgain(api, image, arabic ? "0123456789" : "ivxlcdmIVXLCDM", given, word);
  }
}

// A lone roman numeral in a head or foot is too little for Tesseract to
// read as a word: "ii" comes out as "il", "v" as "Vv". The words at either
// end of such a line that could be a roman page number are read again
// alone, as roman numerals only.
void RereadEdgeNumbers(tesseract::TessBaseAPI& api, const OcrPicture& image, TextZone& page) {
  constexpr size_t kMostLetters = 4;  // "xviii" is rarer than a short word misread
  bool given = false;
  for (TextZone& line : page.children) {
    for (size_t end = 0; end < std::min<size_t>(2, line.children.size()); ++end) {
      TextZone& word = end == 0 ? line.children.front() : line.children.back();
      // Digits are read well in a line; read alone, "97" may come back "07".
      if (word.text.size() > kMostLetters || !LooksLikeLabel(word.text)) continue;
      if (std::isdigit(static_cast<unsigned char>(word.text[0])) != 0) continue;
      const bool upper = std::none_of(word.text.begin(), word.text.end(),
                                      [](char c) { return std::islower(static_cast<unsigned char>(c)); });
      ReadWordAgain(api, image, upper ? "IVXLCDM" : "ivxlcdm", given, word);
    }
  }
}

// A line read on its own keeps a twentieth of an inch of paper left and
// right of its ink, as above and below it.
constexpr int kLineMarginsPerInch = 20;

// The columns [left, right) of the rows [top, bottom) between the first and
// the last with ink, with a margin; the whole width where none has ink. A
// line of print seldom fills the width of the page (a page number at the
// foot least of all), and Tesseract's work grows with the paper it is given.
std::pair<int, int> InkedColumns(const OcrPicture& picture, int top, int bottom) {
  const auto inked = [](unsigned char c) { return c < kInk; };
  int left = picture.width, right = 0;
  for (int y = top; y < bottom; ++y) {
    const unsigned char* row = picture.grey + static_cast<size_t>(y) * picture.width;
    // Only what lies beyond the ink found so far is looked at.
    left = static_cast<int>(std::find_if(row, row + left, inked) - row);
    int x = picture.width;
    while (x > right && !inked(row[x - 1])) --x;
    right = x;
  }
  if (right <= left) return {0, picture.width};
  const int margin = picture.dpi / kLineMarginsPerInch;
  return {std::max(0, left - margin), std::min(picture.width, right + margin)};
}

TesseractResult Read(const OcrPicture& picture, const std::string& languages, OcrLayout layout,
                     const std::vector<std::pair<int, int>>& parts, bool whole,
                     const KeepWaiting& keep_waiting, TextZone& page) {
  // Leptonica's complaints about boxes are Tesseract's business, not the user's.
  setMsgSeverity(L_SEVERITY_NONE);
  const TakenEngine engine(languages);
  if (!engine) return TesseractResult::kNoLanguageData;
  tesseract::TessBaseAPI& api = *engine;
  // A lone page number is too little for Tesseract to find as a block: the
  // first and last lines are each read as a line.
  api.SetPageSegMode(layout == OcrLayout::kOneBlock            ? tesseract::PSM_SINGLE_BLOCK
                     : layout == OcrLayout::kFirstAndLastLines ? tesseract::PSM_SINGLE_LINE
                                                               : tesseract::PSM_AUTO);
  for (const auto& [top, bottom] : parts) {
    // A page read whole keeps its width: its lines are found in it.
    const auto [left, right] = whole ? std::pair{0, picture.width} : InkedColumns(picture, top, bottom);
    SetPart(api, picture, left, top, right, bottom);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &CancelAsked;
    monitor.cancel_this = const_cast<KeepWaiting*>(&keep_waiting);
    if (api.Recognize(&monitor) != 0 || StopAsked(keep_waiting)) {
      return StopAsked(keep_waiting) ? TesseractResult::kCancelled : TesseractResult::kFailed;
    }
    AddWords(api, picture.pixels, left, top, page);
  }
  page.children.erase(std::remove_if(page.children.begin(), page.children.end(),
                                     [](const TextZone& line) { return line.children.empty(); }),
                      page.children.end());
  if (whole && !StopAsked(keep_waiting)) ReadDroppedNumbers(api, picture, page);
  if (whole && !StopAsked(keep_waiting)) RereadLineEndNumbers(api, picture, page);
  if (layout == OcrLayout::kFirstAndLastLines && !StopAsked(keep_waiting)) RereadEdgeNumbers(api, picture, page);
  return TesseractResult::kRead;
}

}  // namespace
}  // namespace quirandelle

extern "C" __attribute__((visibility("default"))) const quirandelle::TesseractReading*
quirandelle_tesseract_reading() {
  static const quirandelle::TesseractReading reading{&quirandelle::Loads, &quirandelle::InstalledLanguages,
                                                      &quirandelle::Read, &quirandelle::EnginesSetUp};
  return &reading;
}
