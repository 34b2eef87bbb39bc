/*
 * Reads the lines of an outline text into destinations and remembers enough to read one line again
 * without starting from the top. What a line leads to depends on the carry the lines above hand
 * down, so ReadLineDestination has to run from top to bottom with one carry.
 * ForEachLineDestination does that for a whole text, while DestinationIndex stores the carry
 * behind each line and, after an edit, reads on only until the carries agree again. DescribeLine
 * and FindBrokenDestinations check the destinations read against the page map.
 */
#include "destinations/line_destinations.h"

#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"
#include "outline/translation.h"

#include <cstring>

#include "outline/escaped_text.h"
#include "outline/field_mark.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {
std::string ShownTitle(std::string_view title) {
  std::string stored;
  AppendUnescaped(title, stored);
  // On one line: a line break, a TAB and the other control characters read as a space.
  std::string shown;
  shown.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // for control characters without this cast.
    const auto c = static_cast<unsigned char>(stored[i]);
    // Dropping the CR of a CR LF pair leaves the LF to give one space, so "a\r\nb" shows as "a b".
    // A lone CR becomes a space itself.
    if (c == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
    shown.push_back(c < 0x20 ? ' ' : stored[i]);
  }
  return shown;
}

// `carry` comes in as the line above left it and goes out as the next line needs it.
LineDestination ReadLineDestination(std::string_view line, DestinationCarry& carry, const PrintedPages* printed) {
  const LineParts parts = SplitLine(line);
  LineDestination result;
  result.title = parts.title;
  const DestinationFields fields = ReadDestinationFields(parts.fields, carry, printed);
  if (fields.fault != nullptr) {
    // The position counts characters, not bytes, from 1: a fault behind three characters is at 4.
    // The line number stays 0 until DescribeLine, which is told it, fills it in.
    result.fault = {fields.fault, 0, 1 + Utf8Characters(line.substr(0, parts.fields_at + fields.fault_at))};
    return result;
  }
  AppendStoredDestination(carry, fields, result.destination);
  return result;
}

std::string DescribeLine(size_t line_number, const LineDestination& line, const PageMap* pages) {
  if (line.malformed()) {
    TextFault fault = line.fault;
    fault.line = line_number;
    return "⚠ " + DescribeFault(fault);
  }
  const Resolution resolution = ResolveDestination(line.destination, pages);
  std::string text = DescribeDestination(line.destination, resolution, pages);
  // A destination that opens another page in another viewer says so.
  if (pages != nullptr && resolution.kind == Resolution::Kind::kPage) {
    // A destination such as "#63" or "#iv" gets no note, even where the landings differ.
    if (const auto landings = ViewerLandings(line.destination, *pages);
        landings && !LandsAlike(*landings) && !LeadsByPrintedNumber(line.destination)) {
      text += Arg(translate("quirandelle", " · ⚠ viewers differ: %1"), DescribeLandings(*landings));
    }
  }
  return text;
}

bool LeadsByPrintedNumber(std::string_view destination) {
  // A lone "#" has to be turned away here: the search below finds no wrong letter in an empty name
  // and would accept it.
  if (destination.size() < 2 || destination[0] != '#') return false;
  const std::string_view number = destination.substr(1);
  // Only the letters are checked, not whether they form a numeral: "#iv" and "#iiii" both pass,
  // "#IV" does not.
  return IsPageNumber(number) || number.find_first_not_of("ivxlcdm") == std::string_view::npos;
}

void ForEachLineDestination(std::string_view utf8_text,
                            const std::function<void(size_t line, const LineDestination& read)>& visit,
                            const PrintedPages* printed) {
  if (utf8_text.empty() || utf8_text == "\r\n") return;
  DestinationCarry carry;
  size_t line_number = 1;
  // A break at the very end opens no further line: "a\r\nb\r\n" gives two visits, whereas
  // DestinationIndex::Reset stores three entries for it.
  for (size_t p = 0; p < utf8_text.size(); ++line_number) {
    const void* cr = std::memchr(utf8_text.data() + p, '\r', utf8_text.size() - p);
    const size_t end = cr == nullptr ? utf8_text.size() : static_cast<const char*>(cr) - utf8_text.data();
    visit(line_number, ReadLineDestination(utf8_text.substr(p, end - p), carry, printed));
    // A CR ends a line with or without an LF behind it; an LF alone does not.
    p = end + (end + 1 < utf8_text.size() && utf8_text[end + 1] == '\n' ? 2 : 1);
  }
}

std::vector<BrokenDestination> FindBrokenDestinations(std::string_view utf8_text, const PageMap& pages) {
  std::vector<BrokenDestination> broken;
  const TitledPages printed(&pages);
  ForEachLineDestination(utf8_text, [&](size_t line_number, const LineDestination& line) {
    // Malformed lines have no destination to check and are left out of the result.
    if (line.malformed()) return;
    Resolution resolution = ResolveDestination(line.destination, &pages);
    if (resolution.kind == Resolution::Kind::kBroken) {
      broken.push_back({line_number, ShownTitle(line.title), line.destination, std::move(resolution.why)});
    }
  }, &printed);
  return broken;
}

// Entry 0 is the carry before the first line. Each Reset keeps it, and compacting leaves it at
// index 0.
DestinationIndex::DestinationIndex() : carries_(1) {}

uint32_t DestinationIndex::Step(uint32_t carry_index, std::string_view text, LineDestination* read) {
  scratch_ = carries_[carry_index];
  if (read != nullptr) {
    *read = ReadLineDestination(text, scratch_, printed_);
  } else {
    ReadLineDestination(text, scratch_, printed_);
  }
  // Lines that change nothing share an entry. Only the entry before is compared, so equal carries
  // can sit at different indexes; Update therefore compares carries, not indexes.
  if (scratch_ == carries_[carry_index]) return carry_index;
  carries_.push_back(scratch_);
  return static_cast<uint32_t>(carries_.size() - 1);
}

void DestinationIndex::Reset(std::string_view utf8_text) {
  after_.clear();
  carries_.resize(1);
  uint32_t carry = 0;
  // `<=` lets an empty text, or the empty line behind a final break, have its own entry.
  for (size_t p = 0; p <= utf8_text.size();) {
    const void* cr = std::memchr(utf8_text.data() + p, '\r', utf8_text.size() - p);
    const size_t end = cr == nullptr ? utf8_text.size() : static_cast<const char*>(cr) - utf8_text.data();
    carry = Step(carry, utf8_text.substr(p, end - p));
    after_.push_back(carry);
    if (cr == nullptr) break;
    p = end + (end + 1 < utf8_text.size() && utf8_text[end + 1] == '\n' ? 2 : 1);
  }
}

void DestinationIndex::Reset(size_t line_count, const LineSource& line) { Reset(line_count, line, {}); }

void DestinationIndex::Reset(const std::vector<std::string_view>& lines, const LineRead& read) {
  after_.clear();
  carries_.resize(1);
  uint32_t carry = 0;
  LineDestination destination;
  for (size_t n = 0; n < lines.size(); ++n) {
    carry = Step(carry, lines[n], read ? &destination : nullptr);
    if (read) read(n, lines[n], destination);
    after_.push_back(carry);
  }
}

void DestinationIndex::Reset(size_t line_count, const LineSource& line, const LineRead& read) {
  after_.clear();
  carries_.resize(1);
  uint32_t carry = 0;
  LineDestination destination;
  for (size_t n = 0; n < line_count; ++n) {
    const std::string text = line(n);
    carry = Step(carry, text, read ? &destination : nullptr);
    // `text` and `destination` last for one turn only, so the callback must copy what it keeps.
    if (read) read(n, text, destination);
    after_.push_back(carry);
  }
}

bool DestinationIndex::Update(size_t first, size_t removed, size_t inserted, const LineSource& line,
                              size_t* read_up_to) {
  // Written as a subtraction, which the first test keeps from wrapping, because first + removed
  // could overflow.
  if (first > after_.size() || removed > after_.size() - first) return false;
  // The lines below keep their old entries, shifted, to compare against.
  if (inserted > removed) {
    after_.insert(after_.begin() + static_cast<ptrdiff_t>(first), inserted - removed, 0);
  } else {
    after_.erase(after_.begin() + static_cast<ptrdiff_t>(first),
                 after_.begin() + static_cast<ptrdiff_t>(first + removed - inserted));
  }
  uint32_t carry = first == 0 ? 0 : after_[first - 1];
  size_t n = first;
  // Entries before first + inserted are placeholders or belong to replaced lines, so the loop may
  // stop only from there on.
  for (; n < after_.size(); ++n) {
    const uint32_t next = Step(carry, line(n));
    // A line leads where its text and the carry behind it say: the same
    // carry behind an unchanged line means the same destination.
    if (n >= first + inserted && carries_[next] == carries_[after_[n]]) break;
    after_[n] = next;
    carry = next;
  }
  // The first line not read again, or the line count if the carries never met.
  if (read_up_to != nullptr) *read_up_to = n;
  CompactIfNeeded();
  return true;
}

void DestinationIndex::CompactIfNeeded() {
  // At 100 lines the table may reach 264 entries before it is rebuilt, so most edits don't pay for
  // it.
  if (carries_.size() <= 2 * after_.size() + 64) return;
  // Lines that were read again left carries behind that no line uses.
  std::vector<uint32_t> renumbered(carries_.size(), UINT32_MAX);
  std::vector<DestinationCarry> kept;
  kept.reserve(after_.size() / 2 + 1);
  renumbered[0] = 0;
  kept.push_back(std::move(carries_[0]));
  for (uint32_t& index : after_) {
    // The first line to use a carry moves it over; later ones take the new number, so no entry is
    // moved twice.
    if (renumbered[index] == UINT32_MAX) {
      renumbered[index] = static_cast<uint32_t>(kept.size());
      kept.push_back(std::move(carries_[index]));
    }
    index = renumbered[index];
  }
  carries_ = std::move(kept);
}

LineDestination DestinationIndex::Resolve(size_t n, std::string_view text) const {
  // A local copy, so reading the line leaves the index as it was.
  DestinationCarry carry = CarryBefore(n);
  return ReadLineDestination(text, carry, printed_);
}

}  // namespace quirandelle
