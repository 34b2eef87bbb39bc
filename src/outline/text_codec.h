// The program's own text converters. They never fail: what cannot be
// decoded or encoded becomes U+FFFD, so no byte of an outline is silently
// dropped without a visible trace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quirandelle {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

// Invalid sequences (stray continuation bytes, overlong forms, encoded
// surrogates, values past U+10FFFF, sequences cut short) become one U+FFFD
// for each maximal ill-formed subpart.
std::u16string Utf8ToUtf16(std::string_view utf8);
void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out);

// The character of the UTF-8 sequence at `pos` (pos < size), with the bytes
// it takes in `length`; -1 for an ill-formed sequence, whose maximal
// ill-formed subpart `length` then covers. Every decoder here goes through it,
// so all agree on where a U+FFFD goes.
int32_t DecodeUtf8Character(std::string_view utf8, size_t pos, size_t& length);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
void AppendUtf16AsUtf8(std::u16string_view utf16, std::string& out);

// How many characters UTF-8 text holds: its bytes that are not continuation bytes.
size_t Utf8Characters(std::string_view utf8);

// Windows code page 1251 (Cyrillic). The one byte the code page leaves
// undefined, 0x98, maps to U+0098 so that no byte is lost.
char16_t Cp1251ToUtf16(unsigned char byte);

// Replaces invalid UTF-8 with U+FFFD and leaves valid text unchanged: the
// same text as a round trip through UTF-16, without one.
std::string SanitizeUtf8(std::string_view bytes);
void AppendSanitizedUtf8(std::string_view bytes, std::string& out);
// How many bytes from the start are well-formed UTF-8: all of them, or up to
// the first ill-formed sequence.
size_t Utf8ValidUpTo(std::string_view bytes);

}  // namespace quirandelle
