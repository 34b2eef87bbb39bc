#include "contents/letters.h"

namespace quirandelle {

bool IsLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c != 0xD7 &&
         c != 0xF7 && c < 0x2000);
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

char32_t Lower(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;  // Cyrillic
  if (c == 0x401) return 0x451;
  return c;
}

bool IsUpper(char32_t c) { return Lower(c) != c; }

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
    if (IsLetter(c)) key += Lower(c);
  }
  return key;
}

}  // namespace quirandelle
