#include "outline/translation.h"
#include "formats/outline_entries.h"

#include <algorithm>
#include <charconv>

#include "outline/destination_fields.h"
#include "outline/escaped_text.h"
#include "outline/field_mark.h"
#include "outline/outline_text_file.h"
#include "outline/outline_writer.h"

namespace quirandelle {
namespace {

// A title as the notation writes it: a pair of field marks for each line
// break ('\n'), and what the notation would misread (a TAB in front, a CR,
// the field mark itself) as its escape, so that the title is kept exactly.
void AppendTitle(std::string_view title, std::string& out) {
  std::string breaks;
  breaks.reserve(title.size());
  for (const char c : title) {
    if (c == '\n') {
      breaks.append("\r\n");
    } else {
      breaks.push_back(c);
    }
  }
  AppendEscapedTitle(breaks, out);
}

void AppendNumber(int64_t value, std::string& out) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// "#06" is page 6 with its zero; anything else ("#p0007.djvu") a file part.
void SetStoredDestination(std::string_view destination, OutlineEntry& entry) {
  entry.file_part.clear();
  entry.page = 0;
  entry.leading_zeros = 0;
  const std::string_view digits = destination.substr(std::min<size_t>(1, destination.size()));
  int64_t page = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  if (destination.starts_with('#') && !digits.empty() && digits[0] != '-' && digits[0] != '+' && ec == std::errc() &&
      end == digits.data() + digits.size() && page > 0) {
    entry.page = page;
    entry.leading_zeros = destination.find_first_not_of('0', 1) - 1;
  } else {
    entry.file_part.assign(destination);
  }
}

}  // namespace

EntriesOfText EntriesFromOutlineText(std::string_view utf8_text, const PrintedPages* printed) {
  EntriesOfText result;
  // The writer decides what is malformed, so that a text is refused here
  // exactly when Save would refuse it.
  std::string text = EditorTextFromUtf8File(utf8_text);
  if (text.empty()) return result;  // no outline, not one empty entry
  text.append("\r\n");
  size_t good_lines = SIZE_MAX;
  try {
    ComposeOutline(text, printed);
  } catch (const OutlineStructureError& e) {
    result.fault = e.fault();
    good_lines = e.fault().line - 1;
  }
  DestinationCarry carry;
  size_t line_number = 0;
  for (size_t p = 0; p + 2 <= text.size() && line_number < good_lines;) {
    const size_t end = text.find("\r\n", p);
    const std::string_view line = std::string_view(text).substr(p, end - p);
    p = end + 2;
    ++line_number;
    const LineParts parts = SplitLine(line);
    const DestinationFields fields = ReadDestinationFields(parts.has_fields ? parts.fields : std::string_view(), carry, printed);
    OutlineEntry entry;
    entry.depth = parts.depth;
    entry.line = line_number;
    entry.page = fields.page;
    entry.leading_zeros = fields.leading_zeros;
    if (fields.printed) {
      // What is stored for it, which opens that page whatever its number.
      SetStoredDestination(fields.printed_destination, entry);
    } else if (fields.page == 0 || !IsInDocumentFilePart(carry.file_part)) {
      for (char c : carry.file_part) {
        if (c != '\0') entry.file_part.push_back(c);  // as Save stores it
      }
    }
    // As Save stores it, but a line break is one '\n', as the formats write it.
    std::string stored;
    AppendUnescaped(parts.title, stored);
    entry.title.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
      if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
      entry.title.push_back(stored[i]);
    }
    result.entries.push_back(std::move(entry));
  }
  return result;
}

std::string OutlineTextFromEntries(const std::vector<OutlineEntry>& entries) {
  std::string out;
  out.reserve(entries.size() * 32);
  std::string current_file_part;
  for (const OutlineEntry& entry : entries) {
    out.append(entry.depth, '\t');
    AppendTitle(entry.title, out);
    // As the reader writes it: the file part only where it changes.
    if (entry.page > 0 && IsInDocumentFilePart(entry.file_part)) {
      // No page joins a place in this document: the destination stays whole.
      out.append(kFieldMarkUtf8).push_back('-');
      AppendEscapedFilePart(entry.file_part, out);
      out.push_back('#');
      out.append(entry.leading_zeros, '0');
      AppendNumber(entry.page, out);
      current_file_part = entry.file_part + '#' + std::string(entry.leading_zeros, '0') + std::to_string(entry.page);
      out.push_back('\n');
      continue;
    }
    if (entry.page > 0 && !entry.printed.empty()) {
      // A printed number leads into this document, whatever file part is in force.
      if (!current_file_part.empty() && !IsInDocumentFilePart(current_file_part)) {
        out.append(kFieldMarkUtf8).push_back('-');
        current_file_part.clear();
      }
      out.append(kFieldMarkUtf8).push_back('p');
      out.append(entry.printed);
      out.push_back('\n');
      continue;
    }
    if (entry.file_part != current_file_part) {
      out.append(kFieldMarkUtf8).push_back('-');
      AppendEscapedFilePart(entry.file_part, out);
      current_file_part = entry.file_part;
    }
    if (entry.page > 0) {
      out.append(kFieldMarkUtf8);
      out.append(entry.leading_zeros, '0');
      AppendNumber(entry.page, out);
    }
    out.push_back('\n');
  }
  return out;
}

void LevelDepths(std::vector<OutlineEntry>& entries, std::vector<FormatProblem>& problems) {
  size_t allowed = 0;  // the deepest the next entry may be
  for (OutlineEntry& entry : entries) {
    if (entry.depth > allowed) {
      problems.push_back({entry.line, translate("quirandelle", "the entry is more than one level deeper than the one above it: raised")});
      entry.depth = allowed;
    }
    allowed = entry.depth + 1;
  }
}

}  // namespace quirandelle
