// A run of bookmarks moved by a number of pages: the fix for an offset that
// was off for part of a book.
#include <algorithm>
#include <cstdlib>

#include "destinations/tracked_destinations.h"
#include "destinations/written_destination.h"
#include "document/open_outline.h"
#include "outline/field_mark.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// The operator part of `carry` followed by "+offset", folded into its last
// operator where that adds or subtracts; none where it multiplies or
// divides after another operator, as a page field holds two at most.
std::optional<DestinationCarry> Moved(DestinationCarry carry, int64_t offset) {
  const auto fold = [offset](char& op, int64_t& operand) {
    const int64_t value = (op == '-' ? -operand : operand) + offset;
    op = value < 0 ? '-' : '+';
    operand = std::llabs(value);
  };
  if (carry.first_operator == 0) {
    carry.first_operator = '+';
    carry.first_operand = 0;
    fold(carry.first_operator, carry.first_operand);
  } else if (carry.second_operator == '+' || carry.second_operator == '-') {
    fold(carry.second_operator, carry.second_operand);
  } else if (carry.second_operator != 0) {
    return std::nullopt;
  } else if (carry.first_operator == '+' || carry.first_operator == '-') {
    fold(carry.first_operator, carry.first_operand);
  } else {
    carry.second_operator = offset < 0 ? '-' : '+';
    carry.second_operand = std::llabs(offset);
  }
  return carry;
}

// `line` with its page field's operator part (its own, or none) replaced.
std::string WithOperators(std::string_view line, const DestinationFields& fields, const LineParts& parts,
                          const std::string& operators) {
  std::string out(line.substr(0, parts.fields_at));
  const size_t keep = fields.operators_at != DestinationFields::npos ? fields.operators_at : parts.fields.size();
  std::string_view number = parts.fields.substr(0, keep);
  // Blanks after the number stay behind the new operators.
  const size_t end = number.find_last_not_of(" \t");
  out.append(number.substr(0, end + 1));
  out.append(operators);
  return out;
}

}  // namespace

std::optional<EditorChange> OpenOutline::MovePages(const TextLines& lines, size_t first, size_t last, int64_t offset,
                                                   const PageMap& pages) const {
  if (first > last || last >= lines.LineCount() || offset == 0) return std::nullopt;
  const DestinationCarry before = tracked_.index().CarryBefore(first);
  // Where each line from the run on leads now.
  std::vector<std::string> texts;
  std::vector<LineDestination> was;
  const PrintedPages* printed = tracked_.index().printed_pages();
  DestinationCarry carry = before;
  for (size_t n = first; n < lines.LineCount(); ++n) {
    texts.push_back(lines.Line(n));
    was.push_back(ReadLineDestination(texts.back(), carry, printed));
  }
  const size_t run = last - first + 1;
  // What each line of the run must lead to: its page moved; lines that lead
  // to no page of the document are left as they lead.
  std::vector<std::optional<size_t>> target(run);
  for (size_t i = 0; i < run; ++i) {
    if (was[i].malformed()) return std::nullopt;
    const Resolution r = ResolveDestination(was[i].destination, &pages);
    if (r.kind != Resolution::Kind::kPage) continue;
    const int64_t page = static_cast<int64_t>(r.page) + offset;
    if (page < 1 || page > static_cast<int64_t>(pages.size())) return std::nullopt;
    target[i] = static_cast<size_t>(page);
  }
  const auto leads_as_wanted = [&](const std::vector<std::string>& rewritten) {
    DestinationCarry c = before;
    for (size_t i = 0; i < rewritten.size(); ++i) {
      const LineDestination now = ReadLineDestination(rewritten[i], c, printed);
      if (now.malformed() != was[i].malformed()) return false;
      if (i < run && target[i]) {
        // Every viewer opens the moved page, not djview alone.
        if (!OpensEverywhere(now.destination, *target[i], pages)) {
          const Resolution r = ResolveDestination(now.destination, &pages);
          const auto written = WrittenDestination::ForPage(*target[i], pages);
          if (written->everywhere() || r.kind != Resolution::Kind::kPage || r.page != *target[i]) return false;
        }
      } else if (now.destination != was[i].destination) {
        return false;
      }
    }
    return true;
  };

  // One operator part carried down the run.
  std::vector<std::string> rewritten = texts;
  bool carried = true;
  DestinationCarry old_carry = before;
  for (size_t i = 0; i < texts.size() && carried; ++i) {
    const LineParts parts = SplitLine(texts[i]);
    const DestinationFields fields =
        ReadDestinationFields(parts.has_fields ? parts.fields : "", old_carry, printed);
    if (fields.fault != nullptr) break;
    if (fields.page == 0) continue;
    // A page named by the number it prints takes no operator part.
    if (fields.printed) {
      if (i < run) carried = false;
      continue;
    }
    const bool own = fields.operators_at != DestinationFields::npos;
    if (i < run) {
      if (i > 0 && !own) continue;  // it takes the run's operators
      const auto moved = Moved(old_carry, offset);
      if (!moved) carried = false;
      else rewritten[i] = WithOperators(texts[i], fields, parts, OperatorPart(*moved));
      continue;
    }
    // The first page field below the run counts with what it counted with.
    if (!own) {
      const std::string operators = OperatorPart(old_carry);
      rewritten[i] = WithOperators(texts[i], fields, parts, operators.empty() ? "+0" : operators);
    }
    break;
  }
  if (!carried || !leads_as_wanted(rewritten)) {
    // Each line of the run pointed at its page, handing on what it did.
    rewritten = texts;
    DestinationCarry original = before, kept = before;
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i >= run && kept == original) break;  // the rest reads as it did
      ReadLineDestination(texts[i], original, printed);
      const auto led = i < run && target[i]
                           ? WriteLineDestination(texts[i], kept, *WrittenDestination::ForPage(*target[i], pages),
                                                  original, pages)
                           : LeadTo(texts[i], kept, was[i].destination, original, printed);
      if (!led) return std::nullopt;
      rewritten[i] = *led;
    }
    if (!leads_as_wanted(rewritten)) return std::nullopt;
  }
  // One splice over the lines rewritten and those between them: every line
  // of the run is an edited line, whose new page is meant, not one that an
  // edit above sent elsewhere.
  // It starts at the run's first line, which may stay as it is, and ends
  // at the last line changed.
  bool changed = false;
  size_t to = 0;
  for (size_t i = 0; i < rewritten.size(); ++i) {
    if (rewritten[i] == texts[i]) continue;
    changed = true;
    to = i;
  }
  if (!changed) return std::nullopt;
  std::string block;
  for (size_t i = 0; i <= to; ++i) block += (i > 0 ? "\r\n" : "") + rewritten[i];
  const Selection start = lines.LineSpan(first), end = lines.LineSpan(first + to);
  EditorChange change;
  change.splices.push_back({start.start, end.end - start.start, Utf8ToUtf16(block)});
  change.select_after = Selection{start.start, start.start};
  return change;
}

}  // namespace quirandelle
