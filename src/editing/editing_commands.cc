#include "editing/editing_commands.h"

#include "editing/entry_moves.h"

#include <algorithm>
#include <new>

#include "outline/field_mark.h"

namespace quirandelle {
namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

// The unit at `pos`, or 0 outside the text, as if the text ended in a NUL.
char16_t At(std::u16string_view text, int64_t pos) {
  return pos >= 0 && pos < static_cast<int64_t>(text.size()) ? text[static_cast<size_t>(pos)] : 0;
}

int32_t Length(std::u16string_view text) { return static_cast<int32_t>(text.size()); }

// From `pos` to the first CR, field mark or the end of the text.
int32_t ScanToFieldEnd(std::u16string_view text, int32_t pos) {
  const int32_t length = Length(text);
  while (pos != length && At(text, pos) != kCr && At(text, pos) != FIELD_MARK) ++pos;
  return pos;
}

EditorChange Caret(int32_t pos) { return {.select = Selection{pos, pos}, .scroll_caret = true}; }

// A selection covers whole lines when it starts at a line start (or with the
// break that ends a line) and ends at a line end (or behind a break). A lone
// line break of a non-empty line is not a line.
bool CoversWholeLines(std::u16string_view text, int32_t a, int32_t z) {
  const bool starts =
      a == 0 || At(text, a - 1) == kLf || (At(text, a) == kCr && z - a != 2);
  const bool ends = z == Length(text) || At(text, z - 1) == kLf || At(text, z) == kCr;
  return starts && ends;
}

// The whole selected lines, shifted: the block selected afterwards.
EditorChange ShiftBlock(std::vector<Splice> splices, int32_t a, int32_t z) {
  int32_t end = z;
  for (const Splice& s : splices) end += static_cast<int32_t>(s.inserted.size()) - s.removed;
  return {.splices = std::move(splices), .select_after = Selection{a, end}};
}

// One TAB at the start of every line that begins inside [a, z).
EditorChange Indent(std::u16string_view text, int32_t a, int32_t z) {
  std::vector<Splice> splices;
  // A selection that begins with the break of a non-empty line gets its
  // first TAB behind that break.
  if (!(At(text, a) == kCr && a > 0 && At(text, a - 1) != kLf)) splices.push_back({a, 0, u"\t"});
  for (int32_t r = a; r < z; ++r) {
    // A line that begins behind a final break lies outside the selection.
    if (text[static_cast<size_t>(r)] == kCr && r + 2 < z) splices.push_back({r + 2, 0, u"\t"});
  }
  // A TAB that ends the selection goes: the last unit of a shifted block is
  // never a TAB.
  if (At(text, z - 1) == kTab) splices.push_back({z - 1, 1, {}});
  return ShiftBlock(std::move(splices), a, z);
}

// All or nothing: every line that begins inside the selection gives one TAB.
EditorChange Outdent(std::u16string_view text, int32_t a, int32_t z) {
  std::vector<Splice> splices;
  if (At(text, a) == kTab) {
    splices.push_back({a, 1, {}});
  } else if (At(text, a) != kCr) {
    return {};
  }
  for (int32_t r = a; r < z; ++r) {
    if (text[static_cast<size_t>(r)] != kCr) continue;
    if (At(text, r + 2) == kTab) {
      // A line that begins after the selection keeps its TAB.
      if (r + 2 < z) splices.push_back({r + 2, 1, {}});
    } else if (r + 2 != z) {
      return {};
    }
    ++r;
  }
  return ShiftBlock(std::move(splices), a, z);
}

int32_t LineEnd(std::u16string_view text, int32_t pos) {
  while (pos < Length(text) && At(text, pos) != kCr) ++pos;
  return pos;
}

// The line that holds the caret, and where whole lines go in beside it:
// before it when the caret is at its start, in its place when it is empty,
// otherwise after it.
struct CaretLine {
  int32_t start = 0, end = 0;
  bool empty() const { return start == end; }
  bool lines_go_before = false;  // a full line, the caret at its start
  int32_t at() const { return empty() || lines_go_before ? start : end; }
};

CaretLine FindCaretLine(std::u16string_view text, Selection selection) {
  const int32_t caret = std::clamp(selection.start, 0, Length(text));
  CaretLine line;
  line.start = caret;
  while (line.start > 0 && At(text, line.start - 1) != kLf) --line.start;
  line.end = LineEnd(text, caret);
  line.lines_go_before = !line.empty() && caret == line.start;
  return line;
}


}  // namespace

std::u16string ApplySplices(std::u16string_view text, const std::vector<Splice>& splices) {
  std::u16string out;
  size_t grows = 0;
  for (const Splice& s : splices) grows += s.inserted.size();
  out.reserve(text.size() + grows);
  size_t from = 0;
  for (const Splice& s : splices) {
    out.append(text.substr(from, static_cast<size_t>(s.at) - from));
    out.append(s.inserted);
    from = static_cast<size_t>(s.at + s.removed);
  }
  out.append(text.substr(std::min(from, text.size())));
  return out;
}

EditorChange SelectAll() { return {.select = Selection{0, -1}}; }

EditorChange InsertFieldMark() { return {.replace = std::u16string(1, FIELD_MARK)}; }

EditorChange LineHome(std::u16string_view text, Selection selection, int32_t caret, bool extend) {
  if (caret < 0) caret = selection.end;
  const size_t lf = caret <= 0 ? std::u16string_view::npos : text.rfind(u'\n', static_cast<size_t>(caret) - 1);
  const int32_t line_start = lf == std::u16string_view::npos ? 0 : static_cast<int32_t>(lf + 1);
  int32_t after_tabs = line_start;
  while (At(text, after_tabs) == kTab) ++after_tabs;
  const int32_t target = caret == after_tabs ? line_start : after_tabs;
  const int32_t anchor = !extend ? target : caret == selection.end ? selection.start : selection.end;
  return {.select_after = Selection{anchor, target}, .scroll_caret = true};
}

EditorChange NewLine(std::u16string_view text, int32_t line_start) {
  std::u16string insert = u"\r\n";
  for (int32_t p = line_start; At(text, p) == kTab; ++p) insert.push_back(kTab);
  return {.replace = std::move(insert)};
}

LinesPlace PlaceLines(std::u16string_view text, Selection selection) {
  const CaretLine caret_line = FindCaretLine(text, selection);
  size_t line = 0;
  for (int32_t p = 0; p < caret_line.start; ++p) {
    if (At(text, p) == kLf) ++line;
  }
  LinesPlace place;
  place.at = caret_line.at();
  const bool last = caret_line.end >= Length(text);
  if (caret_line.empty()) {
    // An empty line is taken over.
    place.first_line = line;
    place.has_below = !last;
    place.below_line = line + 1;
  } else if (caret_line.lines_go_before) {
    // A full one moves down.
    place.first_line = line;
    place.has_below = true;
    place.below_line = line;
  } else {
    place.first_line = line + 1;
    place.has_below = !last;
    place.below_line = line + 1;
  }
  return place;
}

EditorChange InsertLines(std::u16string_view text, Selection selection, std::u16string_view lines,
                         const std::optional<std::u16string>& below) {
  const CaretLine caret_line = FindCaretLine(text, selection);
  Splice splice;
  splice.at = caret_line.at();
  std::u16string inserted = splice.at == caret_line.end && !caret_line.empty() ? u"\r\n" : u"";
  inserted += lines;
  const int32_t after = splice.at + static_cast<int32_t>(inserted.size());
  // The line below: the caret's own when the lines go in before it, else the next.
  const int32_t below_start = caret_line.lines_go_before ? caret_line.start : caret_line.end + 2;
  if (below && below_start <= Length(text)) {
    splice.removed = LineEnd(text, below_start) - splice.at;
    inserted += u"\r\n";
    inserted += *below;
  } else if (caret_line.lines_go_before) {
    inserted += u"\r\n";
  }
  splice.inserted = std::move(inserted);
  EditorChange change;
  change.splices.push_back(std::move(splice));
  change.select_after = Selection{after, after};
  change.scroll_caret = true;
  return change;
}

EditorChange NextField(std::u16string_view text, Selection selection) {
  const int32_t s = selection.start;
  if (s == 0 || At(text, s - 1) == kLf || At(text, s - 1) == kTab) {
    return {.replace = std::u16string(1, kTab)};
  }
  bool append_mark = true;
  int32_t f = ScanToFieldEnd(text, s);
  const bool mark_ahead = At(text, f) == FIELD_MARK && f != Length(text);
  if (mark_ahead) {
    ++f;
    append_mark = false;
  }
  const bool at_text_end = f == Length(text);
  bool mark_before = false;
  if (!mark_ahead) {
    for (int32_t b = s - 1; b >= 0 && At(text, b) != kLf; --b) {
      if (At(text, b) == FIELD_MARK) {
        mark_before = true;
        break;
      }
    }
  }
  // In the last field of a line that is not the last one: on to the first
  // field of the next line, or a mark at its end.
  if (!at_text_end && mark_before && !mark_ahead) {
    f = ScanToFieldEnd(text, f + 1);
    if (At(text, f) == FIELD_MARK && f != Length(text)) {
      ++f;
      append_mark = false;
    }
  }
  if (append_mark) {
    return {.select = Selection{f, f}, .replace = std::u16string(1, FIELD_MARK)};
  }
  return Caret(f);
}

EditorChange PreviousField(std::u16string_view text, Selection selection) {
  // The unit just before the caret is not looked at: from the start of a
  // field the caret goes to the start of the field before.
  for (int32_t m = selection.start - 2; m >= 0; --m) {
    if (At(text, m) == FIELD_MARK) return Caret(m + 1);
  }
  return {};
}

EditorChange StepRightOrIndent(std::u16string_view text, Selection selection) {
  const auto [a, z] = selection;
  if (a == z) return Caret(a + (At(text, a) == kCr ? 2 : 1));
  if (!CoversWholeLines(text, a, z)) return Caret(z);
  try {
    return Indent(text, a, z);
  } catch (const std::bad_alloc&) {
    return {};  // no room for the block: the text stays as it is
  }
}

EditorChange StepLeftOrOutdent(std::u16string_view text, Selection selection) {
  const auto [a, z] = selection;
  if (a == z) return Caret(a - (a > 0 && At(text, a - 1) == kLf ? 2 : 1));
  // A selection that starts on an empty line has nothing to give there.
  if (At(text, a) == kCr && (a == 0 || At(text, a - 1) == kLf)) return {};
  if (!CoversWholeLines(text, a, z)) return Caret(a);
  try {
    return Outdent(text, a, z);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

namespace {
int32_t CaretOf(const EditingInput& in) { return in.caret < 0 ? in.selection.end : in.caret; }
}  // namespace

EditingCommand FindEditingCommand(int id) {
  static constexpr struct {
    int id;
    EditingCommand run;
  } kTable[] = {
      {kSelectAll, [](const EditingInput&) { return SelectAll(); }},
      {kNewLine, [](const EditingInput& in) { return NewLine(in.text, in.caret_line_start); }},
      {kNextField, [](const EditingInput& in) { return NextField(in.text, in.selection); }},
      {kPreviousField, [](const EditingInput& in) { return PreviousField(in.text, in.selection); }},
      {kInsertFieldMark, [](const EditingInput&) { return InsertFieldMark(); }},
      {kNothing, [](const EditingInput&) { return EditorChange{}; }},
      {kStepRightOrIndent, [](const EditingInput& in) { return StepRightOrIndent(in.text, in.selection); }},
      {kStepLeftOrOutdent, [](const EditingInput& in) { return StepLeftOrOutdent(in.text, in.selection); }},
      {kLineHome, [](const EditingInput& in) { return LineHome(in.text, in.selection, in.caret, false); }},
      {kSelectToLineHome, [](const EditingInput& in) { return LineHome(in.text, in.selection, in.caret, true); }},
      {kMoveEntryUp, [](const EditingInput& in) { return MoveEntry(in.text, CaretOf(in), true); }},
      {kMoveEntryDown, [](const EditingInput& in) { return MoveEntry(in.text, CaretOf(in), false); }},
      {kIndentEntry, [](const EditingInput& in) { return ShiftEntry(in.text, CaretOf(in), true); }},
      {kOutdentEntry, [](const EditingInput& in) { return ShiftEntry(in.text, CaretOf(in), false); }},
  };
  for (const auto& entry : kTable) {
    if (entry.id == id) return entry.run;
  }
  return nullptr;
}

}  // namespace quirandelle
