/*
 * Puts the document's name before the program's, or the program's alone.
 */
#include "app/window_title.h"

namespace quirandelle {

std::string WindowTitle(const std::string& document_name) {
  if (document_name.empty()) return std::string(kProgramName) + "[*]";
  return document_name + "[*] - " + kProgramName;
}

}  // namespace quirandelle
