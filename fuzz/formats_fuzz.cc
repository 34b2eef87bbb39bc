// Any bytes as a file of each importer's format: the reader must neither
// crash nor read past them; what it reads must go into outline text that
// Save takes and that reads back as the same entries; and where the format
// can hold the entries (its writer reports nothing), writing and reading
// them again gives them back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/outline_formats.h"
#include "outline/outline_text_file.h"

using namespace quirandelle;

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// What is stored for an entry: a file part with a page may be written whole
// as the file part ("##1"), which stores the same destination.
std::string Stored(const OutlineEntry& e) {
  return e.file_part + (e.page > 0 ? "#" + std::string(e.leading_zeros, '0') + std::to_string(e.page) : "");
}

bool SameOutline(const std::vector<OutlineEntry>& a, const std::vector<OutlineEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].depth != b[i].depth || a[i].title != b[i].title || Stored(a[i]) != Stored(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto formats = OutlineFormats();
  const OutlineFormat format = formats[data[0] % formats.size()].format;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // As the tool and the window take a file: NULs are no text, UTF-16 and
  // code page 1251 lines are decoded.
  const DecodedTextFile decoded = DecodeTextFile(bytes);
  if (!decoded.error.empty()) return 0;
  bool cp1251 = false;
  const std::string text = FormatInputAsUtf8(decoded.converted ? decoded.utf8 : std::string(bytes), cp1251);
  const ReadEntries read = ReadOutlineFormat(format, text);
  if (read.refused) {
    Check(read.entries.empty());
    return 0;
  }
  for (const OutlineEntry& entry : read.entries) Check(entry.depth < kMaxOutlineDepth);

  // Into outline text, and back: nothing lost, nothing Save would refuse.
  const std::string outline_text = OutlineTextFromEntries(read.entries);
  const EntriesOfText again = EntriesFromOutlineText(outline_text);
  Check(!again.fault);
  // One empty line is the empty text, which is no outline: the notation's
  // one outline it cannot tell from none.
  const bool one_empty_entry = read.entries.size() == 1 && read.entries[0] == OutlineEntry{};
  Check(SameOutline(again.entries, read.entries) || (one_empty_entry && again.entries.empty()));

  // Out in the format, and in again. A contents list is for people: a title
  // that ends in a number or dots reads as its page, and no writer can say so
  // of every title; the other formats hold what they do not report.
  if (format == OutlineFormat::kList) return 0;
  const WrittenFormat written = WriteOutlineFormat(format, again.entries);
  if (!written.problems.empty()) return 0;
  const ReadEntries back = ReadOutlineFormat(format, written.text);
  Check(!back.refused);
  Check(SameOutline(back.entries, again.entries));
  return 0;
}
