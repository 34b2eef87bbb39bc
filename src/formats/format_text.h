// What the format readers and writers share: lines, numbers, quoted titles
// and the entities of HTML and XML.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/outline_entries.h"

namespace quirandelle {

// Lines of a text, each without its break (LF, CR LF or CR), numbered from 1.
class NumberedLines {
 public:
  explicit NumberedLines(std::string_view text) : text_(text) {}
  // The next line, or false at the end. A break at the very end ends the
  // last line and starts none.
  bool Next(std::string_view& line);
  size_t number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
};

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::string_view TrimBlanks(std::string_view text);

// Decimal digits making up all of `text`, as a number; none for anything
// else or a value beyond what a page can be.
std::optional<int64_t> ParsePageNumber(std::string_view text);
// A word of roman numerals, as front matter is numbered ("xii", "IV").
bool IsRomanNumeral(std::string_view word);
void AppendNumber(int64_t value, std::string& out);

// A title between double quotes, in which \" is a quote, \\ a backslash and
// \n a line break; `pos` is at the opening quote and ends behind the
// closing one. False when there is no closing quote.
bool ReadQuoted(std::string_view line, size_t& pos, std::string& out);
void AppendQuoted(std::string_view title, std::string& out);

// &amp; &lt; &gt; &quot; &apos; &#N; &#xN; decoded; any other & stays.
std::string DecodeEntities(std::string_view text);
// & < > and " as entities.
void AppendEscapedHtml(std::string_view text, std::string& out);

// A line break in a title that a format cannot hold becomes a space, and is
// reported.
std::string TitleOnOneLine(const OutlineEntry& entry, std::vector<FormatProblem>& problems);
// A PDF bookmark leads to a page of the same document: an entry into
// another file is reported and written without a page, and so is one to no
// page where the format has no way to say "none" (its 0 is then reported).
int64_t PdfPage(const OutlineEntry& entry, std::vector<FormatProblem>& problems, bool page_zero_means_none);

ReadEntries ReadPdftk(std::string_view text);
void WritePdftk(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems);
ReadEntries ReadPdfoutline(std::string_view text);
void WritePdfoutline(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems);
ReadEntries ReadCpdf(std::string_view text);
void WriteCpdf(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems);
ReadEntries ReadTocgen(std::string_view text);
void WriteTocgen(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems);
ReadEntries ReadHtmlOutline(std::string_view text);
void WriteHtmlOutline(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems);
ReadEntries ReadContentsList(std::string_view text);
void WriteContentsList(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>& problems);

}  // namespace quirandelle
