/*
 * Turns the text after an outline line's title into a page and a file part, and turns those back
 * into the string an outline stores. SplitLine uses TitleEnd to find where the fields begin;
 * ReadDestinationFields then reads them with a new FieldsReader. The caller's DestinationCarry is
 * changed in place and holds the file part and operators in force, so lines have to be read in
 * document order. A fault inside the reader is thrown, caught in Run and handed back as a message
 * with its position.
 */
#include "outline/translation.h"
#include "outline/destination_fields.h"

#include <algorithm>

#include <charconv>
#include <limits>

#include "outline/escaped_text.h"
#include "outline/field_mark.h"

namespace quirandelle {
namespace {

constexpr int64_t kMaxValue = std::numeric_limits<int32_t>::max();

bool IsOperator(unsigned char b) { return b == '+' || b == '-' || b == '*' || b == '/'; }

// A small cursor over the fields; Peek yields 0 past their end.
class FieldsReader {
 public:
  FieldsReader(std::string_view fields, DestinationCarry& carry, const PrintedPages* printed)
      : in_(fields), carry_(carry), printed_(printed) {}
  DestinationFields Run();

 private:
  // Thrown by Fail and caught in Run, so it does not leave the reader. `what` points at a string
  // literal, which QT_TRANSLATE_NOOP marks for translation but leaves untranslated.
  struct Fault {
    size_t at;
    const char* what;
  };
  unsigned char Peek() const {
    return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_]) : 0;
  }
  // Judged by position, since a NUL within the fields also peeks as 0.
  bool AtEnd() const { return pos_ >= in_.size(); }
  void SkipSpacesAndTabs() {
    while (Peek() == ' ' || Peek() == '\t') ++pos_;
  }
  void ReadFilePart();
  int64_t ReadNumber();
  int64_t ReadPage();
  bool AtPrintedPage() const;
  int64_t ReadPrintedPage();
  DestinationFields result_;
  [[noreturn]] void Fail(size_t at, const char* what) { throw Fault{at, what}; }

  std::string_view in_;
  size_t pos_ = 0;
  // Written to as the fields are read: a file part read before a faulty page stays in force.
  DestinationCarry& carry_;
  // May be null; then a "p" field fails, while plain page numbers still read.
  const PrintedPages* printed_;
};

// A "p" first: a page field cannot start with a letter, so
// no text that was ever valid reads as one.
bool FieldsReader::AtPrintedPage() const {
  return Peek() == 'p' || Peek() == 'P';
}

// "p153", "pxii": the page that prints that number, whatever its place in
// the document; its title travels with it when pages move.
int64_t FieldsReader::ReadPrintedPage() {
  result_.page_at = pos_;
  ++pos_;
  SkipSpacesAndTabs();
  const size_t start = pos_;
  size_t end = in_.size();
  while (end > start && (in_[end - 1] == ' ' || in_[end - 1] == '\t')) --end;
  // The printed number may be any text, so it takes all that is left, less the blanks trimmed
  // above.
  pos_ = in_.size();
  if (end == start) Fail(start, QT_TRANSLATE_NOOP("quirandelle", "a number is expected here"));
  if (in_.substr(start, end - start).find("\xE2\x96\xA0") != std::string_view::npos) {
    Fail(start, QT_TRANSLATE_NOOP("quirandelle", "a file field (■-) must come before the page"));
  }
  if (!carry_.file_part.empty() && !IsInDocumentFilePart(carry_.file_part)) {
    Fail(result_.page_at, QT_TRANSLATE_NOOP("quirandelle",
                                            "a printed page number (■p) leads into this document, not into the file part in force"));
  }
  if (printed_ == nullptr) {
    Fail(result_.page_at, QT_TRANSLATE_NOOP("quirandelle", "a printed page number (■p) is read only with its document"));
  }
  PrintedPages::Page page = printed_->Find(in_.substr(start, end - start));
  if (page.number == 0) {
    Fail(start, QT_TRANSLATE_NOOP("quirandelle", "no page prints this number (see View › Page Numbers)"));
  }
  // The operators in force are neither applied nor changed here: "p153" gives just the page found.
  result_.printed = true;
  result_.printed_destination = std::move(page.destination);
  return static_cast<int64_t>(page.number);
}

int64_t FieldsReader::ReadNumber() {
  SkipSpacesAndTabs();
  if (Peek() < '0' || Peek() > '9') Fail(pos_, QT_TRANSLATE_NOOP("quirandelle", "a number is expected here"));
  const size_t start = pos_;
  int64_t number = 0;
  while (Peek() >= '0' && Peek() <= '9') {
    number = number * 10 + (Peek() - '0');
    // Tested after each digit, while the number is still small enough that ten times it fits in 64
    // bits; after the loop, a long run of digits would already have overflowed.
    if (number > kMaxValue) Fail(start, QT_TRANSLATE_NOOP("quirandelle", "the number is too large"));
    ++pos_;
  }
  SkipSpacesAndTabs();
  return number;
}

// "-" and the file part up to the next field mark; spaces before the hyphen
// and after it are skipped, spaces at the end of the file part stay in it.
void FieldsReader::ReadFilePart() {
  // Skipped even where no hyphen follows, because Run looks for the "p" right after this.
  SkipSpacesAndTabs();
  if (Peek() != '-') return;
  // A hyphen with nothing after it counts too: it empties the file part in force.
  result_.file_field = true;
  ++pos_;
  SkipSpacesAndTabs();
  const size_t start = pos_;
  while (!AtEnd() && !IsFieldMarkAt(in_, pos_)) ++pos_;
  // A field mark that begins an escape belongs to the file part, so the search goes on behind it.
  // The loop ends at a mark that really opens a field, or at the end.
  while (const size_t escape = EscapeLengthAt(in_, pos_)) {
    pos_ += escape;
    while (!AtEnd() && !IsFieldMarkAt(in_, pos_)) ++pos_;
  }
  carry_.file_part.clear();
  // The carry holds the file part unescaped; WithOwnFilePart escapes it when it writes one into a
  // line.
  AppendUnescaped(in_.substr(start, pos_ - start), carry_.file_part);
  if (IsFieldMarkAt(in_, pos_)) {
    pos_ += 3;
    SkipSpacesAndTabs();
  }
}

// A number, or a number and up to two operators with their operands,
// applied strictly left to right; a plain number takes the operator part in
// force.
int64_t FieldsReader::ReadPage() {
  result_.page_at = pos_;
  SkipSpacesAndTabs();
  // Counts zeros that have another digit behind them, before ReadNumber loses them: "007" has two,
  // "00" one, "0" none.
  size_t zeros = 0;
  while (pos_ + zeros + 1 < in_.size() && in_[pos_ + zeros] == '0' && in_[pos_ + zeros + 1] >= '0' &&
         in_[pos_ + zeros + 1] <= '9') {
    ++zeros;
  }
  int64_t value = ReadNumber();
  if (IsOperator(Peek())) {
    result_.operators_at = pos_;
    carry_.first_operator = static_cast<char>(Peek());
    ++pos_;
    // Cleared so that "5+1" after "5*2-1" does not keep the old "-1".
    carry_.second_operator = 0;
    carry_.first_operand = ReadNumber();
    if (IsOperator(Peek())) {
      carry_.second_operator = static_cast<char>(Peek());
      ++pos_;
      carry_.second_operand = ReadNumber();
    }
  }
  // A third operator ends up here as well: in "1+2+3+4" the last "+" is left unread.
  if (!AtEnd()) {
    Fail(pos_, IsFieldMarkAt(in_, pos_) ? QT_TRANSLATE_NOOP("quirandelle", "a file field (■-) must come before the page")
                                        : QT_TRANSLATE_NOOP("quirandelle", "the page must be a number or a short expression"));
  }
  // There is no precedence: "2+3*4" is 5, then 20. Division drops the remainder, so "7/2" is 3.
  auto apply = [&](char op, int64_t operand) {
    switch (op) {
      case '+': value += operand; break;
      case '-': value -= operand; break;
      case '*': value *= operand; break;
      case '/':
        if (operand == 0) Fail(pos_, QT_TRANSLATE_NOOP("quirandelle", "division by zero in the page"));
        value /= operand;
        break;
    }
    // Both sides are within 32 bits, so no step can overflow 64 bits.
    if (value > kMaxValue || value < -kMaxValue) Fail(pos_, QT_TRANSLATE_NOOP("quirandelle", "the page is out of range"));
  };
  // Taken from the carry, not from this line: after "5+12", a plain "6" gives 18.
  if (carry_.first_operator != 0) apply(carry_.first_operator, carry_.first_operand);
  if (carry_.second_operator != 0) apply(carry_.second_operator, carry_.second_operand);
  // Tested only after both steps, so "3-5+10" may pass through -2 and give 8, while "5-5" fails.
  if (value <= 0) Fail(pos_, QT_TRANSLATE_NOOP("quirandelle", "the page must be 1 or more"));
  // The zeros belong to the number as typed; a page that operators were applied to does not get
  // them.
  if (carry_.first_operator == 0) result_.leading_zeros = zeros;
  return value;
}

DestinationFields FieldsReader::Run() {
  try {
    // Has to come first: ReadPrintedPage checks the file part in force, which this may just have
    // replaced.
    ReadFilePart();
    if (AtPrintedPage()) result_.page = ReadPrintedPage();
    else if (!AtEnd()) result_.page = ReadPage();
  } catch (const Fault& fault) {
    // AppendStoredDestination writes no page for 0. What was read before the fault, such as
    // `file_field`, stays in the result.
    result_.page = 0;
    result_.fault = fault.what;
    result_.fault_at = fault.at;
  }
  return result_;
}

}  // namespace

size_t TitleEnd(std::string_view utf8_text, size_t from) {
  size_t pos = from;
  for (;;) {
    while (pos < utf8_text.size() && utf8_text[pos] != '\r' && utf8_text[pos] != '\xE2') ++pos;
    if (pos >= utf8_text.size() || utf8_text[pos] == '\r') return pos;
    if (!IsFieldMarkAt(utf8_text, pos)) {
      // Other characters start with the byte E2 too; such a byte is part of the title.
      ++pos;
    } else if (IsFieldMarkAt(utf8_text, pos + 3)) {
      // A doubled mark is title text and is passed as a pair, three bytes each; a third mark after
      // it is judged by itself.
      pos += 6;
    } else if (const size_t escape = EscapeLengthAt(utf8_text, pos); escape > 0) {
      pos += escape;
    } else {
      return pos;
    }
  }
}

// "\t\tIntro■12" gives depth 2, head "\t\tIntro", title "Intro" and fields "12", which start at
// byte 10.
LineParts SplitLine(std::string_view line) {
  LineParts parts;
  while (parts.depth < line.size() && line[parts.depth] == '\t') ++parts.depth;
  const size_t title_end = TitleEnd(line, parts.depth);
  parts.head = line.substr(0, title_end);
  parts.title = line.substr(parts.depth, title_end - parts.depth);
  parts.has_fields = IsFieldMarkAt(line, title_end);
  parts.fields_at = parts.has_fields ? title_end + kFieldMarkUtf8.size() : title_end;
  // TitleEnd stops at a CR too; a line handed in has none, but a stray one
  // ends the fields as it ends the line for the writer.
  const size_t end = std::min(line.find('\r', parts.fields_at), line.size());
  parts.fields = line.substr(parts.fields_at, end - parts.fields_at);
  return parts;
}

// Gives "Intro■12" the file part "a.pdf" as "Intro■-a.pdf■12"; a line with a file field of its own
// yields nothing.
std::optional<std::string> WithOwnFilePart(std::string_view line, std::string_view file_part) {
  const LineParts parts = SplitLine(line);
  DestinationCarry probe;
  // The probe keeps the caller's carry out of this. A "p" page faults here for want of printed
  // pages, but `file_field` is set before the page is read, and nothing else is used.
  if (ReadDestinationFields(parts.fields, probe).file_field) return std::nullopt;
  std::string rewritten(parts.head);
  rewritten += kFieldMarkUtf8;
  rewritten += '-';
  AppendEscapedFilePart(file_part, rewritten);
  // Blank fields are dropped, so that no empty page field follows the file part.
  if (parts.fields.find_first_not_of(" \t") != std::string_view::npos) {
    rewritten += kFieldMarkUtf8;
    rewritten += parts.fields;
  }
  return rewritten;
}

DestinationFields ReadDestinationFields(std::string_view fields, DestinationCarry& carry,
                                        const PrintedPages* printed) {
  return FieldsReader(fields, carry, printed).Run();
}

bool IsInDocumentFilePart(std::string_view file_part) { return file_part.starts_with('#'); }

// Adds to `out` without clearing it. "a.pdf" with page 7 gives "a.pdf#7"; "#x" gives "#7" with
// page 7 but stays "#x" with page 0. Two leading zeros make it "#007".
void AppendStoredDestination(const DestinationCarry& carry, int64_t page, std::string& out, size_t leading_zeros) {
  if (page > 0 && IsInDocumentFilePart(carry.file_part)) {
    // Nothing to join the page to.
  } else if (carry.file_part.find('\0') == std::string::npos) {
    out.append(carry.file_part);
  } else {
    for (const char c : carry.file_part) {
      if (c != 0) out.push_back(c);  // an outline cannot store a NUL
    }
  }
  if (page > 0) {
    // A 64-bit number has at most 19 digits, so to_chars cannot run out of room. It writes no
    // terminator, hence the length taken from `end`.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, page).ptr;
    out.push_back('#');
    out.append(leading_zeros, '0');
    out.append(digits, static_cast<size_t>(end - digits));
  }
}

std::string StoredDestination(const DestinationCarry& carry, int64_t page, size_t leading_zeros) {
  std::string destination;
  AppendStoredDestination(carry, page, destination, leading_zeros);
  return destination;
}

// The operators in force as they would be typed, such as "+12*2"; empty when there are none.
std::string OperatorPart(const DestinationCarry& carry) {
  std::string part;
  if (carry.first_operator != 0) part += carry.first_operator + std::to_string(carry.first_operand);
  if (carry.second_operator != 0) part += carry.second_operator + std::to_string(carry.second_operand);
  return part;
}

}  // namespace quirandelle
