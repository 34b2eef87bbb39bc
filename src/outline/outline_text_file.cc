#include "outline/outline_text_file.h"

#include <string>

#include "outline/text_codec.h"

namespace quirandelle {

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
  if (out.ends_with("\r\n")) out.resize(out.size() - 2);
  return out;
}

DecodedTextFile DecodeTextFile(std::string_view bytes) {
  DecodedTextFile decoded;
  const bool little = bytes.starts_with("\xFF\xFE");
  if (little || bytes.starts_with("\xFE\xFF")) {
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) {
      decoded.error = "the text is UTF-16 but ends in half a character";
      return decoded;
    }
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
      const auto lo = static_cast<unsigned char>(bytes[2 * i + (little ? 0 : 1)]);
      const auto hi = static_cast<unsigned char>(bytes[2 * i + (little ? 1 : 0)]);
      units[i] = static_cast<char16_t>(lo | hi << 8);
    }
    if (units.find(u'\0') != std::u16string::npos) {
      decoded.error = "the text holds a NUL character: it is not an outline text";
      return decoded;
    }
    decoded.utf8 = Utf16ToUtf8(units);
    return decoded;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    decoded.error = "this is not a text file: it holds NUL bytes (binary data, or UTF-16 without a byte-order mark)";
    return decoded;
  }
  decoded.utf8.assign(bytes);
  return decoded;
}

std::string Utf8FileFromEditorText(std::u16string_view editor_text) {
  const std::string text = Utf16ToUtf8(editor_text);
  std::string out;
  out.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  if (!out.empty()) out.push_back('\n');
  return out;
}

}  // namespace quirandelle
