// Every editing key on an outline of 500,000
// characters, through the window's dispatcher, the editor adapter and the
// real widget (offscreen), with the caret at the start, the middle and the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/app_state.h"
#include "app/commands.h"
#include "app/find_bar.h"
#include "editing/entry_moves.h"
#include "outline/text_codec.h"
#include "app/main_window.h"
#include <QLineEdit>
#include "platform/editor.h"
#include "widget_bench_main.h"

namespace quirandelle {
namespace {

// About 475,000 units in 14,000 lines: room left for an indent of every line.
// With `lines`, that many lines of the same kind.
std::u16string LargeOutline(int lines = 0) {
  std::u16string text;
  for (int i = 0; lines > 0 ? i < lines : text.size() < 475000; ++i) {
    if (i > 0) text += u"\r\n";
    text.append(static_cast<size_t>(i * 7 / 3 % 5), u'\t');
    const std::string title = "Chapter " + std::to_string(i) + " of the book";
    text.append(title.begin(), title.end());
    text += u"\u25A0";
    const std::string page = std::to_string(1 + i / 4);
    text.append(page.begin(), page.end());
  }
  return text;
}

struct Fixture {
  AppState state;
  std::unique_ptr<MainWindow> window;
  std::u16string text = LargeOutline();

  Fixture() {
    window = std::make_unique<MainWindow>(state);
    window->resize(800, 600);
    window->show();
    window->editor()->SetText(text);
    QApplication::processEvents();
  }
};

// Made on first use and gone before the application is: widgets must not
// outlive it.
std::unique_ptr<Fixture> fixture;
std::unique_ptr<Editor> bare_editor;

Fixture& TheFixture() {
  if (!fixture) fixture = std::make_unique<Fixture>();
  return *fixture;
}

enum Where { kStart, kMiddle, kEnd, kEverything };

void Select(Editor& editor, int32_t length, Where where) {
  switch (where) {
    case kStart: editor.SetSelection(0, 0); break;
    case kMiddle: {
      // The middle of a line's title, away from its marks and breaks.
      const std::u16string t = editor.Text();
      const auto at = static_cast<int32_t>(t.find(u"the book", static_cast<size_t>(length / 2)));
      editor.SetSelection(at + 2, at + 2);
      break;
    }
    case kEnd: editor.SetSelection(length, length); break;
    case kEverything: editor.SetSelection(0, -1); break;
  }
}

void BM_Command(benchmark::State& state) {
  Fixture& f = TheFixture();
  Editor& editor = *f.window->editor();
  const int command = static_cast<int>(state.range(0));
  const auto where = static_cast<Where>(state.range(1));
  const int32_t length = editor.TextLength();
  for (auto _ : state) {
    state.PauseTiming();
    Select(editor, length, where);
    state.ResumeTiming();
    f.window->Dispatch(command);
    state.PauseTiming();
    // Back to the same text for the next round, outside the measurement.
    if (editor.TextLength() != length) editor.undo();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (editor.Text() != f.text) state.SkipWithError("the text did not come back");
  state.counters["units"] = length;
}

void Commands(benchmark::internal::Benchmark* b) {
  for (int command : {kSelectAll, kNewLine, kNextField, kPreviousField, kInsertFieldMark,
                      kStepRightOrIndent, kStepLeftOrOutdent}) {
    for (Where where : {kStart, kMiddle, kEnd}) b->Args({command, where});
  }
  b->Args({kStepRightOrIndent, kEverything});  // indent of the whole text
  b->ArgNames({"command", "where"});
}
BENCHMARK(BM_Command)->Apply(Commands)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The outdent of the whole text, from the indented text.
void BM_OutdentEverything(benchmark::State& state) {
  Fixture& f = TheFixture();
  Editor& editor = *f.window->editor();
  editor.SetSelection(0, -1);
  f.window->Dispatch(kStepRightOrIndent);
  for (auto _ : state) {
    state.PauseTiming();
    editor.SetSelection(0, -1);
    state.ResumeTiming();
    f.window->Dispatch(kStepLeftOrOutdent);
    state.PauseTiming();
    editor.undo();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  editor.undo();
  if (editor.Text() != f.text) state.SkipWithError("the text did not come back");
}
BENCHMARK(BM_OutdentEverything)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The caret moved to another line: the status bar says where that line
// points. The same move in a bare editor, without the window, beside it.
void CaretMoves(benchmark::State& state, Editor& editor) {
  const int lines = editor.document()->blockCount();
  std::mt19937 random(3);
  for (auto _ : state) {
    const Selection span = editor.LineSpan(static_cast<int32_t>(random() % lines));
    editor.SetSelection(span.start + 1, span.start + 1);
  }
}

void BM_CaretMoveWithStatus(benchmark::State& state) { CaretMoves(state, *TheFixture().window->editor()); }
BENCHMARK(BM_CaretMoveWithStatus)->Unit(benchmark::kMicrosecond)->UseRealTime();

Editor& BareEditor() {
  if (!bare_editor) {
    bare_editor = std::make_unique<Editor>();
    bare_editor->resize(800, 600);
    bare_editor->show();
    bare_editor->SetText(LargeOutline());
    QApplication::processEvents();
  }
  return *bare_editor;
}

void BM_CaretMoveBareEditor(benchmark::State& state) { CaretMoves(state, BareEditor()); }
BENCHMARK(BM_CaretMoveBareEditor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A key typed into a title in the middle of the text; the status bar follows.
void TypeKeys(benchmark::State& state, Editor& editor) {
  const Selection span = editor.LineSpan(editor.document()->blockCount() / 2);
  editor.SetSelection(span.start + 3, span.start + 3);
  int typed = 0;
  for (auto _ : state) {
    editor.ReplaceSelection(u"x");
    if (++typed == 100) {
      state.PauseTiming();
      const Selection now = editor.GetSelection();
      editor.SetSelection(now.start - 100, now.start);
      editor.ReplaceSelection(u"");
      typed = 0;
      state.ResumeTiming();
    }
  }
}

// Find over the whole large outline: a word that is not there (every unit
// read, without case) and the find bar's step to the next match.
void BM_FindNowhere(benchmark::State& state) {
  const std::u16string text = LargeOutline();
  for (auto _ : state) {
    auto found = FindInText(text, u"appendix", 0, false, false);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_FindNowhere)->Unit(benchmark::kMicrosecond);

void BM_FindNextInTheBar(benchmark::State& state) {
  Editor& editor = *TheFixture().window->editor();
  FindBar& bar = *TheFixture().window->find_bar();
  editor.SetSelection(0, 0);
  bar.find_field()->setText(QStringLiteral("of the book"));
  for (auto _ : state) bar.FindNext(false);
  bar.Close();
}
BENCHMARK(BM_FindNextInTheBar)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A chapter of 1,000 lines moved down past its neighbour and back in the
// large outline, whose first line carries an operator every line counts with.
std::u16string OutlineWithALargeChapter() {
  std::u16string text = u"Front\u25A01+2\r\nChapter\u25A03";
  for (int i = 0; i < 1000; ++i) text += u"\r\n\tSection " + Utf8ToUtf16(std::to_string(i)) + u"\u25A0" + Utf8ToUtf16(std::to_string(4 + i / 10));
  std::u16string rest = LargeOutline();
  for (char16_t& c : rest) {
    if (c == u'\t') c = u' ';  // the rest at the top level
  }
  return text + u"\r\n" + rest;
}

void BM_MoveLargeEntry(benchmark::State& state) {
  const std::u16string text = OutlineWithALargeChapter();
  const int32_t caret = static_cast<int32_t>(text.find(u"Chapter"));
  for (auto _ : state) {
    EditorChange change = MoveEntry(text, caret, false);
    benchmark::DoNotOptimize(change);
  }
  state.counters["units"] = static_cast<double>(text.size());
}
BENCHMARK(BM_MoveLargeEntry)->Unit(benchmark::kMicrosecond);

void BM_MoveLargeEntryInTheWindow(benchmark::State& state) {
  MainWindow& window = *TheFixture().window;
  Editor& editor = *window.editor();
  editor.SetText(OutlineWithALargeChapter());
  for (auto _ : state) {
    const int32_t caret = static_cast<int32_t>(editor.Text().find(u"Chapter"));
    editor.SetSelection(caret, caret);
    window.Dispatch(kMoveEntryDown);
    window.Dispatch(kMoveEntryUp);
  }
  state.counters["marks"] = static_cast<double>(editor.line_marks().size());
  editor.SetText(TheFixture().text);
  state.counters["moves_per_iteration"] = 2;
}
BENCHMARK(BM_MoveLargeEntryInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TypedKeyWithStatus(benchmark::State& state) { TypeKeys(state, *TheFixture().window->editor()); }
BENCHMARK(BM_TypedKeyWithStatus)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TypedKeyBareEditor(benchmark::State& state) { TypeKeys(state, BareEditor()); }
BENCHMARK(BM_TypedKeyBareEditor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same key at 2,000, 20,000 and 50,000 lines of an outline as opened,
// in the window and in a bare editor side by side: the key costs the same
// however long the outline.
std::map<int, std::unique_ptr<MainWindow>> windows_by_lines;
std::map<int, std::unique_ptr<Editor>> editors_by_lines;
AppState sized_state;

MainWindow& WindowOf(int lines) {
  auto& window = windows_by_lines[lines];
  if (!window) {
    window = std::make_unique<MainWindow>(sized_state);
    window->resize(800, 600);
    window->show();
    window->editor()->SetText(LargeOutline(lines));
    window->controller().TakeTextAsMeant();  // as opened from a document
    QApplication::processEvents();
  }
  return *window;
}

Editor& EditorOf(int lines) {
  auto& editor = editors_by_lines[lines];
  if (!editor) {
    editor = std::make_unique<Editor>();
    editor->resize(800, 600);
    editor->show();
    editor->SetText(LargeOutline(lines));
    QApplication::processEvents();
  }
  return *editor;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int lines : {2000, 20000, 50000}) b->Arg(lines);
  b->ArgName("lines");
}

void BM_TypedKeyWithStatusAt(benchmark::State& state) {
  TypeKeys(state, *WindowOf(static_cast<int>(state.range(0))).editor());
}
BENCHMARK(BM_TypedKeyWithStatusAt)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TypedKeyBareEditorAt(benchmark::State& state) { TypeKeys(state, EditorOf(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_TypedKeyBareEditorAt)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Lines edited near the top and near the bottom first: what lies between
// them is compared again at each key.
void BM_TypedKeyWithStatusAfterEditsApart(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Editor& editor = *WindowOf(lines).editor();
  for (int line : {10, lines - 10}) {
    const Selection span = editor.LineSpan(line);
    editor.SetSelection(span.start + 1, span.start + 1);
    editor.ReplaceSelection(u"y");
  }
  TypeKeys(state, editor);
}
BENCHMARK(BM_TypedKeyWithStatusAfterEditsApart)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  return quirandelle::RunWidgetBenchmarks(argc, argv, [] {
    quirandelle::fixture.reset();
    quirandelle::bare_editor.reset();
    quirandelle::windows_by_lines.clear();
    quirandelle::editors_by_lines.clear();
  });
}
