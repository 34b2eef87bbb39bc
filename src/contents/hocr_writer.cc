// The text layer written as Tesseract writes hOCR (XHTML, each page its own
// picture at the DjVu page's size, so no box is scaled), so that what reads
// Tesseract's reads this. Zones between the page and its lines (columns,
// regions, paragraphs) are left out; text held by a zone above the words
// is one word on a line of its own.
#include <string>

#include "contents/hocr.h"

namespace quirandelle {
namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A word's text: its own, or its letters'.
void AppendLetters(const TextZone& zone, std::string& out) {
  out += zone.text;
  for (const TextZone& child : zone.children) AppendLetters(child, out);
}

class HocrWriter {
 public:
  HocrWriter(const HocrPage& page, size_t number) : page_(page), number_(number) {}

  std::string Run(const std::optional<TextZone>& text) {
    const std::string n = std::to_string(number_);
    out_ += "  <div class='ocr_page' id='page_" + n + "' title='image \"" + Escaped(page_.name) + "\"; bbox 0 0 " +
            std::to_string(page_.width) + ' ' + std::to_string(page_.height) + "; ppageno " +
            std::to_string(number_ - 1) + "'>\n";
    if (text) Zone(*text);
    out_ += "  </div>\n";
    return std::move(out_);
  }

 private:
  std::string Bbox(const Box& b) const {
    return "bbox " + std::to_string(b.left) + ' ' + std::to_string(page_.height - b.top) + ' ' +
           std::to_string(b.right) + ' ' + std::to_string(page_.height - b.bottom);
  }

  void Zone(const TextZone& zone) {
    if (zone.kind == "line") {
      Line(zone, zone.children.empty() ? std::vector<TextZone>{zone} : zone.children);
    } else if (zone.children.empty() || zone.kind == "word") {
      if (!zone.text.empty() || !zone.children.empty()) Line(zone, {zone});
    } else {
      for (const TextZone& child : zone.children) Zone(child);
    }
  }

  void Line(const Box& box, const std::vector<TextZone>& words) {
    const std::string id = std::to_string(number_) + '_' + std::to_string(++lines_);
    out_ += "   <span class='ocr_line' id='line_" + id + "' title='" + Bbox(box) + "'>";
    size_t w = 0;
    for (const TextZone& word : words) {
      std::string text;
      AppendLetters(word, text);
      if (text.empty()) continue;
      out_ += "<span class='ocrx_word' id='word_" + id + '_' + std::to_string(++w) + "' title='" + Bbox(word) +
              "'>" + Escaped(text) + "</span> ";
    }
    out_ += "</span>\n";
  }

  const HocrPage& page_;
  const size_t number_;
  size_t lines_ = 0;
  std::string out_;
};

}  // namespace

std::string WriteHocr(const std::vector<HocrPage>& pages, const std::vector<std::optional<TextZone>>& texts) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\n"
      "    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
      " <head>\n"
      "  <title></title>\n"
      "  <meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\"/>\n"
      "  <meta name='ocr-system' content='quirandelle'/>\n"
      "  <meta name='ocr-capabilities' content='ocr_page ocr_line ocrx_word'/>\n"
      " </head>\n"
      " <body>\n";
  for (size_t i = 0; i < pages.size(); ++i) {
    out += HocrWriter(pages[i], i + 1).Run(i < texts.size() ? texts[i] : std::nullopt);
  }
  return out + " </body>\n</html>\n";
}

}  // namespace quirandelle
