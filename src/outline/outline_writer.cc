// Writes the s-expression for `djvused set-outline` from the editor's lines,
// for example (→ a TAB, ■ the field mark)
//
//   Introduction■5
//   →A "quoted" part■7
//   Index■-notes.djvu■2*10
//
// gives
//
//   (bookmarks ("Introduction" "#5"("A \"quoted\" part" "#7"))("Index" "notes.djvu#20"))
//
// A line is: leading TABs (its level, at most one deeper than the line
// before), the title (two field marks in a row are a line break in it, and
// "■\t", "■\n", "■\r", "■\■" stand for characters it cannot hold as they are),
// optionally ■-file part, optionally ■page (or ■p and the number the page
// prints, found among the pages' titles). The file part carries over to the
// following lines until the next ■- changes it. A page is a number or an
// expression of up to two operators (+ - * /, strictly left to right); the
// operator part carries over too, so "1+12" then "5" gives pages 13 and 17.
// Nothing is built in memory but the output: nesting comes from the change of
// level between consecutive lines.
#include "outline/translation.h"
#include "outline/outline_writer.h"

#include <algorithm>
#include <cstring>

#include "outline/destination_fields.h"
#include "outline/escaped_text.h"
#include "outline/field_mark.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

constexpr std::string_view kPrefix = "(bookmarks (\"";

class Composer {
 public:
  Composer(std::string_view utf8_text, const PrintedPages* printed) : in_(utf8_text), printed_(printed) {}
  std::string Run();

 private:
  unsigned char Peek() const {
    return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_]) : 0;
  }
  // Returns how many bytes djvused will store: the NULs are dropped.
  size_t WriteEscaped(std::string_view bytes);
  // The title from `pos_` to `end`; a pair of field marks is a line break.
  void WriteTitle(size_t end);
  void WriteDestination();
  [[noreturn]] void Fail(size_t at, const char* what) const;

  std::string_view in_;
  const PrintedPages* printed_;
  size_t pos_ = 0;
  std::string out_;
  DestinationCarry carry_;
  std::string destination_;  // of the line being composed, reused
  std::string unescaped_;    // a character the notation escapes, reused
  size_t line_ = 1;         // of the line being composed
  size_t line_start_ = 0;   // its first byte
  size_t bookmarks_ = 0;
};

void Composer::Fail(size_t at, const char* what) const {
  const size_t column = 1 + Utf8Characters(in_.substr(line_start_, std::min(at, in_.size()) - line_start_));
  throw OutlineStructureError(at, {what, line_, column});
}

// Titles and file parts are copied byte for byte; only the quote and the
// backslash need escaping, and a byte-order mark, which djvused would skip
// wherever it stands, is written in octal. A NUL cannot be stored in an
// outline and is dropped.
size_t Composer::WriteEscaped(std::string_view bytes) {
  size_t stored = 0;
  size_t run = 0;  // start of the bytes that are copied as they are
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '"' && c != '\\' && c != 0 && c != '\xBF') continue;
    out_.append(bytes.data() + run, i - run);
    stored += i - run;
    run = i + 1;
    if (c == '\xBF') {
      ++stored;
      // Its first two bytes are out already, as they are (a dropped NUL
      // may have stood between).
      if (out_.ends_with("\xEF\xBB")) {
        out_.resize(out_.size() - 2);
        out_.append("\\357\\273\\277");
      } else {
        out_.push_back(c);
      }
    } else if (c != 0) {
      out_.push_back('\\');
      out_.push_back(c);
      ++stored;
    }
  }
  out_.append(bytes.data() + run, bytes.size() - run);
  return stored + bytes.size() - run;
}

void Composer::WriteTitle(size_t end) {
  size_t title_bytes = 0;
  while (pos_ < end) {
    // A field mark is the only thing in a title that starts with byte E2 that matters.
    size_t run_end = pos_;
    for (;;) {
      const void* e2 = std::memchr(in_.data() + run_end, '\xE2', end - run_end);
      run_end = e2 == nullptr ? end : static_cast<const char*>(e2) - in_.data();
      if (run_end >= end || IsFieldMarkAt(in_, run_end)) break;
      ++run_end;
    }
    title_bytes += WriteEscaped(in_.substr(pos_, run_end - pos_));
    pos_ = run_end;
    if (pos_ >= end) break;
    // A pair of field marks, or an escape: TitleEnd let only those through.
    const size_t length = IsFieldMarkAt(in_, pos_ + 3) ? 6 : EscapeLengthAt(in_, pos_);
    unescaped_.clear();
    AppendUnescaped(in_.substr(pos_, length), unescaped_);
    title_bytes += WriteEscaped(unescaped_);
    pos_ += length;
  }
  if (title_bytes > kMaxTitleBytes) {
    Fail(line_start_, QT_TRANSLATE_NOOP("quirandelle", "the title is longer than the 65,535 bytes an outline can store"));
  }
}

void Composer::WriteDestination() {
  if (IsFieldMarkAt(in_, pos_)) pos_ += 3;
  const void* cr = std::memchr(in_.data() + pos_, '\r', in_.size() - pos_);
  const size_t line_end = cr == nullptr ? in_.size() : static_cast<const char*>(cr) - in_.data();
  const DestinationFields fields = ReadDestinationFields(in_.substr(pos_, line_end - pos_), carry_, printed_);
  if (fields.fault != nullptr) Fail(pos_ + fields.fault_at, fields.fault);
  pos_ = line_end;
  destination_.clear();
  AppendStoredDestination(carry_, fields, destination_);
  if (destination_.size() > kMaxDestinationBytes) {
    Fail(line_start_, QT_TRANSLATE_NOOP("quirandelle", "the destination is longer than the 16,777,215 bytes an outline can store"));
  }
  WriteEscaped(destination_);
}

std::string Composer::Run() {
  if (in_ == "\r\n") return {};  // an empty editor: no outline
  if (Peek() == '\t') Fail(0, QT_TRANSLATE_NOOP("quirandelle", "the first line cannot be indented"));
  out_.reserve(in_.size() + in_.size() / 4 + 64);
  out_.append(kPrefix);
  long previous_level = 0;
  long current_level = 0;
  while (pos_ < in_.size()) {
    WriteTitle(TitleEnd(in_, pos_));
    if (++bookmarks_ > kMaxBookmarks) Fail(line_start_, QT_TRANSLATE_NOOP("quirandelle", "an outline can store at most 65,535 bookmarks"));
    out_.append("\" \"");
    WriteDestination();
    out_.push_back('"');

    // Line end and nesting.
    pos_ += Peek() == '\r' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\n' ? 2 : 1;
    ++line_;
    line_start_ = pos_;
    previous_level = current_level;
    current_level = 0;
    while (Peek() == '\t') {
      ++current_level;
      ++pos_;
    }
    if (current_level > previous_level + 1) Fail(pos_, QT_TRANSLATE_NOOP("quirandelle", "this line is indented more than one level deeper than the line before"));
    if (current_level <= previous_level) out_.append(static_cast<size_t>(previous_level - current_level + 1), ')');
    out_.append("(\"");
  }
  // The last line's nesting step opened a bookmark that does not exist; that
  // "(\"" becomes the parenthesis that closes the list.
  out_.resize(out_.size() - 2);
  out_.push_back(')');
  return std::move(out_);
}

}  // namespace

std::string ComposeOutline(std::string_view utf8_text, const PrintedPages* printed) {
  return Composer(utf8_text, printed).Run();
}

}  // namespace quirandelle
