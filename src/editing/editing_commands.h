// The keyboard commands that make the editor an outline editor. Each takes the
// editor's text (UTF-16, every line break CR LF, positions in UTF-16 units)
// and its selection, and returns what the editor must do, in order. None of
// them reads past the text: a position outside it reads as a zero unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quirandelle {

struct Selection {
  int32_t start = 0;
  int32_t end = 0;
  bool operator==(const Selection&) const = default;
};

// `removed` units at `at` give way to `inserted`; `at` counts in the text as
// it was before any splice of the same change.
struct Splice {
  int32_t at = 0;
  int32_t removed = 0;
  std::u16string inserted;
  bool operator==(const Splice&) const = default;
};

// Applied in this order; each part optional. Selections are requests as the
// editor takes them: a start of -1 drops the selection and keeps the caret, a
// position past the end means the end.
struct EditorChange {
  std::optional<Selection> select;        // before the replacement
  std::optional<std::u16string> replace;  // replaces the selection, one undo step
  // Many small changes spread over a block, in ascending order and not
  // overlapping: one undo step, no repaint until all are in.
  std::vector<Splice> splices;
  std::optional<Selection> select_after;  // after it
  bool scroll_caret = false;
  const char* refused = nullptr;  // nothing changes, and this says why
  bool operator==(const EditorChange&) const = default;
};

// `text` with the splices made, as the editor makes them.
std::u16string ApplySplices(std::u16string_view text, const std::vector<Splice>& splices);

// Ctrl+A: the whole text.
EditorChange SelectAll();
// F1: one field mark in place of the selection.
EditorChange InsertFieldMark();
// Enter: a line break and the leading TABs of the line that starts at
// `line_start`, the line that holds the caret.
EditorChange NewLine(std::u16string_view text, int32_t line_start);
// Tab: a TAB at a line's indentation; otherwise the caret to the next field,
// or a new field mark where the next field would begin.
EditorChange NextField(std::u16string_view text, Selection selection);
// Shift+Tab: the caret to the start of its field, or of the field before.
EditorChange PreviousField(std::u16string_view text, Selection selection);
// Right: one step (over a whole CR LF), or whole selected lines one level deeper.
EditorChange StepRightOrIndent(std::u16string_view text, Selection selection);
// Left: one step back (over a whole CR LF), or whole selected lines one level
// up when every one of them has a TAB to give.
EditorChange StepLeftOrOutdent(std::u16string_view text, Selection selection);

// Home: the caret to the line's first character after its TABs, or to the
// line's start when it stands there already, as code editors do; a line
// without TABs has one place for both. `extend` (Shift+Home) keeps the
// selection's other end where it is.
EditorChange LineHome(std::u16string_view text, Selection selection, int32_t caret, bool extend);

// Where whole lines go in at the caret: before the caret's line when the caret
// is at its start, in its place when that line is empty, otherwise after it.
struct LinesPlace {
  int32_t at = 0;          // where the lines (and their breaks) go in
  size_t first_line = 0;   // the line number (from 0) the first of them will have
  bool has_below = false;  // a line follows them ...
  size_t below_line = 0;   // ... and its number now, from 0
};
LinesPlace PlaceLines(std::u16string_view text, Selection selection);

// Whole lines (CR LF between them, none after the last) put in at the caret
// as one undo step, the caret behind them; `below` replaces the line that
// follows them.
EditorChange InsertLines(std::u16string_view text, Selection selection, std::u16string_view lines,
                         const std::optional<std::u16string>& below = std::nullopt);

// The keys' command identifiers, as the menu and key tables send them.
enum EditingCommandId : int {
  kSelectAll = 301,
  kNewLine = 302,
  kNextField = 303,
  kPreviousField = 304,
  kInsertFieldMark = 305,
  kNothing = 306,  // F2: taken from the editor, does nothing
  kStepRightOrIndent = 307,
  kStepLeftOrOutdent = 308,
  kLineHome = 309,        // Home
  kSelectToLineHome = 310,  // Shift+Home
  kMoveEntryUp = 311,       // Alt+Up
  kMoveEntryDown = 312,     // Alt+Down
  kIndentEntry = 313,       // Alt+Right
  kOutdentEntry = 314,      // Alt+Left
  kLastEditingCommand = kOutdentEntry,
};

// What an editing command reads: the text, the selection and the start of
// the line that holds the caret.
struct EditingInput {
  std::u16string_view text;
  Selection selection;
  int32_t caret_line_start = 0;
  int32_t caret = -1;  // the end of the selection the caret is at; -1: its end
};
using EditingCommand = EditorChange (*)(const EditingInput&);

// The command behind an identifier, or nullptr when it is not an editing key.
EditingCommand FindEditingCommand(int id);

}  // namespace quirandelle
