// The destination fields of one line of outline text, and what they carry to
// the lines below: the file part until the next "■-" changes it, the operator
// part of the page until the next page expression that has one. The writer
// and everything that asks where a line points go through these functions,
// so that what is shown and checked is what Save stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>

namespace quirandelle {

struct DestinationCarry {
  std::string file_part;  // as stored (escapes decoded), NULs included
  char first_operator = 0;  // '+', '-', '*', '/' or 0 for none
  int64_t first_operand = 0;
  char second_operator = 0;
  int64_t second_operand = 0;
  bool operator==(const DestinationCarry&) const = default;
};

// The document's pages by the numbers they print (their titles), for a page
// field that names a page so: "■p153", "■pxii". What such a field stores is
// the destination that opens that page in every viewer.
class PrintedPages {
 public:
  struct Page {
    size_t number = 0;        // from 1; 0 when no page prints it
    std::string destination;  // as stored
  };
  virtual Page Find(std::string_view printed) const = 0;

 protected:
  ~PrintedPages() = default;
};

struct DestinationFields {
  static constexpr size_t npos = std::string_view::npos;
  int64_t page = 0;             // the page the line names, 1 or more; 0 for none
  bool file_field = false;      // the fields start with a file field ("-...")
  size_t page_at = npos;        // where the page field starts, as a byte offset into the fields
  size_t operators_at = npos;   // where its operator part starts, when it has one
  // Zeros in front of a plain page number that no operator changes ("■007"):
  // they are stored as typed, since "#007" and "#7" open different pages in
  // viewers that look for a page titled "7" first.
  size_t leading_zeros = 0;
  // A page named by the number it prints ("■p153"): the destination stored,
  // which no file part joins, and `page` is the page it is.
  bool printed = false;
  std::string printed_destination;
  const char* fault = nullptr;  // the fields are malformed: what is wrong
  size_t fault_at = 0;          // and where, as a byte offset into the fields
};

// Where the title of a line ends: at the first field mark from `from` on that
// is not one of a pair (a pair is a line break inside the title), or at the
// line's CR, or at the end of the text.
size_t TitleEnd(std::string_view utf8_text, size_t from);

// One line of outline text (UTF-8, without its break) taken apart.
struct LineParts {
  size_t depth = 0;          // the leading TABs
  std::string_view head;     // the TABs and the title: the line up to its field mark
  std::string_view title;    // the title alone; a pair of field marks is a line break
  bool has_fields = false;   // a field mark ends the title
  std::string_view fields;   // behind it, up to the line's end or a stray CR
  size_t fields_at = 0;      // where `fields` starts in the line, in bytes
};
LineParts SplitLine(std::string_view line);

// `line` as it reads when it names `file_part` itself instead of taking it
// from the lines above (after a line above it came to hand on another); none
// when it names its own file part already.
std::optional<std::string> WithOwnFilePart(std::string_view line, std::string_view file_part);

// Reads `fields`, the bytes behind the field mark that ends a title up to the
// line's end (CR excluded; empty when the title has no field mark), and
// updates `carry` with what they set. On a fault `carry` may be half updated.
// A printed page number ("■p153") is found in `printed`; without it, such a
// field is a fault.
DestinationFields ReadDestinationFields(std::string_view fields, DestinationCarry& carry,
                                        const PrintedPages* printed = nullptr);

// "+2", "-1*3": the operator part a carry holds, as a page field writes it.
std::string OperatorPart(const DestinationCarry& carry);

// True for a file part that names a place in this document ("#p0013.djvu",
// "#intro") rather than another file: a page number does not join it, since
// "#p0013.djvu#9" would lead nowhere.
bool IsInDocumentFilePart(std::string_view file_part);

// The destination that is stored for a line: the file part in force, NULs
// dropped, and "#" and the page when the line names one (with the zeros it
// was typed with). A page named under a file part of this document leads to
// that page of the document alone.
std::string StoredDestination(const DestinationCarry& carry, int64_t page, size_t leading_zeros = 0);
// The same, appended to `out`.
void AppendStoredDestination(const DestinationCarry& carry, int64_t page, std::string& out,
                             size_t leading_zeros = 0);
// The same for fields as read.
inline std::string StoredDestination(const DestinationCarry& carry, const DestinationFields& fields) {
  if (fields.printed) return fields.printed_destination;
  return StoredDestination(carry, fields.page, fields.leading_zeros);
}
inline void AppendStoredDestination(const DestinationCarry& carry, const DestinationFields& fields,
                                    std::string& out) {
  if (fields.printed) out += fields.printed_destination;
  else AppendStoredDestination(carry, fields.page, out, fields.leading_zeros);
}

}  // namespace quirandelle
