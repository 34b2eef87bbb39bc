#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quirandelle {

// The first malformed line of an outline: `position` is the byte offset in
// the UTF-8 text given to ComposeOutline, always inside the faulty line (from
// its first byte up to and including its CR).
class OutlineStructureError : public std::runtime_error {
 public:
  OutlineStructureError(size_t position, const std::string& what)
      : std::runtime_error(what), position_(position) {}
  size_t position() const { return position_; }

 private:
  size_t position_;
};

// Turns the editor's text, as UTF-8 with a CR LF appended after the last line,
// into the s-expression that `djvused` reads with set-outline. The text of an
// empty editor ("\r\n" alone) gives the empty string: no outline.
// Throws OutlineStructureError at the first malformed line.
std::string ComposeOutline(std::string_view utf8_text);

}  // namespace quirandelle
