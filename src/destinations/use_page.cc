#include "destinations/use_page.h"

#include <vector>

#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"

#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "outline/field_mark.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

struct Candidate {
  std::string line;
  DestinationCarry carry_out;
};

}  // namespace

std::optional<int64_t> InvertOperators(const DestinationCarry& tail, int64_t value) {
  const auto undo = [](char op, int64_t operand, int64_t x) -> std::optional<int64_t> {
    switch (op) {
      case '+': return x - operand;
      case '-': return x + operand;
      case '*':
        if (operand == 0 || x % operand != 0) return std::nullopt;
        return x / operand;
      case '/':
        if (operand == 0) return std::nullopt;
        return x * operand;
    }
    return x;
  };
  std::optional<int64_t> x = value;
  if (tail.second_operator != 0) x = undo(tail.second_operator, tail.second_operand, *x);
  if (x && tail.first_operator != 0) x = undo(tail.first_operator, tail.first_operand, *x);
  if (!x || *x < 0 || *x > 2147483647) return std::nullopt;
  return x;
}

std::optional<PointedLines> PointLineAtPage(std::string_view line, const DestinationCarry& carry,
                                            std::optional<std::string_view> next_line, size_t page,
                                            const PageMap& pages) {
  if (page < 1 || page > pages.size()) return std::nullopt;
  // The line as it stands: its title, its fields and what it hands on.
  const LineParts parts = SplitLine(line);
  const std::string prefix(parts.head);
  const std::string_view fields = parts.fields;
  const TitledPages printed(&pages);
  DestinationCarry old_out = carry;
  const DestinationFields old = ReadDestinationFields(fields, old_out, &printed);
  const bool sound = old.fault == nullptr;
  // The operator part the line sets for itself stays, so that the lines
  // below count on from the same offset.
  const std::string operators =
      sound && old.operators_at != DestinationFields::npos ? std::string(fields.substr(old.operators_at)) : "";
  std::string file_field;  // the line's own file field, with its field mark when a page follows
  if (sound && old.file_field) {
    file_field = std::string(fields.substr(0, old.page_at == DestinationFields::npos ? fields.size() : old.page_at));
  }

  const PageEntry& target = pages.page(page);
  // A line that names its page by the number it prints goes on doing so.
  if (sound && old.printed && !target.title.empty()) {
    const std::string pointed = prefix + std::string(kFieldMarkUtf8) + file_field +
                                (file_field.empty() || file_field.ends_with("■") ? "" : "■") + "p" + target.title;
    DestinationCarry out = carry;
    const LineDestination d = ReadLineDestination(pointed, out, &printed);
    if (!d.malformed() && out == old_out && ResolveDestination(d.destination, &pages).page == page) {
      return PointedLines{pointed, std::nullopt};
    }
  }
  std::vector<std::string> numbers;  // what may follow "#" for the page: its number, a numeric label
  // A title of more digits than a page number has is no number to write.
  const bool numeric_title = IsPageNumber(target.title) && target.title.size() <= 9;
  for (const std::string& m : {std::to_string(page), numeric_title ? target.title : std::string()}) {
    if (!m.empty() && ResolveDestination("#" + m, &pages).page == page) numbers.push_back(m);
  }
  std::vector<std::string> field_texts;
  for (const std::string& m : numbers) {
    if (const auto n = InvertOperators(old_out, std::stoll(m))) {
      const std::string page_field = std::to_string(*n) + operators;
      if (!file_field.empty()) field_texts.push_back(file_field + (file_field.ends_with("■") ? "" : "■") + page_field);
      field_texts.push_back(page_field);
      field_texts.push_back("-■" + page_field);
    }
  }
  const std::optional<std::string> portable = PortableDestination(page, pages);
  if (portable && portable->starts_with("#0") && operators.empty() && old_out.first_operator == 0) {
    // The number with zeros in front, where a label takes the plain number.
    const std::string digits = portable->substr(1);
    if (!file_field.empty()) field_texts.push_back(file_field + (file_field.ends_with("■") ? "" : "■") + digits);
    field_texts.push_back(digits);
    field_texts.push_back("-■" + digits);
  }
  // Where the carried operator part makes no page field of it (or keeps no
  // zeros), the number as a page name does.
  if (portable) field_texts.push_back("-" + *portable);
  if (operators.empty()) {
    // A page name: its label, or its component name.
    for (const std::string& name : {target.title, target.id}) {
      if (!name.empty()) field_texts.push_back("-#" + name);
    }
  }

  std::optional<Candidate> best, best_with_next, fallback, fallback_with_next;
  for (const std::string& f : field_texts) {
    Candidate c{prefix + std::string(kFieldMarkUtf8) + f, carry};
    const LineDestination d = ReadLineDestination(c.line, c.carry_out, &printed);
    if (d.malformed()) continue;
    const Resolution r = ResolveDestination(d.destination, &pages);
    if (r.kind != Resolution::Kind::kPage || r.page != page) continue;
    // The operator part handed on must stay; a file part may be taken over below.
    DestinationCarry same_file_part = c.carry_out;
    same_file_part.file_part = old_out.file_part;
    if (!(same_file_part == old_out)) continue;
    // Where a destination opens the page in every viewer, it is the one.
    if (portable && d.destination != *portable) {
      auto& slot = c.carry_out == old_out ? fallback : fallback_with_next;
      if (!slot || Utf8Characters(c.line) < Utf8Characters(slot->line)) slot = std::move(c);
      continue;
    }
    auto& slot = c.carry_out == old_out ? best : best_with_next;
    // The shortest as the user sees it; of equals, the first: a page field
    // before a page name.
    if (!slot || Utf8Characters(c.line) < Utf8Characters(slot->line)) slot = std::move(c);
  }
  if (!best && !best_with_next) {
    best = std::move(fallback);
    best_with_next = std::move(fallback_with_next);
  }
  if (best) return PointedLines{best->line, std::nullopt};
  if (!best_with_next) return std::nullopt;
  PointedLines pointed{best_with_next->line, std::nullopt};
  // The next line takes over the file part it used to be handed, unless it
  // names its own.
  if (next_line) pointed.next_line = WithOwnFilePart(*next_line, old_out.file_part);
  return pointed;
}

}  // namespace quirandelle
