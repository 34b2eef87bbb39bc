/*
 * Classifies single code points by fixed ranges, without a locale; the case tests and both text
 * folds rest on Lower.
 */
#include "contents/letters.h"

namespace quirandelle {

bool IsLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c != 0xD7 &&
         c != 0xF7 && c < 0x2000) || IsUnspacedLetter(c) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

bool IsUnspacedLetter(char32_t c) {
  return (c >= 0x3041 && c <= 0x30FF && c != 0x30FB) ||  // kana and the long-vowel mark, not the middle dot
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x20000 && c <= 0x3134F);
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

char32_t Lower(char32_t c) {
  // 0xD7 is the multiplication sign; adding 32 would turn it into the division sign, 0xF7.
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;  // Cyrillic
  // Ё stands outside the range above, and its small letter is 80 further on, not 32.
  if (c == 0x401) return 0x451;
  return c;
}

bool IsUpper(char32_t c) { return Lower(c) != c; }

// A letter that Lower leaves unchanged counts as small, so kana and Hangul pass too.
bool IsLower(char32_t c) { return IsLetter(c) && !IsUpper(c); }

bool IsRomanLetter(char32_t c, bool upper) {
  const std::u32string_view letters = upper ? U"IVXLCDM" : U"ivxlcdm";
  return letters.find(c) != std::u32string_view::npos;
}

std::u32string Lowered(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text) out.push_back(Lower(c));
  return out;
}

std::u32string HeadKey(const std::u32string& text) {
  std::u32string key;
  for (char32_t c : text) {
    // Digits, spaces and points drop out: "Index 2" gives "index", and "12." an empty key.
    if (IsLetter(c)) key += Lower(c);
  }
  return key;
}

}  // namespace quirandelle
