// UTF-8 text as characters, for reading contents lines character by character.
#pragma once

#include <string>
#include <string_view>

namespace quirandelle {

// Bytes that are not UTF-8 become U+FFFD, one for each such byte.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// Without spaces at either end.
std::u32string Trimmed(std::u32string_view text);
// Runs of spaces as one space, and none at either end.
std::u32string CollapsedSpaces(std::u32string_view text);

}  // namespace quirandelle
