/*
 * Converts between UTF-8 and code points, and offers trimming, blank collapsing and a similarity
 * measure on the decoded form. Decoding first lets these work on whole characters instead of
 * bytes. The functions share no state and return new values.
 */
#include "contents/unicode_text.h"

#include <algorithm>
#include <vector>

#include "outline/text_codec.h"

namespace quirandelle {

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0, length = 0; i < utf8.size(); i += length) {
    // The call sets `length`, which the loop then steps by, so it must be at least 1 even for
    // malformed input. A negative result becomes U+FFFD, and decoding goes on behind it.
    const int32_t c = DecodeUtf8Character(utf8, i, length);
    out += c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // The lead byte takes the high bits and each following byte six more: U+00E8 becomes C3 A8.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {
bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u00A0';
}
}  // namespace

std::u32string Trimmed(std::u32string_view text) {
  size_t start = 0, end = text.size();
  while (start < end && IsSpace(text[start])) ++start;
  while (end > start && IsSpace(text[end - 1])) --end;
  return std::u32string(text.substr(start, end - start));
}

std::u32string CollapsedSpaces(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text) {
    if (IsSpace(c)) {
      // Skipping blanks while `out` is empty drops the leading ones. A trailing run leaves one
      // space, which is removed after the loop.
      if (!out.empty() && out.back() != U' ') out += U' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == U' ') out.pop_back();
  return out;
}

// One minus the edit distance (insertions, deletions, substitutions) over the longer length: "cat"
// and "cart" differ by one insertion, so 1 - 1/4 = 0.75. Two empty texts give 1, one empty text
// gives 0. Case counts as a difference.
double Similarity(std::u32string_view a, std::u32string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // One row serves for the whole table, so the old value is saved before being overwritten; it
      // is the diagonal neighbour of the next column.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  const size_t longest = std::max(a.size(), b.size());
  return longest == 0 ? 1.0 : 1.0 - static_cast<double>(row[b.size()]) / static_cast<double>(longest);
}

}  // namespace quirandelle
