// Reads the outline that `djvused` prints, for example
//
//   (bookmarks
//    ("Preface" "#3")
//    ("Part One" "#7" ("Chapter 1" "#9"))
//    ("Appendix" "notes.djvu#2"))
//
// and writes one line per bookmark: TABs for the depth, the title, then the
// destination as fields behind a field mark (■):
//
//   Preface■3 / Part One■7 / →Chapter 1■9 / Appendix■-notes.djvu■2
//
// A file part ("■-name") is written only where it differs from the last one
// written; a page reference "#N" becomes "■N", except behind a place in this
// document ("#p0013.djvu#9"), which stays whole in the file part, as does a
// destination that is "#" alone. Inside the quoted strings a
// backslash and three digits is an octal byte, a backslash and a letter of
// C's escapes (\n, \t, \r, ...) is that control character, and a backslash and
// any other character is that character. What the notation cannot hold as
// it is (a TAB, a lone CR or LF, the field mark) is then written as its
// escape, "■\t" and so on, and a CR LF in a title as a pair of field marks,
// so that every stored outline comes back byte for byte. The list head
// "(bookmarks" fills the first ten bytes. Input that departs from this form
// is read as far as it goes, and the first place where it does is kept.
//
// Whether the titles are UTF-8 is guessed from the octal escapes: the first
// digit 2 is a continuation byte, 3 a lead byte. A continuation byte after
// anything but a lead or continuation byte, two lead bytes in a row or a
// lead byte followed by something else mean the outline is not UTF-8, and it
// is then taken as code page 1251.
#include "outline/outline_reader.h"

#include <algorithm>
#include <iterator>

#include "outline/escaped_text.h"
#include "outline/field_mark.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

constexpr std::string_view kListHead = "(bookmarks";
constexpr size_t kListHeadLength = kListHead.size();
constexpr const char* kCutShort = QT_TRANSLATE_NOOP("quirandelle", "the outline is cut short here");
constexpr const char* kNotAnOutline =
    QT_TRANSLATE_NOOP("quirandelle", "this is no outline as djvused prints it: \"(bookmarks\" is expected here");
constexpr const char* kTitleExpected = QT_TRANSLATE_NOOP("quirandelle", "a quoted title is expected here");
constexpr const char* kDestinationExpected =
    QT_TRANSLATE_NOOP("quirandelle", "a quoted destination is expected here");
constexpr const char* kBookmarkExpected =
    QT_TRANSLATE_NOOP("quirandelle", "a bookmark \"(\" or the end of a list \")\" is expected here");
constexpr const char* kAfterTheEnd = QT_TRANSLATE_NOOP("quirandelle", "the outline has ended; nothing may follow it");

bool IsBlank(unsigned char b) {
  return b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == 0;
}
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

}  // namespace

void OutlineReader::Malformed(size_t at, const char* what) {
  if (malformed_) return;
  at = std::min(at, in_.size());
  const size_t line_start = in_.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = line_start == std::string_view::npos || at == 0 ? 0 : line_start + 1;
  size_t line = 1;
  for (size_t p = 0; p < from; ++p) line += in_[p] == '\n';
  malformed_ = {at >= in_.size() ? kCutShort : what, line, 1 + Utf8Characters(in_.substr(from, at - from))};
}

void OutlineReader::Expect(unsigned char byte, const char* what) {
  if (AtEnd() || Peek(pos_) != byte) Malformed(pos_, what);
  ++pos_;
}

void OutlineReader::SkipBlanks() {
  while (!AtEnd() && IsBlank(Peek(pos_))) ++pos_;
}

bool OutlineReader::IsPageReference(size_t hash_pos) const {
  size_t p = hash_pos + 1;
  while (IsDigit(Peek(p))) ++p;
  return Peek(p) == '"';
}

void OutlineReader::GuessUtf8(unsigned char first_octal_digit) {
  if (first_octal_digit == 0) {  // a plain byte or a non-octal escape
    if (last_escape_digit_ == '3') unicode_ = false;
    last_escape_digit_ = '0';
    return;
  }
  if ((last_escape_digit_ == '0' && first_octal_digit == '2') ||
      (last_escape_digit_ == '3' && first_octal_digit == '3')) {
    unicode_ = false;
  }
  last_escape_digit_ = first_octal_digit;
}

size_t OutlineReader::WriteEscape(size_t pos, std::string& to) {
  const unsigned char x = Peek(pos + 1);
  if (IsDigit(x)) {
    // The second and third characters are taken as they come, digits or not.
    const unsigned value = (x - 48u) * 64u + (Peek(pos + 2) - 48u) * 8u + (Peek(pos + 3) - 48u);
    Put(static_cast<unsigned char>(value & 0xFF), to);
    return 4;
  }
  const char control = ControlCharacterOf(static_cast<char>(x));
  Put(control == 0 ? x : static_cast<unsigned char>(control), to);
  return 2;
}

void OutlineReader::ReadTitle() {
  title_.clear();
  while (!AtEnd()) {
    const unsigned char b = Peek(pos_);
    if (b == '"') break;
    if (b == '\\') {
      if (EscapeIsCutShort(pos_)) {
        pos_ = in_.size();
        break;
      }
      const unsigned char x = Peek(pos_ + 1);
      GuessUtf8(IsDigit(x) ? x : 0);
      pos_ += WriteEscape(pos_, title_);
      continue;
    }
    // A run of plain bytes: only its first byte can change the guess.
    GuessUtf8(0);
    size_t end = pos_ + 1;
    while (end < in_.size() && in_[end] != '"' && in_[end] != '\\' && in_[end] != 0) ++end;
    if (b != 0) title_.append(in_.substr(pos_, end - pos_));
    pos_ = end;
  }
  AppendEscapedTitle(title_, out_);
}

size_t OutlineReader::FilePartEnd(size_t p, bool& cut_short) const {
  cut_short = false;
  while (p < in_.size()) {
    const unsigned char b = Peek(p);
    if (b == '"' || (b == '#' && IsPageReference(p))) break;
    if (b != '\\') {
      ++p;
    } else if (EscapeIsCutShort(p)) {
      cut_short = true;
      return p;
    } else {
      p += IsDigitAt(p + 1) ? 4 : 2;
    }
  }
  return p;
}

void OutlineReader::ReadDestination() {
  // The file part is written only when it differs from the last one written,
  // compared as printed.
  bool cut_short = false;
  const size_t start = pos_;
  size_t end = FilePartEnd(start, cut_short);
  if (!cut_short && end > start && Peek(start) == '#' && Peek(end) == '#') {
    // "#p0013.djvu#9": a page field does not join a place in this document,
    // so the whole destination is the file part, to be stored back as it was.
    ++end;
    while (IsDigit(Peek(end))) ++end;
  } else if (!cut_short && end == start && Peek(start) == '#' && Peek(start + 1) == '"') {
    // A bare "#" is no page reference but the whole destination, kept as
    // stored: as a page field it would carry nothing and come back empty.
    end = start + 1;
  }
  const std::string_view printed = in_.substr(start, end - start);
  if (!printed.empty()) file_part_seen_ = true;
  if (cut_short || printed != previous_file_part_ || every_line_) {
    out_.append(kFieldMarkUtf8);
    out_.push_back('-');
    previous_file_part_.assign(printed);
    title_.clear();
    for (size_t p = start; p < end;) {
      if (Peek(p) == '\\') {
        p += WriteEscape(p, title_);
      } else {
        Put(Peek(p++), title_);
      }
    }
    AppendEscapedFilePart(title_, out_);
  }
  pos_ = cut_short ? in_.size() : end;
  if (Peek(pos_) == '#' && !AtEnd()) {  // the file part ends at '#' only for a page reference
    ++pos_;
    if (Peek(pos_) == '"') return;  // a bare '#' carries nothing
    out_.append(kFieldMarkUtf8);
    while (IsDigit(Peek(pos_))) out_.push_back(static_cast<char>(Peek(pos_++)));
  }
}

std::string OutlineReader::ReadBytes() {
  every_line_ = false;
  file_part_seen_ = false;
  ReadAll();
  if (file_parts_ == FileParts::kOnEveryLine && file_part_seen_) {
    // Only now is it known that the lines need their file fields.
    every_line_ = true;
    ReadAll();
  }
  return std::move(out_);
}

void OutlineReader::ReadAll() {
  out_.clear();
  malformed_ = {};
  refused_.reset();
  pos_ = kListHeadLength;
  unicode_ = true;
  last_escape_digit_ = '0';
  previous_file_part_.clear();
  depth_ = 0;
  if (in_.empty()) return;  // no outline: djvused prints nothing
  if (!in_.starts_with(kListHead)) Malformed(kListHead.starts_with(in_) ? in_.size() : 0, kNotAnOutline);
  if (!AtEnd() && !IsBlank(Peek(pos_)) && Peek(pos_) != '(' && Peek(pos_) != ')') Malformed(0, kNotAnOutline);
  out_.reserve(in_.size() + in_.size() / 8);
  SkipBlanks();
  if (AtEnd() || Peek(pos_) == ')') {  // an empty list
    Expect(')', kCutShort);
    SkipBlanks();
    if (!AtEnd()) Malformed(pos_, kAfterTheEnd);
    return;
  }
  Expect('(', kBookmarkExpected);  // the parenthesis that opens the first bookmark
  SkipBlanks();
  Expect('"', kTitleExpected);  // the quote that opens its title
  size_t bookmark = 0;
  while (depth_ >= 0 && !AtEnd()) {
    if (static_cast<size_t>(depth_) >= kMaxOutlineDepth) {
      // Each line deeper down would repeat every TAB above it.
      refused_ = NestedTooDeep(bookmark + 1);
      out_.clear();
      return;
    }
    if (bookmark++ > 0) out_.append("\r\n");
    out_.append(static_cast<size_t>(depth_), '\t');
    ReadTitle();
    Expect('"', kCutShort);  // closing quote of the title
    SkipBlanks();
    Expect('"', kDestinationExpected);  // opening quote of the destination
    if (AtEnd()) break;
    ReadDestination();
    Expect('"', kCutShort);  // closing quote of the destination
    SkipBlanks();
    unsigned char last_paren = 0;
    while (!AtEnd() && (Peek(pos_) == '(' || Peek(pos_) == ')')) {
      if (depth_ == -2) Malformed(pos_, kAfterTheEnd);
      if (last_paren == '(') Malformed(pos_, kTitleExpected);  // each bookmark starts with its title
      last_paren = Peek(pos_);
      depth_ += last_paren == '(' ? 1 : -1;
      ++pos_;
      SkipBlanks();
    }
    if (depth_ >= 0) {
      if (last_paren != '(') Malformed(pos_, kBookmarkExpected);
      Expect('"', kTitleExpected);  // the quote that opens the next title
    } else {
      ++pos_;
    }
  }
  // The list ends where its parenthesis brings the depth to -2.
  if (depth_ != -2) Malformed(depth_ == -1 ? pos_ - 1 : pos_, depth_ == -1 ? kBookmarkExpected : kCutShort);
  if (!malformed_) {
    pos_ -= 1;
    SkipBlanks();
    if (!AtEnd()) Malformed(pos_, kAfterTheEnd);
  }
}

namespace {

// Valid UTF-8 with at least one character beyond ASCII: a line that reads
// so was written as UTF-8, whatever the other lines are.
bool IsMultibyteUtf8(std::string_view line) {
  bool multibyte = false;
  for (size_t i = 0, length = 0; i < line.size(); i += length) {
    if (static_cast<unsigned char>(line[i]) < 0x80) {
      length = 1;
      continue;
    }
    if (DecodeUtf8Character(line, i, length) < 0) return false;
    // The field mark is the program's own, not evidence of the title's encoding.
    if (!IsFieldMarkAt(line, i)) multibyte = true;
  }
  return multibyte;
}

}  // namespace

std::u16string ReaderBytesToUtf16(std::string_view bytes, bool unicode) {
  if (unicode) return Utf8ToUtf16(bytes);
  // The outline as a whole is not UTF-8, but a line that is valid UTF-8 is
  // taken as such: one title of stray bytes must not turn the others into
  // code page 1251 and store them so.
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t p = 0; p <= bytes.size();) {
    size_t end = bytes.find("\r\n", p);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(p, end - p);
    if (IsMultibyteUtf8(line)) {
      AppendUtf8AsUtf16(line, out);
    } else {
      AppendCp1251LineAsUtf16(line, out);
    }
    if (end == bytes.size()) break;
    out.append(u"\r\n");
    p = end + 2;
  }
  return out;
}

void AppendCp1251LineAsUtf16(std::string_view bytes, std::u16string& out) {
  // Code page 1251 has no field mark: it stays a UTF-8 triple in the bytes,
  // and a byte 0x01 shows as a field mark too.
  char16_t chunk[4096];
  size_t n = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (n == std::size(chunk)) {
      out.append(chunk, n);
      n = 0;
    }
    if (IsFieldMarkAt(bytes, i)) {
      chunk[n++] = FIELD_MARK;
      i += 3;
      continue;
    }
    const auto b = static_cast<unsigned char>(bytes[i++]);
    chunk[n++] = b == 0x01 ? FIELD_MARK : Cp1251ToUtf16(b);
  }
  out.append(chunk, n);
}

bool PrintedDepthWatch::Take(std::string_view bytes) {
  for (const char c : bytes) {
    if (too_deep_ || ended_) break;
    // With no outline, djvused prints nothing for it: what follows (the page
    // listing, its names) is no outline.
    if (!started_ && c != '(') ended_ = true;
    started_ = true;
    if (in_string_) {
      if (escape_ < 0) {
        escape_ = IsDigit(static_cast<unsigned char>(c)) ? 2 : 0;  // an octal escape is four bytes, as the reader takes it
      } else if (escape_ > 0) {
        --escape_;
      } else if (c == '\\') {
        escape_ = -1;
      } else if (c == '"') {
        in_string_ = false;
      }
    } else if (c == '"') {
      in_string_ = true;
    } else if (c == '(') {
      if (++depth_ > 1) ++bookmarks_;
      too_deep_ = depth_ >= kMaxOutlineDepth + 2;  // a bookmark at level 100 and more
    } else if (c == ')' && depth_ > 0) {
      ended_ = --depth_ == 0;
    }
  }
  return !too_deep_;
}

ReadOutlineResult OutlineReader::Run() {
  const std::string bytes = ReadBytes();
  return {ReaderBytesToUtf16(bytes, unicode_), unicode_, refused_};
}

}  // namespace quirandelle
