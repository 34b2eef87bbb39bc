/*
 * Turns stored titles and file parts into the outline notation and back. Both writers share one
 * loop, which copies plain runs whole and escapes what the notation would read as structure; the
 * reverse measures each escape with EscapeLengthAt and finds its character through the same two
 * tables.
 */
#include "outline/escaped_text.h"

#include "outline/field_mark.h"

namespace quirandelle {
namespace {

// The letters of the escapes, and the control characters they stand for.
constexpr std::string_view kLetters = "tnrabfv";
// Paired with kLetters by index: a letter and its character must stand at the same place in both,
// as 'n' and the line feed do at 1.
constexpr std::string_view kControls = "\t\n\r\a\b\f\v";

void AppendEscape(char letter, std::string& out) {
  out.append(kFieldMarkUtf8).push_back('\\');
  out.push_back(letter);
}

void AppendEscapedBytes(std::string_view bytes, bool pairs_for_line_breaks, std::string& out) {
  out.reserve(out.size() + bytes.size());
  // The spaces in front of a file part would be skipped as the spaces
  // around its hyphen.
  size_t leading_spaces = 0;
  if (!pairs_for_line_breaks) {
    while (leading_spaces < bytes.size() && bytes[leading_spaces] == ' ') AppendEscape(' ', out), ++leading_spaces;
  }
  for (size_t i = leading_spaces; i < bytes.size(); ++i) {
    // Nearly every byte stands for itself: runs of them are copied whole.
    size_t run = i;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) >= 0x20 && bytes[run] != '\xE2') ++run;
    if (run > i) {
      out.append(bytes.data() + i, run - i);
      i = run;
      if (i >= bytes.size()) break;
    }
    const char c = bytes[i];
    if (IsFieldMarkAt(bytes, i)) {
      out.append(kFieldMarkUtf8).push_back('\\');
      out.append(kFieldMarkUtf8);
      // Two here and one from the loop's own step pass the mark's three bytes.
      i += 2;
    } else if (c == '\r' && pairs_for_line_breaks && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out.append(kFieldMarkUtf8).append(kFieldMarkUtf8);
      ++i;
    } else if (const size_t k = kControls.find(c); c != 0 && k != std::string_view::npos) {
      AppendEscape(kLetters[k], out);
    } else {
      // Control characters without a letter, NUL among them, and an 0xE2 that begins no field mark
      // go through unchanged.
      out.push_back(c);
    }
  }
}

}  // namespace

char ControlCharacterOf(char letter) {
  const size_t k = letter == 0 ? std::string_view::npos : kLetters.find(letter);
  return k == std::string_view::npos ? 0 : kControls[k];
}

size_t EscapeLengthAt(std::string_view text, size_t pos) {
  // Five bytes are the least an escape takes: three for the mark, the backslash and one letter. A
  // second mark in the letter's place makes it seven.
  if (!IsFieldMarkAt(text, pos) || pos + 4 >= text.size() || text[pos + 3] != '\\') return 0;
  if (IsFieldMarkAt(text, pos + 4)) return 7;
  return text[pos + 4] == ' ' || ControlCharacterOf(text[pos + 4]) != 0 ? 5 : 0;
}

void AppendEscapedTitle(std::string_view bytes, std::string& out) { AppendEscapedBytes(bytes, true, out); }

void AppendEscapedFilePart(std::string_view bytes, std::string& out) { AppendEscapedBytes(bytes, false, out); }

std::string EscapedFilePart(std::string_view bytes) {
  std::string out;
  AppendEscapedFilePart(bytes, out);
  return out;
}

void AppendUnescaped(std::string_view notation, std::string& out) {
  if (notation.find('\xE2') == std::string_view::npos) {
    out.append(notation);  // no field mark, so no escape
    return;
  }
  out.reserve(out.size() + notation.size());
  for (size_t i = 0; i < notation.size();) {
    if (!IsFieldMarkAt(notation, i)) {
      out.push_back(notation[i++]);
    } else if (IsFieldMarkAt(notation, i + 3)) {
      out.append("\r\n");
      i += 6;
    } else if (const size_t n = EscapeLengthAt(notation, i); n == 7) {
      out.append(kFieldMarkUtf8);
      // Taking all seven bytes keeps the escape's second mark from pairing with a mark behind it:
      // "■\■■■" gives a field mark, then a CR LF.
      i += n;
    } else if (n == 5) {
      const char letter = notation[i + 4];
      out.push_back(letter == ' ' ? ' ' : ControlCharacterOf(letter));
      i += n;
    } else {
      out.append(kFieldMarkUtf8);
      i += 3;
    }
  }
}

}  // namespace quirandelle
