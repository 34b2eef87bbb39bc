/*
 * Finds the end of a quoted string and decodes its escapes; ReadPrintedString lets
 * PrintedStringEnd fix the bounds first, so its own loop need not look for the closing quote.
 */
#include "outline/printed_string.h"

namespace quirandelle {

size_t PrintedStringEnd(std::string_view text, size_t open) {
  for (size_t p = open + 1; p < text.size(); ++p) {
    if (text[p] == '\\') {
      ++p;  // whatever follows is escaped, a quote included
    } else if (text[p] == '"') {
      return p + 1;
    }
  }
  return std::string_view::npos;
}

std::optional<std::string> ReadPrintedString(std::string_view text, size_t open, size_t& end) {
  end = PrintedStringEnd(text, open);
  if (end == std::string_view::npos) return std::nullopt;
  std::string bytes;
  // The closing quote is at end - 1, and the bound p + 1 < end keeps it out of the result.
  for (size_t p = open + 1; p + 1 < end;) {
    const char c = text[p++];
    if (c != '\\') {
      bytes.push_back(c);
      continue;
    }
    const char e = text[p];
    if (e >= '0' && e <= '7') {
      int value = 0;
      // At most three octal digits belong to an escape: \1012 gives 'A' and then a plain '2'.
      for (int i = 0; i < 3 && p + 1 < end && text[p] >= '0' && text[p] <= '7'; ++i) {
        value = value * 8 + (text[p++] - '0');
      }
      bytes.push_back(static_cast<char>(value));
      continue;
    }
    ++p;
    switch (e) {
      case 'n': bytes.push_back('\n'); break;
      case 't': bytes.push_back('\t'); break;
      case 'r': bytes.push_back('\r'); break;
      default: bytes.push_back(e); break;
    }
  }
  return bytes;
}

}  // namespace quirandelle
