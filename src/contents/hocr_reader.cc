// The file is parsed as a browser parses it, into gumbo's tree, which is
// walked in document order; the parser mends any markup, so what is broken
// is seen in what it mended: an hOCR element whose end tag was never
// written (a file cut short), a title whose box is not four numbers.
#include <gumbo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "contents/hocr.h"
#include "formats/parsed_html.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// A box as hOCR writes it: y grows downwards.
struct PictureBox {
  long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The properties of a title ("bbox 0 0 10 10; ppageno 3; image "a;b.png"")
// that the import reads.
struct Title {
  std::optional<PictureBox> bbox;
  bool bad_bbox = false;
  std::optional<long> ppageno;
  std::string image;
};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Whole numbers separated by blanks; nothing unless there are exactly `count`.
std::optional<std::vector<long>> Numbers(std::string_view s, size_t count) {
  std::vector<long> numbers;
  for (s = Trimmed(s); !s.empty(); s = Trimmed(s)) {
    long n = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (error != std::errc() || (end != s.data() + s.size() && !std::isspace(static_cast<unsigned char>(*end)))) {
      return std::nullopt;
    }
    numbers.push_back(n);
    s.remove_prefix(static_cast<size_t>(end - s.data()));
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

Title ReadTitle(std::string_view title) {
  Title read;
  while (!title.empty()) {
    // A property ends at a ';' outside quotes.
    size_t end = 0;
    for (bool quoted = false; end < title.size() && (quoted || title[end] != ';'); ++end) {
      if (title[end] == '"') quoted = !quoted;
    }
    const std::string_view property = Trimmed(title.substr(0, end));
    title.remove_prefix(std::min(end + 1, title.size()));
    const size_t space = std::min(property.find_first_of(" \t\r\n"), property.size());
    const std::string_view key = property.substr(0, space), value = Trimmed(property.substr(space));
    if (key == "bbox") {
      if (const auto n = Numbers(value, 4); n && (*n)[0] <= (*n)[2] && (*n)[1] <= (*n)[3]) {
        read.bbox = PictureBox{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
      } else {
        read.bad_bbox = true;
      }
    } else if (key == "ppageno") {
      if (const auto n = Numbers(value, 1); n && (*n)[0] >= 0) read.ppageno = (*n)[0];
    } else if (key == "image") {
      read.image = value.size() >= 2 && value.front() == '"' && value.back() == '"'
                       ? std::string(value.substr(1, value.size() - 2))
                       : std::string(value);
    }
  }
  return read;
}

std::string_view Attribute(const GumboElement& element, const char* name) {
  const GumboAttribute* a = gumbo_get_attribute(&element.attributes, name);
  return a == nullptr ? std::string_view() : std::string_view(a->value);
}

bool HasClass(const GumboElement& element, std::string_view wanted) {
  std::string_view classes = Attribute(element, "class");
  while (!classes.empty()) {
    const size_t end = std::min(classes.find(' '), classes.size());
    if (classes.substr(0, end) == wanted) return true;
    classes.remove_prefix(std::min(end + 1, classes.size()));
  }
  return false;
}

// The classes of the elements that hold one line of print.
bool IsLine(const GumboElement& element) {
  static constexpr std::string_view kLines[] = {"ocr_line", "ocr_header", "ocr_footer", "ocr_caption",
                                                "ocr_textfloat"};
  return std::any_of(std::begin(kLines), std::end(kLines), [&](std::string_view c) { return HasClass(element, c); });
}

// A file's stem: "scans/p0001.png" -> "p0001".
std::string_view Stem(std::string_view name) {
  name.remove_prefix(std::min(name.find_last_of('/') + 1, name.size()));
  return name.substr(0, name.find_last_of('.'));
}

// The text of an element and all it holds, its runs of white space one space.
void AppendText(const GumboNode& node, std::string& out) {
  if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
    for (const char* c = node.v.text.text; *c != '\0'; ++c) {
      const bool blank = std::isspace(static_cast<unsigned char>(*c));
      if (!blank) {
        out += *c;
      } else if (!out.empty() && out.back() != ' ') {
        out += ' ';
      }
    }
  } else if (node.type == GUMBO_NODE_ELEMENT) {
    const GumboVector& children = node.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) AppendText(*static_cast<GumboNode*>(children.data[i]), out);
  }
}

class HocrReader {
 public:
  explicit HocrReader(const std::vector<HocrPage>& pages) : pages_(pages) {}

  Outcome<HocrPages> Run(const GumboNode& root) {
    Walk(root);
    if (fault_) return *fault_;
    if (!seen_page_) return Failure{Failure::Kind::kMalformed, translate("quirandelle", "no page (no element of class ocr_page)"), 1};
    return std::move(read_);
  }

 private:
  // A page being read: where its picture's boxes go on the document's page.
  struct Page {
    size_t number = 0;
    PictureBox picture;
    double sx = 1, sy = 1;
    int height = 0;
    TextZone zone;
  };

  bool Fault(size_t line, std::string what) {
    if (!fault_) fault_ = Failure{Failure::Kind::kMalformed, std::move(what), line};
    return false;
  }

  // Its title read, or a fault where its box is wanted and not there or
  // not within the page.
  std::optional<Title> TitleOf(const GumboElement& element, bool box_wanted) {
    const size_t line = element.start_pos.line;
    Title title = ReadTitle(Attribute(element, "title"));
    if (title.bad_bbox) {
      Fault(line, translate("quirandelle", "the box (bbox) is not four numbers from top left to bottom right"));
      return std::nullopt;
    }
    if (box_wanted && !title.bbox) {
      Fault(line, translate("quirandelle", "no box (bbox) in the title"));
      return std::nullopt;
    }
    if (page_ && title.bbox) {
      const PictureBox& p = page_->picture;
      const PictureBox& b = *title.bbox;
      if (b.x0 < p.x0 || b.y0 < p.y0 || b.x1 > p.x1 || b.y1 > p.y1) {
        Fault(line, Arg(Arg(translate("quirandelle", "the box is outside its page (%1 by %2)"),
                            static_cast<long long>(p.x1 - p.x0)),
                        static_cast<long long>(p.y1 - p.y0)));
        return std::nullopt;
      }
    }
    return title;
  }

  // The elements of hOCR must be closed: the parser closes what a file cut
  // short leaves open.
  bool Closed(const GumboElement& element) {
    if (element.original_end_tag.length > 0) return true;
    return Fault(element.start_pos.line, Arg(translate("quirandelle", "<%1> is not closed"),
                                             std::string(gumbo_normalized_tagname(element.tag))));
  }

  Box OnPage(const PictureBox& b) const {
    const Page& p = *page_;
    const auto x = [&](long v) { return static_cast<int>(std::lround((v - p.picture.x0) * p.sx)); };
    const auto y = [&](long v) { return p.height - static_cast<int>(std::lround((v - p.picture.y0) * p.sy)); };
    return Box{x(b.x0), y(b.y1), x(b.x1), y(b.y0)};
  }

  void Walk(const GumboNode& node) {
    if (fault_ || node.type != GUMBO_NODE_ELEMENT) return;
    const GumboElement& element = node.v.element;
    if (HasClass(element, "ocr_page")) {
      StartPage(element);
    } else if (page_ && IsLine(element)) {
      StartLine(element);
    } else if (page_ && HasClass(element, "ocrx_word")) {
      Word(node);
      return;
    }
    for (unsigned i = 0; i < element.children.length && !fault_; ++i) {
      Walk(*static_cast<GumboNode*>(element.children.data[i]));
    }
    if (fault_) return;
    if (page_ && IsLine(element)) EndLine();
    if (HasClass(element, "ocr_page")) EndPage();
  }

  void StartPage(const GumboElement& element) {
    const size_t line = element.start_pos.line;
    if (page_) {
      Fault(line, translate("quirandelle", "a page inside a page"));
      return;
    }
    if (!Closed(element)) return;
    const std::optional<Title> title = TitleOf(element, true);
    if (!title) return;
    size_t number = last_page_ + 1;
    if (title->ppageno) {
      number = static_cast<size_t>(*title->ppageno) + 1;
    } else if (!title->image.empty()) {
      const auto named = std::find_if(pages_.begin(), pages_.end(),
                                      [&](const HocrPage& p) { return Stem(p.name) == Stem(title->image); });
      if (named == pages_.end()) {
        Fault(line, Arg(translate("quirandelle", "the document has no page named %1"), Stem(title->image)));
        return;
      }
      number = static_cast<size_t>(named - pages_.begin()) + 1;
    }
    if (number > pages_.size()) {
      Fault(line, Arg(Arg(translate("quirandelle", "page %1 is not in the document, which has %2 pages"),
                          static_cast<long long>(number)),
                      static_cast<long long>(pages_.size())));
      return;
    }
    if (std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end()) {
      Fault(line, Arg(translate("quirandelle", "page %1 is given twice"), static_cast<long long>(number)));
      return;
    }
    const PictureBox& b = *title->bbox;
    if (b.x1 == b.x0 || b.y1 == b.y0) {
      Fault(line, translate("quirandelle", "the page's box (bbox) is empty"));
      return;
    }
    const HocrPage& target = pages_[number - 1];
    page_ = Page{number, b, double(target.width) / double(b.x1 - b.x0), double(target.height) / double(b.y1 - b.y0),
                 target.height, TextZone{{0, 0, target.width, target.height}, "page", "", {}}};
    numbers_.push_back(number);
    last_page_ = number;
    seen_page_ = true;
  }

  void EndPage() {
    if (!page_) return;
    if (!page_->zone.children.empty()) read_.emplace_back(page_->number, std::move(page_->zone));
    page_.reset();
  }

  void StartLine(const GumboElement& element) {
    if (line_) {
      Fault(element.start_pos.line, translate("quirandelle", "a line inside a line"));
      return;
    }
    if (!Closed(element)) return;
    const std::optional<Title> title = TitleOf(element, false);
    if (!title) return;
    line_ = TextZone{title->bbox ? OnPage(*title->bbox) : Box{}, "line", "", {}};
    line_has_box_ = title->bbox.has_value();
  }

  void EndLine() {
    if (!line_) return;
    if (!line_->children.empty()) {
      if (!line_has_box_) line_->Box::operator=(Union(line_->children));
      page_->zone.children.push_back(std::move(*line_));
    }
    line_.reset();
  }

  static Box Union(const std::vector<TextZone>& words) {
    Box u = words.front();
    for (const TextZone& w : words) {
      u = {std::min(u.left, w.left), std::min(u.bottom, w.bottom), std::max(u.right, w.right), std::max(u.top, w.top)};
    }
    return u;
  }

  void Word(const GumboNode& node) {
    const GumboElement& element = node.v.element;
    if (!Closed(element)) return;
    const std::optional<Title> title = TitleOf(element, true);
    if (!title) return;
    TextZone word{OnPage(*title->bbox), "word", "", {}};
    AppendText(node, word.text);
    if (!word.text.empty() && word.text.back() == ' ') word.text.pop_back();
    if (word.text.empty()) return;
    if (line_) {
      line_->children.push_back(std::move(word));
    } else {
      // A word outside any line stands on a line of its own.
      page_->zone.children.push_back(TextZone{word, "line", "", {word}});
    }
  }

  const std::vector<HocrPage>& pages_;
  std::optional<Page> page_;
  std::optional<TextZone> line_;
  bool line_has_box_ = false;
  size_t last_page_ = 0;
  bool seen_page_ = false;
  std::vector<size_t> numbers_;
  HocrPages read_;
  std::optional<Failure> fault_;
};

}  // namespace

Outcome<HocrPages> ReadHocr(std::string_view hocr, const std::vector<HocrPage>& pages) {
  const ParsedHtml parsed(hocr);
  return HocrReader(pages).Run(*parsed.output->root);
}

}  // namespace quirandelle
