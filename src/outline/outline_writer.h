#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "outline/destination_fields.h"
#include "outline/text_fault.h"

namespace quirandelle {

// The first malformed line of an outline: `position` is the byte offset in
// the UTF-8 text given to ComposeOutline, always inside the faulty line (from
// its first byte up to and including its CR); `line` and `column` say the
// same for people, 1-based, the column counted in characters.
class OutlineStructureError : public std::runtime_error {
 public:
  OutlineStructureError(size_t position, const TextFault& fault)
      : std::runtime_error(fault.what), position_(position), fault_(fault) {}
  size_t position() const { return position_; }  // the byte of the text
  const TextFault& fault() const { return fault_; }

 private:
  size_t position_;
  TextFault fault_;
};

// What djvused can store (measured with djvused itself): longer titles and
// more bookmarks are stored without an error but come back corrupted, since
// the stored format counts them in 16 bits; destinations are counted in 24.
inline constexpr size_t kMaxTitleBytes = 65535;
inline constexpr size_t kMaxDestinationBytes = 16777215;
inline constexpr size_t kMaxBookmarks = 65535;

// Turns the editor's text, as UTF-8 with a CR LF appended after the last line,
// into the s-expression that `djvused` reads with set-outline. The text of an
// empty editor ("\r\n" alone) gives the empty string: no outline.
// Throws OutlineStructureError at the first malformed line, or at the first
// line that takes the outline past what djvused can store. Page fields that
// name a printed number ("■p153") are found in `printed`.
std::string ComposeOutline(std::string_view utf8_text, const PrintedPages* printed = nullptr);

}  // namespace quirandelle
