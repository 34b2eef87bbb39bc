// The strings djvused prints (in outlines, text layers and annotations): in
// double quotes, with C's escapes: \" and \\, \n \t \r and the like, and
// octal \ooo for bytes it does not print as they are.
//
// The outline reader reads titles and file parts byte for byte on its own
// terms instead: how it turns each escape into outline text is part of the
// stored notation, not only of the string.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quirandelle {

// Where the string that opens with the quote at `open` ends: just past its
// closing quote; npos when the text ends first.
size_t PrintedStringEnd(std::string_view text, size_t open);

// The bytes of the string that opens with the quote at `open`, its escapes
// decoded; `end` is set as PrintedStringEnd sets it. None when the text
// ends inside it.
std::optional<std::string> ReadPrintedString(std::string_view text, size_t open, size_t& end);

}  // namespace quirandelle
