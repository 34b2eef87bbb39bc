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
