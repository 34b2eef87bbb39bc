#include "contents/text_layer.h"

#include <cstdlib>
#include <optional>

#include "outline/printed_string.h"

namespace quirandelle {
namespace {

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
  [[noreturn]] void Fail(const std::string& what) const {
    throw Fault{what + " at byte " + std::to_string(pos_)};
  }
  TextZone ReadZone(int depth);
  int ReadInteger();
  std::string ReadString();

  std::string_view in_;
  size_t pos_ = 0;
};

int TextLayerReader::ReadInteger() {
  SkipBlanks();
  const bool negative = Peek() == '-';
  if (negative) ++pos_;
  const size_t digits = pos_;
  int value = 0;
  while (Peek() >= '0' && Peek() <= '9') {
    // Pages are at most 32767 units across; the bound keeps all box
    // arithmetic far inside an int.
    if (pos_ - digits >= 7) Fail("a coordinate out of range");
    value = value * 10 + (Peek() - '0');
    ++pos_;
  }
  if (pos_ == digits) Fail("a number is expected");
  return negative ? -value : value;
}

std::string TextLayerReader::ReadString() {
  size_t end = 0;
  std::optional<std::string> text = ReadPrintedString(in_, pos_, end);
  if (!text) {
    pos_ = in_.size();
    Fail("a string is not closed");
  }
  pos_ = end;
  return std::move(*text);
}

TextZone TextLayerReader::ReadZone(int depth) {
  if (depth > kMaxDepth) Fail("zones are nested too deeply");
  SkipBlanks();
  if (Peek() != '(') Fail("a zone is expected");
  ++pos_;
  TextZone zone;
  while ((Peek() >= 'a' && Peek() <= 'z') || (Peek() >= 'A' && Peek() <= 'Z')) zone.kind.push_back(in_[pos_++]);
  if (zone.kind.empty()) Fail("a zone's kind is expected");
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
      zone.text += ReadString();
    } else if (Peek() == '(') {
      zone.children.push_back(ReadZone(depth + 1));
    } else {
      Fail(Peek() == 0 ? "the text ends inside a zone" : "a zone, a string or ')' is expected");
    }
  }
}

ParsedTextLayer TextLayerReader::Run() {
  ParsedTextLayer parsed;
  SkipBlanks();
  if (pos_ >= in_.size()) return parsed;
  try {
    parsed.page = ReadZone(0);
    SkipBlanks();
    if (pos_ < in_.size()) Fail("something follows the page");
    // djvused prints (page 0 0 0 0 "") for a page without a text layer.
    if (parsed.page->children.empty() && parsed.page->text.empty()) parsed.page.reset();
  } catch (const Fault& fault) {
    parsed.page.reset();
    parsed.error = fault.what;
  }
  return parsed;
}

}  // namespace

ParsedTextLayer ParseTextLayer(std::string_view printed) { return TextLayerReader(printed).Run(); }

}  // namespace quirandelle
