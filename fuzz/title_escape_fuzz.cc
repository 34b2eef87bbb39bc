// Any bytes as a stored title and file part: the notation writes them so
// that Save stores exactly those bytes (NULs aside, which an outline cannot
// hold), and the reader of a printed outline writes them back the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "outline/escaped_text.h"
#include "outline/field_mark.h"
#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/printed_string.h"

using namespace quirandelle;

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::string WithoutNuls(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c != 0) out.push_back(c);
  }
  return out;
}

// djvused prints a string in quotes with C's escapes, octal for the rest.
std::string Printed(std::string_view bytes) {
  static const char kHex[] = "01234567";
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7F) {
      out += '\\';
      out += kHex[c >> 6];
      out += kHex[(c >> 3) & 7];
      out += kHex[c & 7];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string title = WithoutNuls(input.substr(0, split));
  // A file part of its own: the bytes after the first NUL.
  const std::string file = split == std::string_view::npos ? std::string() : WithoutNuls(input.substr(split + 1));

  std::string line;
  AppendEscapedTitle(title, line);
  if (!file.empty()) {
    line.append(kFieldMarkUtf8).push_back('-');
    AppendEscapedFilePart(file, line);
  }
  line.append(kFieldMarkUtf8).append("3");
  std::string sexp;
  try {
    sexp = ComposeOutline(line + "\r\n");
  } catch (const OutlineStructureError&) {
    std::abort();  // an escaped title is never malformed
  }
  // The stored title and destination are the bytes themselves.
  const size_t title_open = sexp.find('"');
  size_t title_end = 0, destination_end = 0;
  const auto stored_title = ReadPrintedString(sexp, title_open, title_end);
  Check(stored_title && *stored_title == title);
  const auto stored_destination = ReadPrintedString(sexp, sexp.find('"', title_end), destination_end);
  const bool in_document = file.starts_with('#');
  // A page under a place in this document leads to that page alone.
  Check(stored_destination && *stored_destination == (in_document ? std::string("#3") : file + "#3"));

  // djvused prints it; the reader writes the same line.
  if (!in_document) {
    const std::string printed = "(bookmarks\n (" + Printed(title) + " " + Printed(file + "#3") + " ))\n";
    OutlineReader reader(printed);
    const std::string read = reader.ReadBytes();
    if (reader.unicode()) Check(read == line);
  }
  return 0;
}
