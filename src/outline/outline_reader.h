#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "outline/failure.h"
#include "outline/text_fault.h"

namespace quirandelle {

struct ReadOutlineResult {
  std::u16string text;  // OutlineText, lines joined by CR LF, none after the last
  bool unicode = true;  // false: the titles were not UTF-8 and were taken as code page 1251
  std::optional<Failure> refused;  // nested too deep: the text is empty
};

// Turns an outline as `djvused` prints it with print-outline into the
// editor's notation. Input that is cut short or not well formed yields what
// could be read, and malformed() says where it went wrong; an outline
// nested deeper than kMaxOutlineDepth is refused, before its text is made.
class OutlineReader {
 public:
  enum class FileParts {
    kWhereTheyChange,  // the usual text: a "■-" field only where the file part changes
    // A file field on every line, "■-" alone for none, whenever the outline
    // has any file part: no line then takes its file part from another, and
    // deleting or moving lines cannot change where the others point.
    kOnEveryLine,
  };
  explicit OutlineReader(std::string_view printed, FileParts file_parts = FileParts::kWhereTheyChange)
      : in_(printed), file_parts_(file_parts) {}

  // The notation as bytes: UTF-8 when unicode() is true, else code page 1251
  // with the field mark still as its UTF-8 bytes.
  std::string ReadBytes();
  bool unicode() const { return unicode_; }
  // The first place where the input is no outline as djvused prints it, by
  // the input's line and column.
  const TextFault& malformed() const { return malformed_; }
  // Set when the outline is nested too deep; its line is the bookmark's
  // (from 1) that goes too deep, and nothing was read.
  const std::optional<Failure>& refused() const { return refused_; }

  // ReadBytes followed by the conversion to UTF-16.
  ReadOutlineResult Run();

 private:
  unsigned char Peek(size_t pos) const {
    return pos < in_.size() ? static_cast<unsigned char>(in_[pos]) : 0;
  }
  bool AtEnd() const { return pos_ >= in_.size(); }
  // An escape that the input ends inside of is not decoded: reading stops there.
  bool EscapeIsCutShort(size_t pos) const {
    return pos + 1 >= in_.size() || (IsDigitAt(pos + 1) && pos + 3 >= in_.size());
  }
  bool IsDigitAt(size_t pos) const { return Peek(pos) >= '0' && Peek(pos) <= '9'; }
  void SkipBlanks();
  bool IsPageReference(size_t hash_pos) const;
  void ReadTitle();
  // Where the file part that starts at `p` ends: at the closing quote or at a
  // page reference. An escape that the input ends inside of ends it too, and
  // sets `cut_short`.
  size_t FilePartEnd(size_t p, bool& cut_short) const;
  void ReadDestination();
  void ReadAll();
  // Steps over the byte at the read position, which should be `byte`.
  void Expect(unsigned char byte, const char* what);
  void Malformed(size_t at, const char* what);
  void GuessUtf8(unsigned char first_octal_digit);
  // Writes the decoded value of the escape at `pos` to `to` and returns its printed length.
  size_t WriteEscape(size_t pos, std::string& to);
  static void Put(unsigned char byte, std::string& to) {
    if (byte != 0) to.push_back(static_cast<char>(byte));  // a NUL would end the text
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::string out_;
  std::string title_;  // the title or file part being read, escapes decoded
  long depth_ = 0;
  bool unicode_ = true;
  unsigned char last_escape_digit_ = '0';
  std::string previous_file_part_;  // as printed, escapes not decoded
  FileParts file_parts_;
  bool file_part_seen_ = false;  // a bookmark has a file part
  bool every_line_ = false;      // write the file field on every line
  TextFault malformed_;
  std::optional<Failure> refused_;
};

// Follows an outline as djvused prints it, by its parentheses, to tell as
// soon as it is nested too deep: djvused indents each line by its depth, so
// the printing of a deep outline grows with the square of its depth. What
// follows the outline's end is not looked at.
class PrintedDepthWatch {
 public:
  // The next bytes; false once the outline is nested deeper than
  // kMaxOutlineDepth.
  bool Take(std::string_view bytes);
  bool too_deep() const { return too_deep_; }
  // Then the bookmark (from 1) that goes too deep.
  size_t bookmark() const { return bookmarks_; }

 private:
  size_t depth_ = 0;  // 1 inside the list, 2 inside a top-level bookmark
  size_t bookmarks_ = 0;
  int escape_ = 0;  // in an escape: -1 behind its backslash, else the bytes of it left
  bool started_ = false, in_string_ = false, ended_ = false, too_deep_ = false;
};

// The text as OutlineReader::ReadBytes left it, converted to UTF-16. When
// the outline is not UTF-8, each line is still taken as UTF-8 when it is.
std::u16string ReaderBytesToUtf16(std::string_view bytes, bool unicode);
// One line of code page 1251 bytes (field marks as their UTF-8 triples).
void AppendCp1251LineAsUtf16(std::string_view bytes, std::u16string& out);

}  // namespace quirandelle
