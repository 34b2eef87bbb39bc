#include "support/notation.h"

#include "outline/text_codec.h"

namespace quirandelle::testing {

std::string NotationUtf8(std::string_view marked) {
  std::string out;
  for (size_t i = 0; i < marked.size();) {
    if (marked.substr(i, 3) == "→") {
      out.push_back('\t');
      i += 3;
    } else if (marked.substr(i, 3) == "↵") {
      out.append("\r\n");
      i += 3;
    } else if (marked[i] == '\n') {
      out.append("\r\n");
      i += 1;
    } else {
      out.push_back(marked[i++]);
    }
  }
  return out;
}

std::u16string Notation(std::string_view marked) { return Utf8ToUtf16(NotationUtf8(marked)); }

std::string MarkedUtf8(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\t') {
      out.append("→");
    } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.append("↵");
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string Marked(std::u16string_view text) { return MarkedUtf8(Utf16ToUtf8(text)); }

}  // namespace quirandelle::testing
