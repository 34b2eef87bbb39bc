// Words a converter's text layer ran together in a title ("UsingtheLibrary",
// "DerHTTP-Server") parted again by the words the document itself prints
// apart.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quirandelle {

// The words of `lines` (UTF-8), in small letters, and how often each stands.
std::map<std::u32string, size_t> WordsOf(const std::vector<std::string>& lines);

// `title` with each run-together word parted: a word of ten letters or more
// that the document never prints alone, with a small letter followed by a
// capital in it, that parts wholly into words the document prints, a part
// at every such change. None when no word is parted.
std::optional<std::string> PartedByWords(std::string_view title, const std::map<std::u32string, size_t>& words);

}  // namespace quirandelle
