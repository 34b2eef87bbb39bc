// Any bytes as a printed outline: the reader must neither crash nor read past
// them, and what it yields must be something the writer can take. Where the
// input is well formed, the watch that follows djvused's printing finds it
// too deep exactly where the reader refuses it.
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
  quirandelle::OutlineReader reader(printed);
  reader.ReadBytes();
  if (!reader.malformed()) {
    quirandelle::PrintedDepthWatch watch;
    for (size_t at = 0; at < printed.size(); at += 5) watch.Take(printed.substr(at, 5));
    if (watch.too_deep() != bool(reader.refused())) std::abort();
    if (reader.refused() && watch.bookmark() != reader.refused()->line) std::abort();
  }
  return 0;
}
