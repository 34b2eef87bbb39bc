// Test notation for outline text: "→" is a TAB, "↵" (or a plain "\n") is the
// editor's CR LF. The field mark ■ stands for itself.
#pragma once

#include <string>
#include <string_view>

namespace quirandelle::testing {

std::string NotationUtf8(std::string_view marked);
std::u16string Notation(std::string_view marked);
// The inverse, for readable failure messages.
std::string Marked(std::u16string_view text);
std::string MarkedUtf8(std::string_view text);

}  // namespace quirandelle::testing
