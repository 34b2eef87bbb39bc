/*
 * Reads and writes six outline formats through one shared list of entries, and guesses which of
 * them a text is in. Reading picks the format's own reader, then finishes alike for all: marks in
 * front of titles are dropped, depths levelled, too deep a nesting refused and problems put in
 * line order. Writing hands the entries to the format's writer. Guessing counts lines by shape and
 * compares the counts with a threshold. Only the constant table of formats outlives a call.
 */
#include "formats/outline_formats.h"
#include "outline/translation.h"

#include <algorithm>
#include <array>

#include "formats/format_text.h"
#include "outline/outline_text_file.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// Each OutlineFormat needs a row here, since InfoOf dereferences its search result unchecked. The
// last two rows leave out the final field, so their physical_pages is false.
constexpr std::array<OutlineFormatInfo, 6> kFormats = {{
    {OutlineFormat::kPdftk, "pdftk", "PDFtk bookmark records (dump_data_utf8)", ".txt", true},
    {OutlineFormat::kPdfoutline, "pdfoutline", "pdfoutline lines: level page title", ".txt", true},
    {OutlineFormat::kCpdf, "cpdf", "cpdf bookmarks: level \"title\" page", ".txt", true},
    {OutlineFormat::kTocgen, "tocgen", "pdf.tocgen contents: \"title\" page", ".toc", true},
    {OutlineFormat::kHtml, "html", "HTML lists of links", ".html"},
    {OutlineFormat::kList, "list", "A contents list: title .... page", ".txt"},
}};

// How many of the text's lines (blank ones and comments aside) have the
// form of one of the format's lines, and how many there are.
struct LineShapes {
  size_t lines = 0;
  size_t pdfoutline = 0;
  size_t cpdf = 0;
  size_t tocgen = 0;
  // Counts entries that ReadContentsList gave a page, not lines matched in the loop.
  size_t list = 0;
  bool bookmark_records = false;
  bool html_items = false;
  bool field_marks = false;
};

// Moves `pos` behind the digits found there: on "12 3 Title" it goes from 0 to 2. Without a digit
// `pos` stays and the result is false.
bool StartsWithDigits(std::string_view line, size_t& pos) {
  const size_t start = pos;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') ++pos;
  return pos > start;
}

LineShapes ShapesOf(std::string_view text) {
  LineShapes shapes;
  NumberedLines lines(text);
  std::string_view line;
  // Only the first 1,048,576 bytes are tried as a contents list; the loop below goes through the
  // whole text.
  const ReadEntries as_list = ReadContentsList(text.substr(0, std::min<size_t>(text.size(), 1 << 20)));
  for (const OutlineEntry& entry : as_list.entries) shapes.list += entry.page > 0;
  while (lines.Next(line)) {
    // The three flags are set before blank and '#' lines are skipped, so such lines can set them
    // too.
    if (line == "BookmarkBegin") shapes.bookmark_records = true;
    if (line.find("\xE2\x96\xA0") != std::string_view::npos) shapes.field_marks = true;
    for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
      // Setting bit 0x20 folds ASCII capitals, so "<LI" counts like "<li". The size test keeps
      // both reads inside the line.
      if (at + 3 <= line.size() && (line[at + 1] | 0x20) == 'l' && (line[at + 2] | 0x20) == 'i') shapes.html_items = true;
    }
    if (TrimBlanks(line).empty() || line.starts_with('#')) continue;
    ++shapes.lines;
    size_t pos = 0;
    // After digits and a space, a quote counts for cpdf (`0 "Title" 3`), a second number and space
    // for pdfoutline (`0 1 Title`); no line counts for both.
    if (StartsWithDigits(line, pos) && pos < line.size() && line[pos] == ' ') {
      ++pos;
      if (pos < line.size() && line[pos] == '"') ++shapes.cpdf;
      if (StartsWithDigits(line, pos) && pos < line.size() && line[pos] == ' ') ++shapes.pdfoutline;
    }
    if (TrimBlanks(line).starts_with('"')) ++shapes.tocgen;
  }
  return shapes;
}

}  // namespace

std::span<const OutlineFormatInfo> OutlineFormats() { return kFormats; }

const OutlineFormatInfo& InfoOf(OutlineFormat format) {
  return *std::find_if(kFormats.begin(), kFormats.end(), [format](const auto& info) { return info.format == format; });
}

std::optional<OutlineFormat> OutlineFormatNamed(std::string_view name) {
  for (const OutlineFormatInfo& info : kFormats) {
    if (info.name == name) return info.format;
  }
  return std::nullopt;
}

std::string FormatInputAsUtf8(std::string_view bytes, bool& was_cp1251) {
  std::vector<size_t> cp1251_lines;
  std::string text = Utf8ByLines(bytes, cp1251_lines);
  // One line listed is enough to set the flag.
  was_cp1251 = !cp1251_lines.empty();
  return text;
}

ReadEntries ReadOutlineFormat(OutlineFormat format, std::string_view text) {
  // Left in place, the mark would keep a first line from matching, for instance "BookmarkBegin".
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ReadEntries read;
  switch (format) {
    case OutlineFormat::kPdftk: read = ReadPdftk(text); break;
    case OutlineFormat::kPdfoutline: read = ReadPdfoutline(text); break;
    case OutlineFormat::kCpdf: read = ReadCpdf(text); break;
    case OutlineFormat::kTocgen: read = ReadTocgen(text); break;
    case OutlineFormat::kHtml: read = ReadHtmlOutline(text); break;
    case OutlineFormat::kList: read = ReadContentsList(text); break;
  }
  // A zero-width no-break space in front of a title shows nothing, and in
  // front of the first it would read as the text's byte-order mark.
  for (OutlineEntry& entry : read.entries) {
    while (entry.title.starts_with("\xEF\xBB\xBF")) entry.title.erase(0, 3);
  }
  // Must come before the depth check, which is meant for levelled depths: 0, 5, 6 become 0, 1, 2
  // here.
  LevelDepths(read.entries, read.problems);
  for (const OutlineEntry& entry : read.entries) {
    if (entry.depth < kMaxOutlineDepth) continue;
    // Depths count from 0, so a depth equal to kMaxOutlineDepth is already refused. A refusal is
    // returned alone, without entries or problems.
    read.refused = NestedTooDeep(entry.line);
    read.entries = {};
    read.problems.clear();
    return read;
  }
  // LevelDepths appended its problems behind the reader's. The stable sort merges them by line and
  // keeps the reader's first where both name the same line.
  std::stable_sort(read.problems.begin(), read.problems.end(),
                   [](const FormatProblem& a, const FormatProblem& b) { return a.line < b.line; });
  return read;
}

WrittenFormat WriteOutlineFormat(OutlineFormat format, const std::vector<OutlineEntry>& entries) {
  WrittenFormat written;
  written.text.reserve(entries.size() * 48);
  switch (format) {
    case OutlineFormat::kPdftk: WritePdftk(entries, written.text, written.problems); break;
    case OutlineFormat::kPdfoutline: WritePdfoutline(entries, written.text, written.problems); break;
    case OutlineFormat::kCpdf: WriteCpdf(entries, written.text, written.problems); break;
    case OutlineFormat::kTocgen: WriteTocgen(entries, written.text, written.problems); break;
    case OutlineFormat::kHtml: WriteHtmlOutline(entries, written.text, written.problems); break;
    case OutlineFormat::kList: WriteContentsList(entries, written.text, written.problems); break;
  }
  return written;
}

FormatGuess GuessOutlineFormat(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  FormatGuess guess;
  const LineShapes shapes = ShapesOf(text);
  // Records and markup say what they are; the line formats need most of
  // their lines to have the shape.
  if (shapes.bookmark_records) guess.formats.push_back(OutlineFormat::kPdftk);
  if (shapes.html_items) guess.formats.push_back(OutlineFormat::kHtml);
  // Nine tenths, rounded up: 23 of 25 lines must fit, and below ten lines all of them.
  const size_t most = shapes.lines - shapes.lines / 10;
  // Without this test an empty text would fit every line format, as 0 >= 0.
  if (shapes.lines > 0) {
    if (shapes.cpdf >= most) guess.formats.push_back(OutlineFormat::kCpdf);
    if (shapes.tocgen >= most) guess.formats.push_back(OutlineFormat::kTocgen);
    if (shapes.pdfoutline >= most) guess.formats.push_back(OutlineFormat::kPdfoutline);
    // Nearly any line may end in a number: a list only when nothing more
    // particular fits.
    if (guess.formats.empty() && shapes.list >= most && !shapes.field_marks) {
      guess.formats.push_back(OutlineFormat::kList);
    }
  }
  // False for no match as well as for several; with several, the order of the checks above is the
  // ranking.
  guess.clear = guess.formats.size() == 1;
  return guess;
}

}  // namespace quirandelle
