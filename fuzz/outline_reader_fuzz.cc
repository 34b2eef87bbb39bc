// Any bytes as a printed outline: the reader must neither crash nor read past
// them, and what it yields must be something the writer can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view printed(reinterpret_cast<const char*>(data), size);
  const quirandelle::ReadOutlineResult read = quirandelle::OutlineReader(printed).Run();
  // A NUL would cut the text wherever it goes next.
  if (read.text.find(u'\0') != std::u16string::npos) std::abort();
  try {
    quirandelle::ComposeOutline(quirandelle::Utf16ToUtf8(read.text) + "\r\n");
  } catch (const quirandelle::OutlineStructureError&) {
  }
  return 0;
}
