// Other tools' outline formats, read into outline entries and written from
// them, with the outline text as the pivot. Each reader takes what it can and
// reports what it could not (a line it cannot read, a level it had to raise);
// each writer writes every entry and reports what the format cannot hold.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/outline_entries.h"

namespace quirandelle {

enum class OutlineFormat { kPdftk, kPdfoutline, kCpdf, kTocgen, kHtml, kList };

struct OutlineFormatInfo {
  OutlineFormat format;
  std::string_view name;         // as the command line and the file chooser name it
  std::string_view description;  // for people
  std::string_view suffix;       // the file name ending it is usually saved with
  // What its page numbers mean in a document whose pages may print numbers
  // of their own (their titles): the pages counted from the first (a PDF's
  // outline), or, as in a printed contents and a DjVu outline's "#N", the
  // page that prints N, else page N; written with a zero in front ("07"),
  // page 7 counted from the first, which no page prints.
  bool physical_pages = false;
};
std::span<const OutlineFormatInfo> OutlineFormats();
const OutlineFormatInfo& InfoOf(OutlineFormat format);
std::optional<OutlineFormat> OutlineFormatNamed(std::string_view name);

// A file's bytes as UTF-8 for the readers: a byte-order mark goes, and text
// that is not UTF-8 is taken as code page 1251 (`was_cp1251`), as the outline
// reader takes such outlines.
std::string FormatInputAsUtf8(std::string_view bytes, bool& was_cp1251);

// `utf8_text` read in `format`: the entries with depths as the outline text
// needs them, and what could not be read as it stood.
ReadEntries ReadOutlineFormat(OutlineFormat format, std::string_view utf8_text);

struct WrittenFormat {
  std::string text;
  std::vector<FormatProblem> problems;  // by line of the outline text
};
WrittenFormat WriteOutlineFormat(OutlineFormat format, const std::vector<OutlineEntry>& entries);

// The formats the text may be in, likeliest first; empty when it reads as
// none. `clear` when the first is the only sensible reading.
struct FormatGuess {
  std::vector<OutlineFormat> formats;
  bool clear = false;
};
FormatGuess GuessOutlineFormat(std::string_view utf8_text);

}  // namespace quirandelle
