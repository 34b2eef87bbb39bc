#include "destinations/use_page.h"

#include <vector>

#include "destinations/printed_pages.h"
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
                                            std::optional<std::string_view> next_line,
                                            const WrittenDestination& written, const PageMap& pages) {
  const size_t page = written.page();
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
  // The line's own file field, with its field mark when a page follows. One
  // that names a page of this document is no part to keep before a page
  // field: the page field alone would be stored.
  std::string file_field;
  if (sound && old.file_field && !IsInDocumentFilePart(old_out.file_part)) {
    file_field = std::string(fields.substr(0, old.page_at == DestinationFields::npos ? fields.size() : old.page_at));
  }
  const std::string mark(kFieldMarkUtf8);
  const auto joined = [&](const std::string& page_field) {
    return file_field + (file_field.ends_with(mark) ? "" : mark) + page_field;
  };

  const PageEntry& target = pages.page(page);
  // Where no operator part counts, or the line names its page by the
  // number it prints, the form every writer writes comes first.
  const bool counted = !operators.empty() || old_out.first_operator != 0;
  std::vector<std::string> field_texts;
  size_t written_forms = 0;
  if (!counted || (sound && old.printed)) {
    field_texts.push_back(written.fields());
    if (!written.fields().starts_with('-')) field_texts.push_back("-" + mark + written.fields());
    written_forms = field_texts.size();
  }
  std::vector<std::string> numbers;  // what may follow "#" for the page: its number, a numeric label
  // A title of more digits than a page number has is no number to write.
  const bool numeric_title = IsPageNumber(target.title) && target.title.size() <= 9;
  for (const std::string& m : {std::to_string(page), numeric_title ? target.title : std::string()}) {
    if (!m.empty() && ResolveDestination("#" + m, &pages).page == page) numbers.push_back(m);
  }
  for (const std::string& m : numbers) {
    if (const auto n = InvertOperators(old_out, std::stoll(m))) {
      const std::string page_field = std::to_string(*n) + operators;
      if (!file_field.empty()) field_texts.push_back(joined(page_field));
      field_texts.push_back(page_field);
      field_texts.push_back("-" + mark + page_field);
    }
  }
  if (written.everywhere() && written.leading_zeros() > 0 && !counted) {
    // The number with zeros in front, where a label takes the plain number.
    const std::string digits = written.destination().substr(1);
    if (!file_field.empty()) field_texts.push_back(joined(digits));
    field_texts.push_back(digits);
    field_texts.push_back("-" + mark + digits);
  }
  // Where the carried operator part makes no page field of it (or keeps no
  // zeros), the number as a page name does.
  if (written.everywhere()) field_texts.push_back("-" + written.destination());
  if (operators.empty()) {
    // A page name: its label, or its component name.
    for (const std::string& name : {target.title, target.id}) {
      if (!name.empty()) field_texts.push_back("-#" + name);
    }
  }

  struct Ranked {
    Candidate c;
    bool written_form;
  };
  std::optional<Ranked> best, best_with_next, fallback, fallback_with_next;
  // The written form before any other; else the shortest as the user sees
  // it; of equals, the first: a page field before a page name.
  const auto better = [](const Ranked& a, const std::optional<Ranked>& b) {
    if (!b) return true;
    if (a.written_form != b->written_form) return a.written_form;
    return Utf8Characters(a.c.line) < Utf8Characters(b->c.line);
  };
  for (size_t i = 0; i < field_texts.size(); ++i) {
    Ranked r{{prefix + mark + field_texts[i], carry}, i < written_forms};
    const LineDestination d = ReadLineDestination(r.c.line, r.c.carry_out, &printed);
    if (d.malformed()) continue;
    const Resolution res = ResolveDestination(d.destination, &pages);
    if (res.kind != Resolution::Kind::kPage || res.page != page) continue;
    // The operator part handed on must stay; a file part may be taken over below.
    DestinationCarry same_file_part = r.c.carry_out;
    same_file_part.file_part = old_out.file_part;
    if (!(same_file_part == old_out)) continue;
    const bool hands_on = r.c.carry_out == old_out;
    // Where a destination opens the page in every viewer, it is the one.
    if (written.everywhere() && d.destination != written.destination()) {
      auto& slot = hands_on ? fallback : fallback_with_next;
      if (better(r, slot)) slot = std::move(r);
      continue;
    }
    auto& slot = hands_on ? best : best_with_next;
    if (better(r, slot)) slot = std::move(r);
  }
  if (!best && !best_with_next) {
    best = std::move(fallback);
    best_with_next = std::move(fallback_with_next);
  }
  if (best) return PointedLines{best->c.line, std::nullopt};
  if (!best_with_next) return std::nullopt;
  PointedLines pointed{best_with_next->c.line, std::nullopt};
  // The next line takes over the file part it used to be handed, unless it
  // names its own.
  if (next_line) pointed.next_line = WithOwnFilePart(*next_line, old_out.file_part);
  return pointed;
}

}  // namespace quirandelle
