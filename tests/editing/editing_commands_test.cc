#include "editing/editing_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "destinations/line_destinations.h"
#include "editing/entry_moves.h"
#include "editing_cases.h"
#include "outline/text_codec.h"
#include "support/notation.h"

namespace quirandelle {
namespace {

using testing::EditingCase;
using testing::MarkSelection;
using testing::Marked;
using testing::Notation;
using testing::WithSelection;

// The edit control as the commands expect it to act on their requests.
struct EditControl {
  std::u16string text;
  Selection selection;
  bool asked_between_cr_and_lf = false;

  bool Between(int32_t pos) const {
    return pos > 0 && pos < static_cast<int32_t>(text.size()) && text[pos - 1] == u'\r' && text[pos] == u'\n';
  }
  int32_t Clamp(int32_t pos) {
    const auto length = static_cast<int32_t>(text.size());
    if (pos < 0 || pos > length) return length;
    // The edit control takes such a position as the end of that line.
    if (Between(pos)) {
      asked_between_cr_and_lf = true;
      return pos - 1;
    }
    return pos;
  }
  void Select(Selection s) {
    if (s.start < 0) {
      selection.start = selection.end;  // the selection goes, the caret stays
      return;
    }
    selection = {Clamp(s.start), Clamp(s.end)};
  }
  void Apply(const EditorChange& change) {
    if (change.select) Select(*change.select);
    if (change.replace) {
      text.replace(selection.start, selection.end - selection.start, *change.replace);
      selection.start += static_cast<int32_t>(change.replace->size());
      selection.end = selection.start;
    }
    if (!change.splices.empty()) text = ApplySplices(text, change.splices);
    if (change.select_after) Select(*change.select_after);
  }
  std::string Marked() const {
    return MarkSelection(text, std::min(selection.start, selection.end), std::max(selection.start, selection.end));
  }
};

EditorChange Command(int command, std::u16string_view text, Selection selection) {
  // The editor gives the start of the caret's line; the caret ends the selection.
  const size_t lf = selection.end == 0 ? std::u16string_view::npos : text.rfind(u'\n', selection.end - 1);
  const int32_t line_start = lf == std::u16string_view::npos ? 0 : static_cast<int32_t>(lf + 1);
  const EditingCommand run = FindEditingCommand(command);
  const Selection ordered{std::min(selection.start, selection.end), std::max(selection.start, selection.end)};
  return run ? run({text, ordered, line_start, selection.end}) : EditorChange{};
}

EditControl Press(int command, EditControl editor) {
  editor.Apply(Command(command, editor.text, editor.selection));
  return editor;
}

EditControl FromMarked(std::string_view marked) {
  const auto m = WithSelection(marked);
  return {m.text, {m.start, m.end}};
}

class EditingCommandsTest : public ::testing::TestWithParam<EditingCase> {};

TEST_P(EditingCommandsTest, KeyGivesTheMarkedResult) {
  const EditingCase& c = GetParam();
  EXPECT_EQ(Press(c.command, FromMarked(c.before)).Marked(), c.after) << "from " << c.before;
}

// Shift+Home twice: the first stops behind the TABs, the second takes them
// too, and the selection keeps its far end where the caret started.
TEST(LineHome, ShiftHomeTwiceKeepsTheAnchor) {
  const EditControl once = Press(kSelectToLineHome, FromMarked("A■1↵→→Ti|tle■2"));
  EXPECT_EQ(once.selection, (Selection{9, 7}));
  EXPECT_EQ(Press(kSelectToLineHome, once).Marked(), "A■1↵[→→Ti]tle■2");
  EXPECT_EQ(Press(kLineHome, once).Marked(), "A■1↵|→→Title■2");
}

// Moving any entry of an outline that carries file parts and operators up or
// down leaves every title leading where it led, as the resolver reads it.
TEST(MoveEntry, EveryLineKeepsItsDestination) {
  const char* outlines[] = {
      "A■-x.djvu■1↵→A1■2↵→A2■-■3+10↵B■4↵→B1↵C■-#p7.djvu↵→C1■5*2↵→→C2■6↵D■7",
      "One■2+1↵Two■3↵→Two a■-y.djvu■4↵→Two b■5↵Three■6-1↵Four■7",
  };
  const auto destinations = [](std::u16string_view text) {
    std::map<std::string, std::string> by_title;
    std::string utf8;
    AppendUtf16AsUtf8(text, utf8);
    DestinationCarry carry;
    size_t start = 0;
    for (;;) {
      const size_t end = utf8.find("\r\n", start);
      const std::string line = utf8.substr(start, end - start);
      const LineDestination read = ReadLineDestination(line, carry);
      by_title[std::string(read.title)] = read.malformed() ? "malformed" : read.destination;
      if (end == std::string::npos) return by_title;
      start = end + 2;
    }
  };
  for (const char* marked : outlines) {
    const std::u16string text = testing::Notation(marked);
    const auto before = destinations(text);
    size_t moved = 0;
    for (int32_t at = 0; at <= static_cast<int32_t>(text.size()); ++at) {
      for (const bool up : {true, false}) {
        EditControl editor{text, {at, at}};
        const EditorChange change = MoveEntry(text, at, up);
        if (change.refused != nullptr) continue;
        editor.Apply(change);
        ++moved;
        EXPECT_EQ(destinations(editor.text), before) << marked << (up ? " up from " : " down from ") << at;
      }
    }
    EXPECT_GT(moved, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EditingCommandsTest, ::testing::ValuesIn(testing::kEditingCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace_if(name.begin(), name.end(),
                                           [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

TEST(EditingCommands, WhatEachCommandAsksOfTheEditor) {
  const std::u16string text = Notation("Intro■1↵→Part A■5■x↵→→Details↵→End■9");
  // A found field only moves and scrolls; an added mark is inserted at the
  // caret, which then scrolls with the insertion itself.
  EXPECT_EQ(NextField(text, {2, 2}), (EditorChange{.select = Selection{6, 6}, .scroll_caret = true}));
  EXPECT_EQ(NextField(text, {31, 31}),
            (EditorChange{.select = Selection{31, 31}, .replace = u"\u25A0"}));
  // An indent is a TAB at each line start, applied together, then the block
  // selected, with no scrolling.
  EXPECT_EQ(StepRightOrIndent(Notation("Intro■1↵→Part A■5■x↵→→Details"), {9, 31}),
            (EditorChange{.splices = {{9, 0, u"\t"}, {22, 0, u"\t"}}, .select_after = Selection{9, 33}}));
  EXPECT_EQ(StepLeftOrOutdent(Notation("Intro■1↵→Part A■5■x↵→→Details"), {9, 31}),
            (EditorChange{.splices = {{9, 1, u""}, {22, 1, u""}}, .select_after = Selection{9, 29}}));
  // Steps ask for a position beyond either end; the edit control keeps the caret.
  EXPECT_EQ(StepRightOrIndent(text, {39, 39}), (EditorChange{.select = Selection{40, 40}, .scroll_caret = true}));
  EXPECT_EQ(StepLeftOrOutdent(text, {0, 0}), (EditorChange{.select = Selection{-1, -1}, .scroll_caret = true}));
  // Nothing to do is nothing asked: no selection, no scroll.
  EXPECT_EQ(PreviousField(text, {6, 6}), EditorChange{});
  EXPECT_EQ(StepLeftOrOutdent(text, {0, 39}), EditorChange{});
  EXPECT_EQ(SelectAll(), (EditorChange{.select = Selection{0, -1}}));
}

TEST(EditingCommands, ThreeIndentsAndTheOutdentsBack) {
  EditControl editor = FromMarked("Intro■1↵[→Part A■5↵→→Details■7]↵End■9");
  for (int i = 0; i < 3; ++i) editor = Press(kStepRightOrIndent, editor);
  EXPECT_EQ(editor.Marked(), "Intro■1↵[→→→→Part A■5↵→→→→→Details■7]↵End■9");
  const char* outdented[] = {
      "Intro■1↵[→→→Part A■5↵→→→→Details■7]↵End■9", "Intro■1↵[→→Part A■5↵→→→Details■7]↵End■9",
      "Intro■1↵[→Part A■5↵→→Details■7]↵End■9", "Intro■1↵[Part A■5↵→Details■7]↵End■9",
      // Line 2 has no TAB left: from here on Left does nothing.
      "Intro■1↵[Part A■5↵→Details■7]↵End■9"};
  for (const char* expected : outdented) {
    editor = Press(kStepLeftOrOutdent, editor);
    EXPECT_EQ(editor.Marked(), expected);
  }
}

TEST(EditingCommands, InsertLinesGoWholeBesideTheCaretsLine) {
  struct Case {
    std::u16string text;
    int32_t caret;
    std::u16string after;
    int32_t caret_after;
  };
  const std::u16string lines = u"X■1\r\n\tY■2";
  const Case cases[] = {
      {u"", 0, u"X■1\r\n\tY■2", 9},
      {u"A\r\nB", 0, u"X■1\r\n\tY■2\r\nA\r\nB", 9},      // at a line's start: before it
      {u"A\r\nB", 3, u"A\r\nX■1\r\n\tY■2\r\nB", 12},     // the second line's start
      {u"Ab\r\nB", 1, u"Ab\r\nX■1\r\n\tY■2\r\nB", 13},   // inside a line: after it
      {u"A\r\nB", 4, u"A\r\nB\r\nX■1\r\n\tY■2", 15},     // at the end
      {u"A\r\n\r\nB", 3, u"A\r\nX■1\r\n\tY■2\r\nB", 12}, // an empty line: in its place
  };
  for (const Case& c : cases) {
    const EditorChange change = InsertLines(c.text, {c.caret, c.caret}, lines);
    EXPECT_EQ(ApplySplices(c.text, change.splices), c.after) << c.caret;
    EXPECT_EQ(change.select_after, (Selection{c.caret_after, c.caret_after})) << c.caret;
    EXPECT_TRUE(change.scroll_caret);
  }
  // Where they go by line, and the line below them given anew in the same step.
  struct PlaceCase {
    std::u16string text;
    int32_t caret;
    size_t first_line;
    bool has_below;
    size_t below_line;
    std::u16string with_below;  // "B" below replaced by "b"
  };
  const PlaceCase places[] = {
      {u"A\r\nB", 0, 0, true, 0, u"X■1\r\n\tY■2\r\nb\r\nB"},
      {u"A\r\nB", 1, 1, true, 1, u"A\r\nX■1\r\n\tY■2\r\nb"},
      {u"A\r\n\r\nB", 3, 1, true, 2, u"A\r\nX■1\r\n\tY■2\r\nb"},
      {u"A\r\nB", 4, 2, false, 0, u"A\r\nB\r\nX■1\r\n\tY■2"},
      {u"", 0, 0, false, 0, u"X■1\r\n\tY■2"},
  };
  for (const PlaceCase& c : places) {
    const LinesPlace place = PlaceLines(c.text, {c.caret, c.caret});
    EXPECT_EQ(place.first_line, c.first_line) << c.caret;
    EXPECT_EQ(place.has_below, c.has_below) << c.caret;
    if (c.has_below) {
      EXPECT_EQ(place.below_line, c.below_line) << c.caret;
    }
    const EditorChange change = InsertLines(c.text, {c.caret, c.caret}, lines, u"b");
    EXPECT_EQ(ApplySplices(c.text, change.splices), c.with_below) << c.caret;
  }
}

TEST(EditingCommands, NewLineCopiesAnyNumberOfTabs) {
  std::string marked = "A↵";
  for (int i = 0; i < 3000; ++i) marked += "→";
  const EditControl after = Press(kNewLine, FromMarked(marked + "B|"));
  EXPECT_EQ(after.text, Notation(marked + "B↵" + marked.substr(4)));
  EXPECT_EQ(after.selection.start, static_cast<int32_t>(after.text.size()));
}

// Wherever the caret stands and whatever is selected, no command asks for a
// position between CR and LF or leaves one there, and none reads outside the
// text (the sanitizer builds check that).
TEST(EditingCommands, NothingEndsBetweenCrAndLf) {
  for (int command = kSelectAll; command <= kLastEditingCommand; ++command) {
    ASSERT_NE(FindEditingCommand(command), nullptr) << "command " << command;
  }
  for (const char* marked : {"A■1↵↵→B■2", "↵→↵", "→■↵■→↵↵A", "■", "↵", "", "→A■1↵→→B■2↵C"}) {
    const EditControl start{Notation(marked), {}};
    const auto length = static_cast<int32_t>(start.text.size());
    for (int command = kSelectAll; command <= kLastEditingCommand; ++command) {
      for (int32_t a = 0; a <= length; ++a) {
        for (int32_t z = a; z <= length; ++z) {
          if (start.Between(a) || start.Between(z)) continue;
          EditControl editor = start;
          editor.selection = {a, z};
          editor = Press(command, editor);
          EXPECT_FALSE(editor.asked_between_cr_and_lf || editor.Between(editor.selection.start) ||
                       editor.Between(editor.selection.end))
              << marked << ": command " << command << " from " << a << "-" << z;
        }
      }
    }
  }
}

// Indenting whole lines and outdenting them again gives back the text, for
// every selection that indents; only a TAB that ends the last selected line
// is not kept.
TEST(EditingCommands, IndentThenOutdentGivesTheTextBack) {
  int shifted = 0;  // selections of whole lines that were indented and outdented
  for (const char* marked : {"A■1↵↵→B■2", "↵→↵", "→■↵■→↵↵A", "A↵→B↵→→C↵D", "↵", "→"}) {
    const std::u16string text = Notation(marked);
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t a = 0; a <= length; ++a) {
      for (int32_t z = a + 1; z <= length; ++z) {
        EditControl editor{text, {a, z}};
        if (editor.Between(a) || editor.Between(z)) continue;
        const EditorChange indent = StepRightOrIndent(text, {a, z});
        if (!indent.replace && indent.splices.empty()) continue;  // not whole lines: a step
        if (text[z - 1] == u'\t') continue;
        ++shifted;
        editor.Apply(indent);
        const EditControl indented = editor;
        editor = Press(kStepLeftOrOutdent, editor);
        EXPECT_EQ(Marked(editor.text), Marked(text))
            << marked << " " << a << "-" << z << " indented: " << indented.Marked();
        EXPECT_EQ(editor.selection.start, a);
      }
    }
  }
  EXPECT_GT(shifted, 20);  // the shifts above did run
}

}  // namespace
}  // namespace quirandelle
