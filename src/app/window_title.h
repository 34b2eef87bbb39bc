#pragma once

#include <string>

namespace quirandelle {

inline constexpr const char* kProgramName = "quirandelle";

// The window title for a document's file name ("" for none). "[*]" marks
// where Qt shows that there are unsaved edits.
std::string WindowTitle(const std::string& document_name);

}  // namespace quirandelle
