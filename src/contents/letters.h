// The letter classes every stage of reading a page shares, and the one fold
// to small letters: Latin, Latin-1 and Cyrillic, as books in the languages
// the program reads print them; the letters of Chinese, Japanese and Korean
// are letters too, without case.
#pragma once

#include <string>
#include <string_view>

namespace quirandelle {

bool IsLetter(char32_t c);
// A letter of a script that sets no space between its words: Chinese
// characters and Japanese kana (with the long-vowel mark "ー"), not Hangul.
bool IsUnspacedLetter(char32_t c);
bool IsDigit(char32_t c);
char32_t Lower(char32_t c);  // Latin, Latin-1 and Cyrillic
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
bool IsRomanLetter(char32_t c, bool upper);
// The text in small letters.
std::u32string Lowered(std::u32string_view text);
// Letters only, in small letters: what names a heading ("Contents",
// "Index") whatever its spacing and case.
std::u32string HeadKey(const std::u32string& text);

}  // namespace quirandelle
