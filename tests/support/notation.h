// Test notation for outline text: "→" is a TAB, "↵" (or a plain "\n") is the
// editor's CR LF. The field mark ■ stands for itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quirandelle::testing {

std::string NotationUtf8(std::string_view marked);
std::u16string Notation(std::string_view marked);
// The inverse, for readable failure messages.
std::string Marked(std::u16string_view text);
std::string MarkedUtf8(std::string_view text);

// Marker notation for editing: "|" is the caret, "[" and "]" bound a
// selection (anchor at "[", caret at "]"). Positions are UTF-16 units of the
// decoded text.
struct MarkedSelection {
  std::u16string text;
  int32_t start = 0;
  int32_t end = 0;
};
MarkedSelection WithSelection(std::string_view marked);
std::string MarkSelection(std::u16string_view text, int32_t start, int32_t end);

}  // namespace quirandelle::testing
