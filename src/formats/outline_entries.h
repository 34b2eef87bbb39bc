// The pivot between outline text and other tools' outline formats: a flat
// list of entries in reading order, each with its depth, its title as plain
// UTF-8 (a line break inside it as '\n') and where it leads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outline/destination_fields.h"
#include "outline/failure.h"
#include "outline/text_fault.h"

namespace quirandelle {

struct OutlineEntry {
  size_t depth = 0;       // 0 for the top level; one deeper than the entry before at most
  std::string title;      // UTF-8; '\n' is a line break inside the title
  std::string file_part;  // the destination without its page: empty for a page of the document
  int64_t page = 0;       // 1 or more; 0 for none
  size_t line = 0;        // where the entry stands in the text it was read from, 1-based
  size_t leading_zeros = 0;  // zeros written in front of the page ("#06"), kept as they stand
  // A page a contents list names in roman numerals ("xii"), with no page:
  // only the document tells which page prints it.
  std::string printed_page;
  // The number the page prints ("5"), when the entry is written naming it
  // so ("■p5"); `page` is still the page it is.
  std::string printed;
  bool operator==(const OutlineEntry& other) const {
    return depth == other.depth && title == other.title && file_part == other.file_part && page == other.page &&
           leading_zeros == other.leading_zeros && printed_page == other.printed_page;
  }
};

// Something a conversion could not carry over as it stood: `line` is the
// line of the text that was read (for a reader) or of the outline text (for
// a writer), 1-based.
struct FormatProblem {
  size_t line = 0;
  std::string what;
  bool operator==(const FormatProblem&) const = default;
};

struct ReadEntries {
  std::vector<OutlineEntry> entries;
  std::vector<FormatProblem> problems;
  // Set when nothing could be read: why, and at which line. The entries are
  // then empty.
  std::optional<Failure> refused;
};

// The entries of outline text (UTF-8; lines end in LF, CR LF or CR). A
// malformed line is `fault`, and the entries are then those above it.
struct EntriesOfText {
  std::vector<OutlineEntry> entries;
  TextFault fault;
};
// A page named by the number it prints is found in `printed`.
EntriesOfText EntriesFromOutlineText(std::string_view utf8_text, const PrintedPages* printed = nullptr);

// The entries as outline text, one LF-ended line each. A title character the
// notation gives a meaning to (the field mark, a TAB in front) is written as
// its escape, so every title is kept as it is.
std::string OutlineTextFromEntries(const std::vector<OutlineEntry>& entries);

// Depths as outline text needs them: the first entry at the top, none more
// than one level deeper than the one above it. Entries that were deeper are
// raised, and reported.
void LevelDepths(std::vector<OutlineEntry>& entries, std::vector<FormatProblem>& problems);

}  // namespace quirandelle
