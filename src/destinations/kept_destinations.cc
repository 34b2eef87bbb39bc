// What a line is written back to when an edit elsewhere sent it to another
// page: the text that leads where it led, and the words that say where.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "destinations/destination.h"
#include "destinations/tracked_destinations.h"
#include "destinations/use_page.h"
#include "destinations/written_destination.h"
#include "outline/escaped_text.h"
#include "outline/field_mark.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

std::string Where(std::string_view destination, const PageMap* pages) {
  if (destination.empty()) return translate("quirandelle", "no destination");
  const Resolution r = ResolveDestination(destination, pages);
  if (r.kind == Resolution::Kind::kPage) return Arg(translate("quirandelle", "page %1"), static_cast<long long>(r.page));
  return std::string(destination);
}

}  // namespace

std::string DescribeChangedDestination(const ChangedDestination& changed, const PageMap* pages) {
  const std::string now = changed.now_fault != nullptr
                              ? Arg(translate("quirandelle", "malformed: %1"), translate("quirandelle", changed.now_fault))
                              : Where(changed.now, pages);
  return Arg(Arg(translate("quirandelle", "was %1, now %2 (an edit above changed what this line takes over)"),
                 Where(changed.was, pages)),
             now);
}

std::optional<std::string> LeadTo(std::string_view text, DestinationCarry& carry, const std::string& wanted,
                                  const DestinationCarry& hand_on, const PrintedPages* printed) {
  const LineParts parts = SplitLine(text);
  const std::string prefix(parts.head);
  const std::string_view fields = parts.fields;
  DestinationCarry own = carry;
  const DestinationFields old = ReadDestinationFields(fields, own, printed);
  // The line's own operator part stays: the lines below count on from it.
  const std::string operators = old.fault == nullptr && old.operators_at != DestinationFields::npos
                                    ? std::string(fields.substr(old.operators_at))
                                    : std::string();
  std::string file_part = wanted;
  int64_t page = 0;
  const size_t hash = wanted.rfind('#');
  if (hash != std::string::npos && IsPageNumber(std::string_view(wanted).substr(hash + 1)) &&
      wanted.size() - hash <= 11) {
    page = std::stoll(wanted.substr(hash + 1));
    if (page > 0) file_part = wanted.substr(0, hash);
    else page = 0;
  }
  std::vector<std::string> candidates;
  const std::string mark(kFieldMarkUtf8);
  const std::string file_field = "-" + EscapedFilePart(file_part);
  if (page > 0) {
    DestinationCarry ops = carry;
    if (!operators.empty()) ops = own;  // the line's own operators count, not the carried ones
    if (const auto n = InvertOperators(ops, page)) {
      // A number with zeros in front keeps them only where no operator acts.
      const bool plain = ops.first_operator == 0 && operators.empty();
      const std::string field = (plain ? wanted.substr(hash + 1) : std::to_string(*n)) + operators;
      candidates.push_back(field);
      candidates.push_back(file_field + mark + field);
    }
    // "+0" where no number the carried operators make leads there.
    candidates.push_back(file_field + mark + std::to_string(page) + "+0");
    // "#p3.djvu#9": no page field joins a place in this document; "#06"
    // keeps its zeros under carried operators only as a page name.
    // Zeros under an operator part stay only in a file part: "-notes.djvu#011".
    if (IsInDocumentFilePart(file_part) || wanted[hash + 1] == '0') {
      candidates.push_back("-" + EscapedFilePart(wanted));
    }
  } else {
    candidates.push_back("");
    candidates.push_back(file_field);
  }
  // The line as it is comes first: of texts that do as well, it is kept.
  std::vector<std::string> lines{std::string(text)};
  for (const std::string& f : candidates) lines.push_back(f.empty() ? prefix : prefix + mark + f);
  std::optional<std::string> best;
  DestinationCarry best_out;
  bool best_hands_on = false;
  for (const std::string& line : lines) {
    DestinationCarry out = carry;
    const LineDestination d = ReadLineDestination(line, out, printed);
    if (d.malformed() || d.destination != wanted) continue;
    const bool hands_on = out == hand_on;
    if (!best || (hands_on && !best_hands_on) ||
        (hands_on == best_hands_on && *best != text && Utf8Characters(line) < Utf8Characters(*best))) {
      best = line;
      best_out = out;
      best_hands_on = hands_on;
    }
  }
  if (best) carry = best_out;
  return best;
}


std::vector<std::pair<size_t, std::string>> KeepChangedDestinations(const TrackedDestinations& tracked,
                                                                      const TrackedDestinations::LineSource& line,
                                                                      const PageMap* pages) {
  const PrintedPages* printed = tracked.index().printed_pages();
  std::vector<std::pair<size_t, std::string>> rewritten;
  const std::vector<size_t>& changed = tracked.changed_lines();
  if (changed.empty()) return rewritten;
  std::vector<ChangedDestination> wanted;
  for (const size_t n : changed) wanted.push_back(*tracked.ChangedAt(n, {}));
  // Two carries side by side: the text now, and the text as rewritten so far.
  DestinationCarry now = tracked.index().CarryBefore(changed.front());
  DestinationCarry kept = now;
  size_t next_changed = 0;
  for (size_t n = changed.front(); n < tracked.line_count(); ++n) {
    if (next_changed == wanted.size() && kept == now) break;  // the rest leads where it does
    const std::string text = line(n);
    DestinationCarry now_out = now;
    const LineDestination current = ReadLineDestination(text, now_out, printed);
    const bool is_changed = next_changed < wanted.size() && wanted[next_changed].line == n;
    if (is_changed) ++next_changed;
    if (!is_changed && current.malformed()) {
      // Malformed now: Save reports it; what it carries is left as it is.
      ReadLineDestination(text, kept, printed);
      now = now_out;
      continue;
    }
    const std::string& target = is_changed ? wanted[next_changed - 1].was : current.destination;
    // A page every viewer opened is written as every writer writes it,
    // where that stores the very destination the line had.
    std::optional<WrittenDestination> written;
    if (is_changed && pages != nullptr) {
      const Resolution r = ResolveDestination(target, pages);
      if (r.kind == Resolution::Kind::kPage) written = WrittenDestination::ForPage(r.page, *pages);
      if (written && written->destination() != target) written.reset();
    }
    std::optional<std::string> new_text;
    if (written) new_text = WriteLineDestination(text, kept, *written, now_out, *pages);
    if (!new_text) new_text = LeadTo(text, kept, target, now_out, printed);
    if (new_text) {
      if (*new_text != text) rewritten.emplace_back(n, std::move(*new_text));
    } else {
      ReadLineDestination(text, kept, printed);  // no text leads there: left as it is
    }
    now = now_out;
  }
  return rewritten;
}

}  // namespace quirandelle
