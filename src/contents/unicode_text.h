// UTF-8 text as characters, for reading contents lines character by character.
#pragma once

#include <string>
#include <string_view>

namespace quirandelle {

// What is not UTF-8 becomes U+FFFD, one for each maximal ill-formed
// subpart, as everywhere in the program.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// Without spaces at either end.
std::u32string Trimmed(std::u32string_view text);
// Runs of spaces as one space, and none at either end.
std::u32string CollapsedSpaces(std::u32string_view text);

// 1 less the edit distance over the longer length: 1 for equal texts, 0 for
// texts with nothing in common.
double Similarity(std::u32string_view a, std::u32string_view b);

}  // namespace quirandelle
