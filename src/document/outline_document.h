// Opening and saving a document's outline: djvused, the exchange file and the
// conversions, without any user interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/djvused.h"

namespace quirandelle {

struct OpenedOutline {
  std::u16string text;  // the editor's text; empty when the document has no outline or on failure
  bool unicode = true;  // false: titles were read as code page 1251
  DjvusedOutcome outcome;
};

// Has djvused print the document's outline into the exchange file and reads it.
OpenedOutline ReadDocumentOutline(const std::string& document, const std::string& exchange_directory);

// A range of the editor's text, in UTF-16 units with CR LF line breaks.
struct TextRange {
  int32_t start = 0;
  int32_t end = 0;
  bool operator==(const TextRange&) const = default;
};

struct SavedOutline {
  enum class Kind { kStored, kMalformed, kFailed };
  Kind kind = Kind::kStored;
  TextRange fault_line;      // kMalformed: the line to select, its line break left out
  std::string fault;         // kMalformed: what is wrong with it
  DjvusedOutcome outcome;    // kFailed: why nothing was stored
};

// Converts the editor's text (CR LF line breaks) and has djvused store it in
// the document. A malformed line stops it before the exchange file is touched;
// an exchange file that cannot be written stops it before djvused runs.
SavedOutline StoreDocumentOutline(const std::string& document, std::u16string_view editor_text,
                                  const std::string& exchange_directory);

// Writes the s-expression into the exchange file and has djvused store it;
// djvused does not run when the file cannot be written.
DjvusedOutcome StoreOutlineExpression(const std::string& document, const std::string& expression,
                                      const std::string& exchange_directory);

// The s-expression for the editor's text; throws OutlineStructureError.
std::string OutlineExpression(std::u16string_view editor_text, std::string* utf8_text = nullptr);

// The editor's line that holds byte `fault` of `utf8_text` (the editor's text
// in UTF-8 with CR LF appended), from its first character to the one before
// its CR.
TextRange FaultLine(std::u16string_view editor_text, std::string_view utf8_text, size_t fault);

}  // namespace quirandelle
