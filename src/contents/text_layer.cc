/*
 * Parses the printed zones by recursive descent into a tree of TextZone. Run reads the one page
 * zone; ReadZone calls itself for the zones inside it, and ReadInteger and ReadString for boxes
 * and text. They share the position `pos_`, so each starts where the one before stopped. An error
 * at any depth throws a Fault, which unwinds the recursion, and Run turns it into a malformed
 * Failure.
 */
#include "contents/text_layer.h"

#include "outline/translation.h"

#include <cstdlib>
#include <optional>

#include "outline/printed_string.h"

namespace quirandelle {
namespace {

// A coordinate of this many digits is out of range.
constexpr size_t kMostCoordinateDigits = 7;

constexpr int kMaxDepth = 16;  // page > column > region > para > line > word > char, with room

// A small cursor over the printed text; Peek yields 0 past its end.
class TextLayerReader {
 public:
  explicit TextLayerReader(std::string_view in) : in_(in) {}
  ParsedTextLayer Run();

 private:
  struct Fault {
    std::string what;
  };
  char Peek() const { return pos_ < in_.size() ? in_[pos_] : 0; }
  void SkipBlanks() {
    while (Peek() == ' ' || Peek() == '\n' || Peek() == '\t' || Peek() == '\r') ++pos_;
  }
  // `what` is a text marked for translation.
  [[noreturn]] void Fail(const char* what) const {
    throw Fault{Arg(Arg(translate("quirandelle", "%1 at byte %2"), translate("quirandelle", what)),
                    static_cast<long long>(pos_))};
  }
  TextZone ReadZone(int depth);
  int ReadInteger();
  std::string ReadString();

  // Not owned: the printed text must outlive the reader.
  std::string_view in_;
  size_t pos_ = 0;
};

int TextLayerReader::ReadInteger() {
  SkipBlanks();
  const bool negative = Peek() == '-';
  if (negative) ++pos_;
  const size_t digits = pos_;
  int value = 0;
  // Seven digits pass and an eighth fails before it is added, so the value stays within 9999999
  // either side of zero.
  while (Peek() >= '0' && Peek() <= '9') {
    // Pages are at most 32767 units across; the bound keeps all box
    // arithmetic far inside an int.
    if (pos_ - digits >= kMostCoordinateDigits) Fail(QT_TRANSLATE_NOOP("quirandelle", "a coordinate out of range"));
    value = value * 10 + (Peek() - '0');
    ++pos_;
  }
  if (pos_ == digits) Fail(QT_TRANSLATE_NOOP("quirandelle", "a number is expected"));
  return negative ? -value : value;
}

std::string TextLayerReader::ReadString() {
  size_t end = 0;
  std::optional<std::string> text = ReadPrintedString(in_, pos_, end);
  if (!text) {
    // The byte reported is thus the end of the text, not the opening quote.
    pos_ = in_.size();
    Fail(QT_TRANSLATE_NOOP("quirandelle", "a string is not closed"));
  }
  pos_ = end;
  return std::move(*text);
}

TextZone TextLayerReader::ReadZone(int depth) {
  // The page is at depth 0, so depth 16 is still read. The limit bounds the recursion, and with it
  // the stack, whatever the input.
  if (depth > kMaxDepth) Fail(QT_TRANSLATE_NOOP("quirandelle", "zones are nested too deeply"));
  SkipBlanks();
  if (Peek() != '(') Fail(QT_TRANSLATE_NOOP("quirandelle", "a zone is expected"));
  ++pos_;
  TextZone zone;
  while ((Peek() >= 'a' && Peek() <= 'z') || (Peek() >= 'A' && Peek() <= 'Z')) zone.kind.push_back(in_[pos_++]);
  if (zone.kind.empty()) Fail(QT_TRANSLATE_NOOP("quirandelle", "a zone's kind is expected"));
  // A box without width or height is accepted here; CollectWords skips words that have one.
  zone.left = ReadInteger();
  zone.bottom = ReadInteger();
  zone.right = ReadInteger();
  zone.top = ReadInteger();
  for (;;) {
    SkipBlanks();
    if (Peek() == ')') {
      ++pos_;
      return zone;
    }
    if (Peek() == '"') {
      // Several strings in one zone are joined with nothing between them: "a" "b" gives "ab".
      zone.text += ReadString();
    } else if (Peek() == '(') {
      zone.children.push_back(ReadZone(depth + 1));
    } else {
      Fail(Peek() == 0 ? QT_TRANSLATE_NOOP("quirandelle", "the text ends inside a zone")
                       : QT_TRANSLATE_NOOP("quirandelle", "a zone, a string or ')' is expected"));
    }
  }
}

ParsedTextLayer TextLayerReader::Run() {
  SkipBlanks();
  if (pos_ >= in_.size()) return std::optional<TextZone>();
  try {
    TextZone page = ReadZone(0);
    SkipBlanks();
    // Only blanks may follow. A second page zone fails the whole parse, and the page already read
    // is dropped.
    if (pos_ < in_.size()) Fail(QT_TRANSLATE_NOOP("quirandelle", "something follows the page"));
    // djvused prints (page 0 0 0 0 "") for a page without a text layer.
    if (page.children.empty() && page.text.empty()) return std::optional<TextZone>();
    return std::optional<TextZone>(std::move(page));
  } catch (const Fault& fault) {
    return Failure{Failure::Kind::kMalformed, fault.what};
  }
}

}  // namespace

ParsedTextLayer ParseTextLayer(std::string_view printed) { return TextLayerReader(printed).Run(); }

}  // namespace quirandelle
