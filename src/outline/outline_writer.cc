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
// before), the title (two field marks in a row are a line break in it),
// optionally ■-file part, optionally ■page. The file part carries over to the
// following lines until the next ■- changes it. A page is a number or an
// expression of up to two operators (+ - * /, strictly left to right); the
// operator part carries over too, so "1+12" then "5" gives pages 13 and 17.
// Nothing is built in memory but the output: nesting comes from the change of
// level between consecutive lines.
#include "outline/outline_writer.h"

#include <limits>

#include "outline/field_mark.h"

namespace quirandelle {
namespace {

constexpr std::string_view kPrefix = "(bookmarks (\"";
constexpr int64_t kMaxValue = std::numeric_limits<int32_t>::max();

class Composer {
 public:
  explicit Composer(std::string_view utf8_text) : in_(utf8_text) {}
  std::string Run();

 private:
  unsigned char Peek() const {
    return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_]) : 0;
  }
  // The caller ends the last line with CR LF; the end of the input counts as a
  // line end too.
  bool AtLineEnd() const { return pos_ >= in_.size() || in_[pos_] == '\r'; }
  bool IsFieldMarkAt() const { return quirandelle::IsFieldMarkAt(in_, pos_); }
  void SkipSpacesAndTabs() {
    while (Peek() == ' ' || Peek() == '\t') ++pos_;
  }
  // Returns how many bytes djvused will store: the NULs are dropped.
  size_t WriteEscaped(std::string_view bytes);
  void WriteFilePart();
  void WritePageReference();
  int64_t ReadNumber();
  [[noreturn]] void Fail(size_t at, const char* what) const;

  std::string_view in_;
  size_t pos_ = 0;
  std::string out_;
  std::string current_file_part_;
  char first_operator_ = 0;
  int64_t first_operand_ = 0;
  char second_operator_ = 0;
  int64_t second_operand_ = 0;
  size_t line_ = 1;         // of the line being composed
  size_t line_start_ = 0;   // its first byte
  size_t title_bytes_ = 0;  // of the line's title as stored
  size_t destination_bytes_ = 0;  // of the line's destination as stored
  size_t bookmarks_ = 0;
};

void Composer::Fail(size_t at, const char* what) const {
  size_t column = 1;
  for (size_t i = line_start_; i < at && i < in_.size(); ++i) {
    if ((static_cast<unsigned char>(in_[i]) & 0xC0) != 0x80) ++column;
  }
  throw OutlineStructureError(at, line_, column, what);
}

bool IsOperator(unsigned char b) { return b == '+' || b == '-' || b == '*' || b == '/'; }

// Titles and file parts are copied byte for byte; only the quote and the
// backslash need escaping. A NUL cannot be stored in an outline and is dropped.
size_t Composer::WriteEscaped(std::string_view bytes) {
  size_t stored = 0;
  for (const char c : bytes) {
    if (c == '"' || c == '\\') out_.push_back('\\');
    if (c != 0) {
      out_.push_back(c);
      ++stored;
    }
  }
  return stored;
}

int64_t Composer::ReadNumber() {
  SkipSpacesAndTabs();
  if (Peek() < '0' || Peek() > '9') Fail(pos_, "a number is expected here");
  const size_t start = pos_;
  int64_t number = 0;
  while (Peek() >= '0' && Peek() <= '9') {
    number = number * 10 + (Peek() - '0');
    if (number > kMaxValue) Fail(start, "the number is too large");
    ++pos_;
  }
  SkipSpacesAndTabs();
  return number;
}

void Composer::WriteFilePart() {
  SkipSpacesAndTabs();
  if (Peek() == '-') {
    ++pos_;
    SkipSpacesAndTabs();
    const size_t start = pos_;
    while (!AtLineEnd() && !IsFieldMarkAt()) ++pos_;
    current_file_part_.assign(in_.substr(start, pos_ - start));
    if (IsFieldMarkAt()) {
      pos_ += 3;
      SkipSpacesAndTabs();
    }
  }
  destination_bytes_ = WriteEscaped(current_file_part_);
}

void Composer::WritePageReference() {
  out_.push_back('#');
  int64_t value = ReadNumber();
  if (IsOperator(Peek())) {
    first_operator_ = static_cast<char>(Peek());
    ++pos_;
    second_operator_ = 0;
    first_operand_ = ReadNumber();
    if (IsOperator(Peek())) {
      second_operator_ = static_cast<char>(Peek());
      ++pos_;
      second_operand_ = ReadNumber();
    }
  }
  if (!AtLineEnd()) {
    Fail(pos_, IsFieldMarkAt() ? "a file field (■-) must come before the page"
                               : "the page must be a number or a short expression");
  }
  auto apply = [&](char op, int64_t operand) {
    switch (op) {
      case '+': value += operand; break;
      case '-': value -= operand; break;
      case '*': value *= operand; break;
      case '/':
        if (operand == 0) Fail(pos_, "division by zero in the page");
        value /= operand;
        break;
    }
    // Both sides are within 32 bits, so no step can overflow 64 bits.
    if (value > kMaxValue || value < -kMaxValue) Fail(pos_, "the page is out of range");
  };
  if (first_operator_ != 0) apply(first_operator_, first_operand_);
  if (second_operator_ != 0) apply(second_operator_, second_operand_);
  if (value <= 0) Fail(pos_, "the page must be 1 or more");
  const std::string page = std::to_string(value);
  out_.append(page);
  destination_bytes_ += 1 + page.size();
}

std::string Composer::Run() {
  if (in_ == "\r\n") return {};  // an empty editor: no outline
  if (Peek() == '\t') Fail(0, "the first line cannot be indented");
  out_.reserve(in_.size() + in_.size() / 4 + 64);
  out_.append(kPrefix);
  long previous_level = 0;
  long current_level = 0;
  while (pos_ < in_.size()) {
    // Title bytes, up to a field mark that does not start a line break, or the CR.
    const size_t run_start = pos_;
    while (pos_ < in_.size() && Peek() != '\r' && Peek() != 0xE2) ++pos_;
    title_bytes_ += WriteEscaped(in_.substr(run_start, pos_ - run_start));
    if (Peek() == 0xE2 && !IsFieldMarkAt()) {
      out_.push_back(in_[pos_++]);
      ++title_bytes_;
      continue;
    }
    if (IsFieldMarkAt()) {
      pos_ += 3;
      if (IsFieldMarkAt()) {
        pos_ += 3;
        out_.append("\r\n");
        title_bytes_ += 2;
        continue;
      }
    }
    if (title_bytes_ > kMaxTitleBytes) {
      Fail(line_start_, "the title is longer than the 65,535 bytes an outline can store");
    }
    if (++bookmarks_ > kMaxBookmarks) Fail(line_start_, "an outline can store at most 65,535 bookmarks");
    out_.append("\" \"");
    WriteFilePart();
    if (!AtLineEnd()) WritePageReference();
    if (destination_bytes_ > kMaxDestinationBytes) {
      Fail(line_start_, "the destination is longer than the 16,777,215 bytes an outline can store");
    }
    out_.push_back('"');

    // Line end and nesting.
    pos_ += Peek() == '\r' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\n' ? 2 : 1;
    ++line_;
    line_start_ = pos_;
    title_bytes_ = 0;
    previous_level = current_level;
    current_level = 0;
    while (Peek() == '\t') {
      ++current_level;
      ++pos_;
    }
    if (current_level > previous_level + 1) Fail(pos_, "this line is indented more than one level deeper than the line before");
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

std::string ComposeOutline(std::string_view utf8_text) { return Composer(utf8_text).Run(); }

}  // namespace quirandelle
