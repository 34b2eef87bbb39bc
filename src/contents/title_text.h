// A title's text made whole where a text layer or a line break parted it.
#pragma once

#include <string>

namespace quirandelle {

// A section number that the text layer split at its points ("7.1 .1 .2
// SHA224", "4.3 .12 Limits") made whole again.
std::u32string WithSectionNumberWhole(std::u32string text);

// A title that wraps onto a second line, joined: a word broken at the line's
// end is whole again ("hyphen-" "ated"); a hyphen before a capital joins a
// compound ("Client-" "Server"); lines of Chinese or Japanese run on
// without a space; else a space.
std::u32string JoinWrapped(const std::u32string& a, const std::u32string& b);

}  // namespace quirandelle
