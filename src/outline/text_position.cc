/*
 * Both functions walk UTF-8 byte by byte, which is enough because CR and LF never occur inside a
 * multi-byte character.
 */
#include "outline/text_position.h"

#include <string>

#include "outline/text_codec.h"

namespace quirandelle {

TextPosition LocateInUtf8(std::string_view utf8, size_t offset) {
  if (offset > utf8.size()) offset = utf8.size();
  TextPosition at;
  size_t line_start = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (utf8[i] == '\n') {
      ++at.line;
      line_start = i + 1;
    }
  }
  for (size_t i = line_start; i < offset; ++i) {
    // Continuation bytes do not count: past a one-byte and a two-byte character, offset 3 gives
    // column 3, not 4.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++at.column;
  }
  return at;
}

std::string EditorTextFromUtf8File(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::string text = SanitizeUtf8(bytes);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.append("\r\n");
    } else if (c == '\n') {
      out.append("\r\n");
    } else {
      out.push_back(c);
    }
  }
  // Only one break goes: "a\n\n" becomes "a\r\n", which keeps its empty second line.
  if (out.ends_with("\r\n")) out.resize(out.size() - 2);
  return out;
}

}  // namespace quirandelle
