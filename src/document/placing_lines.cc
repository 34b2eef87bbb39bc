// Lines put into the open outline at the caret (a contents draft, an
// outline read from a file, a line taken from a page): each leads to its
// page, and the lines below still lead where they led.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "contents/contents_line.h"
#include "contents/contents_outline.h"
#include "contents/unicode_text.h"
#include "destinations/destination.h"
#include "destinations/physical_pages.h"
#include "destinations/use_page.h"
#include "destinations/written_destination.h"
#include "document/open_outline.h"
#include "document/outline_splices.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// What `text` (lines parted by CR LF) hands on after `carry`.
DestinationCarry CarryAfter(std::string_view text, DestinationCarry carry, const PrintedPages* printed) {
  for (size_t p = 0; p <= text.size();) {
    const size_t end = std::min(text.find("\r\n", p), text.size());
    ReadLineDestination(text.substr(p, end - p), carry, printed);
    p = end + 2;
  }
  return carry;
}

// The written destination that a line's fields are, when they are just the
// form every writer gives that page.
std::optional<WrittenDestination> WrittenFormOf(std::string_view line, const LineDestination& own,
                                                const PageMap* pages) {
  if (pages == nullptr) return std::nullopt;
  const Resolution resolution = ResolveDestination(own.destination, pages);
  if (resolution.kind != Resolution::Kind::kPage) return std::nullopt;
  auto written = WrittenDestination::ForPage(resolution.page, *pages);
  if (!written || SplitLine(line).fields != written->fields()) return std::nullopt;
  return written;
}

}  // namespace

PlacedContents OpenOutline::PlaceContents(const TextLines& lines, Selection selection, const ContentsDraft& draft,
                                          const PageMap& pages) const {
  PlacedContents placed;
  const std::u16string& text = lines.Text();
  const LinesPlace place = PlaceLines(text, selection);
  std::string below;
  if (place.has_below) below = lines.Line(place.below_line);
  const ContentsOutline outline =
      WriteContentsOutline(draft.entries, pages, draft.numbering, tracked_.index().CarryBefore(place.first_line),
                           place.has_below ? std::optional<std::string_view>(below) : std::nullopt);
  if (outline.cannot_hand_back) {
    placed.why = translate("quirandelle",
                           "the entries cannot go in here: the lines below count their pages with an operator part "
                           "that uses * or /, which the entries would change. Put the caret above that line, or "
                           "below the lines that use it");
    return placed;
  }
  std::optional<std::u16string> below_rewritten;
  if (outline.below_rewritten) below_rewritten = Utf8ToUtf16(*outline.below_rewritten);
  std::optional<std::pair<DestinationCarry, DestinationCarry>> below_carries;  // after it: as rewritten, as it was
  const PrintedPages* printed = tracked_.index().printed_pages();
  if (place.has_below) {
    // The line below, and those further down, lead where they led, whatever
    // the entries hand on (an offset of +0 keeps no zeros in front).
    DestinationCarry now = CarryAfter(outline.text, tracked_.index().CarryBefore(place.first_line), printed);
    DestinationCarry was = tracked_.index().CarryBefore(place.below_line);
    const std::string& written_below = outline.below_rewritten ? *outline.below_rewritten : below;
    const LineDestination read = ReadLineDestination(below, was, printed);
    DestinationCarry probe = now;
    if (!read.malformed() && ReadLineDestination(written_below, probe, printed).destination != read.destination) {
      if (auto led = LeadTo(below, now, read.destination, was, printed)) {
        below_rewritten = Utf8ToUtf16(*led);
        probe = now;
      }
    }
    below_carries = {probe, was};
  }
  placed.change = InsertLines(text, selection, Utf8ToUtf16(outline.text), below_rewritten);
  if (below_carries) {
    HandBackBelow(lines, place.below_line + 1, below_carries->first, below_carries->second, printed, *placed.change);
  }
  placed.summary = DescribeContents(draft, outline);
  placed.entries = outline.entries;
  placed.confirmed = outline.confirmed;
  size_t line = 0, next = 0;
  for (size_t p = 0; p <= outline.text.size() && next < outline.unconfirmed_lines.size(); ++line) {
    const size_t end = std::min(outline.text.find("\r\n", p), outline.text.size());
    if (line == outline.unconfirmed_lines[next]) {
      placed.unconfirmed.push_back(outline.text.substr(p, end - p));
      ++next;
    }
    p = end + 2;
  }
  return placed;
}

PlacedContents OpenOutline::PlaceOutline(const TextLines& lines, Selection selection, std::string_view outline_text,
                                          const std::vector<size_t>& unconfirmed_lines) const {
  PlacedContents placed;
  const std::u16string& text = lines.Text();
  const LinesPlace place = PlaceLines(text, selection);
  // Siblings of the line below them (or of the one above, at the end), so
  // that the text keeps its nesting.
  size_t base_depth = 0;
  if (place.has_below) {
    base_depth = SplitLine(lines.Line(place.below_line)).depth;
  } else if (place.first_line > 0) {
    base_depth = SplitLine(lines.Line(place.first_line - 1)).depth;
  }
  DestinationCarry carry = tracked_.index().CarryBefore(place.first_line);
  const PrintedPages* printed = tracked_.index().printed_pages();
  std::string block;
  DestinationCarry alone;  // each line as it reads in its own text
  size_t count = 0;
  for (size_t p = 0; p < outline_text.size();) {
    size_t end = outline_text.find('\n', p);
    if (end == std::string_view::npos) end = outline_text.size();
    std::string line(base_depth, '\t');
    line.append(outline_text.substr(p, end - p));
    p = end + 1;
    const LineDestination own = ReadLineDestination(line, alone, printed);
    DestinationCarry hand_on = alone;
    if (!own.malformed()) {
      // A line written in the one written form stays in it wherever it is
      // put ("■-■p1" below a line naming its page file), not the nearest
      // number that leads there.
      std::optional<std::string> led;
      if (const auto written = WrittenFormOf(line, own, pages_)) {
        led = WriteLineDestination(line, carry, *written, hand_on, *pages_);
      }
      if (!led) led = LeadTo(line, carry, own.destination, hand_on, printed);
      if (led) {
        line = std::move(*led);
      } else {
        ReadLineDestination(line, carry, printed);
      }
    } else {
      ReadLineDestination(line, carry, printed);
    }
    if (std::binary_search(unconfirmed_lines.begin(), unconfirmed_lines.end(), count)) placed.unconfirmed.push_back(line);
    if (count++ > 0) block.append("\r\n");
    block.append(line);
  }
  if (count == 0) {
    placed.why = translate("quirandelle", "the file holds no entries");
    return placed;
  }
  // The line below took its file part and operators from the lines above;
  // it is given them back, or itself says what it took.
  std::optional<std::u16string> below_rewritten;
  if (place.has_below) {
    const std::string below = lines.Line(place.below_line);
    DestinationCarry original = tracked_.index().CarryBefore(place.first_line);
    const LineDestination was = ReadLineDestination(below, original, printed);
    const DestinationCarry& before = tracked_.index().CarryBefore(place.first_line);
    if (!was.malformed() && carry != before) {
      // It names what it took: the operator part its page counted with,
      // and the file part.
      std::string own = below;
      DestinationCarry probe = before;
      const LineParts parts = SplitLine(below);
      const DestinationFields fields =
          ReadDestinationFields(parts.has_fields ? parts.fields : "", probe, printed);
      if (fields.page > 0 && !fields.printed && fields.operators_at == DestinationFields::npos &&
          before.first_operator != 0) {
        own += OperatorPart(before);
      }
      if (auto named = WithOwnFilePart(own, before.file_part)) own = std::move(*named);
      auto led = LeadTo(own, carry, was.destination, original, printed);
      if (!led || carry != original) {
        placed.why = translate("quirandelle",
                               "the entries cannot go in here: the line below counts its page with an operator part "
                               "that the entries would change. Put the caret above that line, or below the lines "
                               "that use it");
        return placed;
      }
      if (*led != below) below_rewritten = Utf8ToUtf16(*led);
    }
  }
  placed.change = InsertLines(text, selection, Utf8ToUtf16(block), below_rewritten);
  placed.summary = count == 1 ? translate("quirandelle", "1 entry put in")
                              : translate("quirandelle", "%n entries put in", nullptr, Count(count));
  return placed;
}

PlacedContents OpenOutline::PlaceTakenLine(const TextLines& lines, Selection selection, std::string_view title,
                                           const WrittenDestination& written) const {
  OutlineEntry entry;
  entry.title = std::string(title);
  PointEntryAt(entry, written);
  // A sibling of the line below; deeper where its numbering says so beside
  // the line above ("2.1" under "2").
  const LinesPlace place = PlaceLines(lines.Text(), selection);
  std::string outline_text = OutlineTextFromEntries({entry});
  if (place.first_line > 0 && !lines.Text().empty()) {
    const std::string above_text = lines.Line(place.first_line - 1);
    const LineParts above = SplitLine(above_text);
    const size_t base = place.has_below ? SplitLine(lines.Line(place.below_line)).depth : above.depth;
    const Numbering own = ReadNumbering(DecodeUtf8(title));
    const Numbering before = ReadNumbering(DecodeUtf8(above.title));
    if (own.kind == NumberingKind::kSection && before.kind == NumberingKind::kSection && own.level > before.level) {
      const size_t depth = above.depth + 1;  // one below the line above, at most
      if (depth > base) outline_text.insert(0, depth - base, '\t');
    }
  }
  return PlaceOutline(lines, selection, outline_text);
}

std::string DescribeContents(const ContentsDraft& draft, const ContentsOutline& outline) {
  // The share confirmed first: where the summary is cut to fit, it stays.
  std::string summary =
      Arg(Arg(outline.entries == 1
                  ? translate("quirandelle", "%1 of 1 entry from the contents confirmed on its page; %2")
                  : translate("quirandelle", "%1 of %n entries from the contents confirmed on their pages; %2", nullptr,
                              Count(outline.entries)),
              static_cast<long long>(outline.confirmed)),
          draft.numbering.how);
  if (draft.found_by_heading > 0) {
    summary += draft.found_by_heading == 1
                   ? translate("quirandelle", "; 1 page the text had lost found by the headings in the body")
                   : translate("quirandelle", "; %n pages the text had lost found by the headings in the body",
                               nullptr, Count(draft.found_by_heading));
  }
  summary += DescribeCorrections(draft);
  if (!draft.ocr_left_out.empty()) summary += "; " + DescribeLeftOut(draft.ocr_left_out);
  if (!outline.missing.empty()) {
    summary += translate("quirandelle", "; without a destination, as no page is printed so: ");
    for (size_t i = 0; i < outline.missing.size(); ++i) summary += (i ? ", " : "") + outline.missing[i];
  }
  if (!outline.unconfirmed.empty()) {
    summary += translate("quirandelle", "; not on their pages as headings (F8 goes to each): ");
    for (size_t i = 0; i < outline.unconfirmed.size(); ++i) summary += (i ? ", " : "") + outline.unconfirmed[i];
  }
  return summary;
}

}  // namespace quirandelle
