/*
 * Moves outline text between the bytes of a file and the editor's form. For reading, one step
 * settles the encoding: it refuses bytes that hold a NUL and falls back to code page 1251 one line
 * at a time. Another step gives every line a CR LF break and takes the last one off again. Writing
 * undoes this: CR LF shrinks to LF, a CR alone stays, and text that is not empty gains a final LF.
 * The functions keep no state between calls.
 */
#include "outline/outline_text_file.h"

#include "outline/translation.h"

#include <algorithm>
#include <cstring>

#include <string>

#include "outline/field_mark.h"
#include "outline/text_codec.h"

namespace quirandelle {

std::string EditorTextFromUtf8File(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out;
  // Room for the CR LF that Save's reading appends, and for some LF-only lines.
  out.reserve(bytes.size() + bytes.size() / 16 + 2);
  // Line by line: each line's bytes are checked and copied in one piece. A
  // line ends at LF, CR LF or a CR alone.
  const char* const data = bytes.data();
  const size_t n = bytes.size();
  size_t p = 0;
  while (p < n) {
    const void* lf = std::memchr(data + p, '\n', n - p);
    const size_t lf_at = lf == nullptr ? n : static_cast<const char*>(lf) - data;
    // The search for a CR stops at the LF just found, so a break is taken at whichever comes
    // first: in "a\rb\n" the CR at 1 ends the first line and the LF at 3 is left for the next
    // round.
    const void* cr = std::memchr(data + p, '\r', lf_at - p);
    const size_t end = cr == nullptr ? lf_at : static_cast<const char*>(cr) - data;
    AppendSanitizedUtf8(bytes.substr(p, end - p), out);
    if (end == n) break;
    out.append("\r\n");
    p = end + (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n' ? 2 : 1);
  }
  // Only one break goes: "a\n\n" stands here as "a\r\n\r\n" and leaves as "a\r\n", so its empty
  // last line survives.
  if (out.ends_with("\r\n")) out.resize(out.size() - 2);
  return out;
}

DecodedTextFile DecodeTextFile(std::string_view bytes) {
  DecodedTextFile decoded;
  const bool little = bytes.starts_with("\xFF\xFE");
  if (little || bytes.starts_with("\xFE\xFF")) {
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) {
      decoded.error = "the text is UTF-16 but ends in half a character";
      return decoded;
    }
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
      // Little-endian bytes 10 04 give lo 0x10 and hi 0x04, the unit 0x0410; big-endian stores 04
      // 10, and the swapped offsets read the same unit.
      const auto lo = static_cast<unsigned char>(bytes[2 * i + (little ? 0 : 1)]);
      const auto hi = static_cast<unsigned char>(bytes[2 * i + (little ? 1 : 0)]);
      units[i] = static_cast<char16_t>(lo | hi << 8);
    }
    if (units.find(u'\0') != std::u16string::npos) {
      decoded.error = "the text holds a NUL character: it is not an outline text";
      return decoded;
    }
    decoded.utf8 = Utf16ToUtf8(units);
    decoded.converted = true;
    return decoded;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    decoded.error = translate("quirandelle", "this is not a text file: it holds NUL bytes (binary data, or UTF-16 "
                                               "without a byte-order mark)");
    return decoded;
  }
  // `converted` stays false and `utf8` empty, so the caller must go on with its own bytes, which
  // still include any byte-order mark.
  if (Utf8ValidUpTo(bytes) == bytes.size()) return decoded;  // UTF-8 already: taken as it is
  decoded.utf8 = Utf8ByLines(bytes, decoded.cp1251_lines);
  decoded.converted = true;
  return decoded;
}

std::string Utf8ByLines(std::string_view bytes, std::vector<size_t>& cp1251_lines) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (Utf8ValidUpTo(bytes) == bytes.size()) return std::string(bytes);
  // Line by line: one line of stray bytes must not turn the valid UTF-8
  // titles around it into code page 1251.
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  size_t number = 1;
  for (size_t p = 0; p < bytes.size(); ++number) {
    // After the last LF, find returns npos and min cuts it to the size; `p` then becomes size + 1,
    // which ends the loop.
    const size_t end = std::min(bytes.find('\n', p), bytes.size());
    const std::string_view line = bytes.substr(p, end - p);
    if (Utf8ValidUpTo(line) == line.size()) {
      out.append(line);
    } else {
      // Code page 1251 has no field mark: its UTF-8 bytes stay one.
      std::u16string wide;
      wide.reserve(line.size());
      for (size_t i = 0; i < line.size(); ++i) {
        if (IsFieldMarkAt(line, i)) {
          wide.push_back(FIELD_MARK);
          // The mark is three bytes long: two are skipped here and the third by the loop's ++i.
          i += 2;
        } else {
          wide.push_back(Cp1251ToUtf16(static_cast<unsigned char>(line[i])));
        }
      }
      out.append(Utf16ToUtf8(wide));
      cp1251_lines.push_back(number);
    }
    if (end < bytes.size()) out.push_back('\n');
    p = end + 1;
  }
  return out;
}

std::string Utf8FileFromEditorUtf8(std::string&& editor_text) {
  if (Utf8ValidUpTo(editor_text) == editor_text.size()) {
    // Well-formed, as nearly always: a CR before an LF goes, in place, so no
    // second copy of a large outline is made.
    char* const data = editor_text.data();
    const size_t n = editor_text.size();
    size_t write = 0;
    size_t p = 0;
    for (;;) {
      const void* cr = std::memchr(data + p, '\r', n - p);
      const size_t at = cr == nullptr ? n : static_cast<const char*>(cr) - data;
      // `write` never passes `p`, so no unread byte is overwritten, but the ranges can overlap,
      // hence memmove. For "a\r\nb" the first round keeps "a" and sets p to 2; the second moves
      // "\nb" down to 1, and write ends at 3.
      if (write != p) std::memmove(data + write, data + p, at - p);
      write += at - p;
      if (at == n) break;
      if (at + 1 >= n || data[at + 1] != '\n') data[write++] = '\r';
      p = at + 1;
    }
    editor_text.resize(write);
    if (!editor_text.empty()) editor_text.push_back('\n');
    return std::move(editor_text);
  }
  std::string out;
  out.reserve(editor_text.size() + 1);
  size_t p = 0;
  for (;;) {
    const void* cr = std::memchr(editor_text.data() + p, '\r', editor_text.size() - p);
    if (cr == nullptr) break;
    const size_t at = static_cast<const char*>(cr) - editor_text.data();
    // Cutting at a CR cannot split a valid character, because multi-byte UTF-8 sequences hold no
    // byte below 0x80.
    AppendSanitizedUtf8(std::string_view(editor_text).substr(p, at - p), out);
    if (at + 1 >= editor_text.size() || editor_text[at + 1] != '\n') out.push_back('\r');
    p = at + 1;
  }
  AppendSanitizedUtf8(std::string_view(editor_text).substr(p), out);
  if (!out.empty()) out.push_back('\n');
  return out;
}

std::string Utf8FileFromEditorText(std::u16string_view editor_text) {
  const std::string text = Utf16ToUtf8(editor_text);
  std::string out;
  out.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  if (!out.empty()) out.push_back('\n');
  return out;
}

}  // namespace quirandelle
