// Any bytes as the editor's text: the writer must neither crash nor read past
// them; a fault must lie inside the input, and a result must be one list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "outline/outline_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = std::string(reinterpret_cast<const char*>(data), size) + "\r\n";
  try {
    const std::string sexp = quirandelle::ComposeOutline(text);
    if (!sexp.empty() && (!sexp.starts_with("(bookmarks (\"") || !sexp.ends_with(")"))) std::abort();
  } catch (const quirandelle::OutlineStructureError& e) {
    if (e.position() > text.size()) std::abort();
  }
  return 0;
}
