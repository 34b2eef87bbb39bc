#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quirandelle {

// Where a byte offset of UTF-8 text stands, for error messages: line and
// column 1-based, the column counted in characters.
struct TextPosition {
  size_t line = 1;
  size_t column = 1;
};
TextPosition LocateInUtf8(std::string_view utf8, size_t offset);

// The editor's lines as UTF-8 with CR LF breaks, from text whose lines may end
// in LF, CR LF or CR; one break at the very end ends the last line and is not
// an empty line. Invalid UTF-8 becomes U+FFFD and a leading byte-order mark is
// dropped.
std::string EditorTextFromUtf8File(std::string_view bytes);

}  // namespace quirandelle
