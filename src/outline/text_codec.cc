/*
 * Converts between UTF-8 and UTF-16, maps code page 1251 bytes to UTF-16, and checks and repairs
 * UTF-8. DecodeOne decides what is well-formed for the validity check, the UTF-16 conversion and
 * the sanitizer alike, so they agree on where an ill-formed piece ends. Each such piece becomes
 * one replacement character, and reading goes on right after it. The Append functions add to what
 * `out` already holds; Utf8ToUtf16, Utf16ToUtf8 and SanitizeUtf8 wrap them around a new string.
 */
#include "outline/text_codec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace quirandelle {
namespace {

// Indexed by byte - 0x80: byte 0xC0 is entry 64, U+0410. Byte 0x98, unassigned in the code page,
// maps to U+0098, so every high byte has a result.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence at `p` (p < end). Returns the code point, or -1 for an
// ill-formed subpart, and the number of bytes it spans in `length`.
int32_t DecodeOne(const unsigned char* p, const unsigned char* end, size_t& length) {
  const unsigned char b0 = p[0];
  if (b0 < 0x80) {
    length = 1;
    return b0;
  }
  // Lead byte: the number of continuation bytes and the allowed range of the
  // first one (this rules out overlong forms, surrogates and > U+10FFFF).
  int more;
  unsigned char lo = 0x80, hi = 0xBF;
  int32_t cp;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    more = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    more = 2;
    cp = b0 & 0x0F;
    // E0 80 80 would be an overlong U+0000, and ED A0 80 the surrogate U+D800; with these limits
    // both fail at their second byte, with length 1.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    more = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    length = 1;
    return -1;
  }
  size_t n = 1;
  for (int i = 0; i < more; ++i) {
    // The input ends inside the sequence: E2 82 at the end gives -1 and length 2. `n` is at least
    // 1 here, so a caller that skips `length` bytes always moves on.
    if (p + n >= end) {
      length = n;
      return -1;
    }
    const unsigned char b = p[n];
    // The byte that does not fit is left out of the length, so in E2 41 only E2 is lost and the
    // 'A' is read next.
    if (i == 0 ? (b < lo || b > hi) : !IsContinuation(b)) {
      length = n;
      return -1;
    }
    // For E2 82 AC, `cp` goes from 0x2 to 0x82 and then to 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
    ++n;
  }
  length = n;
  return cp;
}

}  // namespace

// `pos` must be below utf8.size(), because DecodeOne reads the first byte without a check.
int32_t DecodeUtf8Character(std::string_view utf8, size_t pos, size_t& length) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  return DecodeOne(p + pos, p + utf8.size(), length);
}

void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  // UTF-16 never needs more units than UTF-8 has bytes. Units are gathered in
  // a small buffer and appended, so the output is written once and never
  // zero-filled first.
  out.reserve(out.size() + utf8.size());
  char16_t chunk[4096];
  char16_t* w = chunk;
  // One pass writes at most eight units, the ASCII run, so a single check at the top of the loop
  // is enough.
  char16_t* const flush_at = chunk + std::size(chunk) - 8;
  while (p < end) {
    if (w >= flush_at) {
      out.append(chunk, w - chunk);
      w = chunk;
    }
    // ASCII runs dominate outlines; take them eight bytes at a time.
    if (end - p >= 8) {
      uint64_t eight;
      std::memcpy(&eight, p, 8);
      // The mask tests the top bit of all eight bytes at once, and the result does not depend on
      // the machine's byte order.
      if ((eight & 0x8080808080808080ULL) == 0) {
        for (int i = 0; i < 8; ++i) w[i] = p[i];
        p += 8;
        w += 8;
        continue;
      }
    }
    if (*p < 0x80) {
      *w++ = *p++;
      continue;
    }
    size_t length;
    const int32_t cp = DecodeOne(p, end, length);
    p += length;
    // Code points from 0x10000 up take two units: U+1F600 less 0x10000 is 0xF600, which gives D83D
    // and DE00.
    if (cp < 0) {
      *w++ = kReplacementCharacter;
    } else if (cp < 0x10000) {
      *w++ = static_cast<char16_t>(cp);
    } else {
      *w++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      *w++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  out.append(chunk, w - chunk);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  AppendUtf8AsUtf16(utf8, out);
  return out;
}

void AppendUtf16AsUtf8(std::u16string_view utf16, std::string& out) {
  // A first guess, not a limit: characters of three bytes each can need more, and then the string
  // grows.
  out.reserve(out.size() + utf16.size() + utf16.size() / 2);
  char chunk[8192];
  char* w = chunk;
  char* const flush_at = chunk + sizeof chunk - 8;
  const char16_t* p = utf16.data();
  const char16_t* end = p + utf16.size();
  while (p < end) {
    if (w >= flush_at) {
      out.append(chunk, w - chunk);
      w = chunk;
    }
    uint32_t c = *p++;
    if (c < 0x80) {
      *w++ = static_cast<char>(c);
      continue;
    }
    if (c < 0x800) {
      *w++ = static_cast<char>(0xC0 | (c >> 6));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      // The low half is consumed only when it completes a pair. After a lone surrogate the next
      // unit is left for its own pass, so it is not lost.
      if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
        *w++ = static_cast<char>(0xF0 | (c >> 18));
        *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
        continue;
      }
      c = kReplacementCharacter;
    }
    *w++ = static_cast<char>(0xE0 | (c >> 12));
    *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  out.append(chunk, w - chunk);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  AppendUtf16AsUtf8(utf16, out);
  return out;
}

size_t Utf8Characters(std::string_view utf8) {
  size_t n = 0;
  // Counts the bytes that are not continuation bytes: C3 A9 is one character. A stray continuation
  // byte adds nothing.
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

char16_t Cp1251ToUtf16(unsigned char byte) {
  return byte < 0x80 ? byte : kCp1251High[byte - 0x80];
}

size_t Utf8ValidUpTo(std::string_view bytes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const auto* p = begin;
  while (p < end) {
    // ASCII runs dominate outlines; take them eight bytes at a time.
    if (end - p >= 8) {
      uint64_t eight;
      std::memcpy(&eight, p, 8);
      if ((eight & 0x8080808080808080ULL) == 0) {
        p += 8;
        continue;
      }
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    size_t length;
    // `p` still stands at the start of the ill-formed sequence, so the bytes before the returned
    // offset are whole characters.
    if (DecodeOne(p, end, length) < 0) break;
    p += length;
  }
  return static_cast<size_t>(p - begin);
}

// For 61 FF 62 this appends "a", U+FFFD and "b" in two rounds. `bytes` must not point into `out`,
// whose memory can move as it grows.
void AppendSanitizedUtf8(std::string_view bytes, std::string& out) {
  for (;;) {
    const size_t valid = Utf8ValidUpTo(bytes);
    out.append(bytes.substr(0, valid));
    if (valid == bytes.size()) return;
    size_t length;
    DecodeUtf8Character(bytes, valid, length);
    out.append("\xEF\xBF\xBD");  // U+FFFD for the ill-formed subpart
    bytes.remove_prefix(valid + length);
  }
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendSanitizedUtf8(bytes, out);
  return out;
}

}  // namespace quirandelle
