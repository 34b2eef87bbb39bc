// The outline notation's one structuring character besides the leading TABs:
// it separates a line's title from its destination fields, and two in a row
// stand for a line break inside a title.
#pragma once

#include <cstddef>
#include <string_view>

namespace quirandelle {

inline constexpr char16_t FIELD_MARK = u'\u25A0';
inline constexpr std::string_view kFieldMarkUtf8 = "\xE2\x96\xA0";

// True when the three bytes at `pos` of UTF-8 text are the field mark.
inline bool IsFieldMarkAt(std::string_view text, size_t pos) {
  return pos < text.size() && text.size() - pos >= 3 && text[pos] == '\xE2' &&
         text[pos + 1] == '\x96' && text[pos + 2] == '\xA0';
}

}  // namespace quirandelle
