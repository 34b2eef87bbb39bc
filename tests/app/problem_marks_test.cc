// The marks the window keeps on the editor's lines, edit by edit, in the real
// window (offscreen) on a document the test makes with DjVuLibre's tools:
// after every random edit they are the problems found from scratch.
#include <QtTest>
#include <random>

#include "app/commands.h"
#include "app/main_window.h"
#include "platform/editor.h"
#include "support/djvu_fixture.h"
#include "support/fake_questions.h"

using namespace quirandelle;
using quirandelle::testing::TempDir;

class ProblemMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void marksAfterEveryEditAreTheProblemsFoundFromScratch() {
    TempDir dir;
    const std::string book = dir / "book.djvu";
    testing::MakeDjvuDocument(book, 6);
    // Lines that carry a file part or an operator part down, lead to no
    // page, or nest deeper than their neighbours.
    std::mt19937 random(20270105);
    const char* targets[] = {"#1", "#p2.djvu", "#3", "#p4.djvu", "#9", "", "#+1", "#p5.djvu"};
    std::string sexp = "(bookmarks";
    for (int i = 0; i < 300; ++i) sexp += " (\"T" + std::to_string(i) + "\" \"" + targets[random() % 8] + "\")";
    testing::SetOutline(book, sexp + ")");
    AppState state;
    state.program_directory = dir.path();
    state.view_settings_path = dir / "view.ini";
    FakeQuestions questions;
    MainWindow window(state, &questions);
    questions.owner = &window;
    window.OpenDocument(book);
    Editor& editor = *window.editor();
    QCOMPARE(editor.document()->blockCount(), 300);

    const std::u16string pieces[] = {u"x", u"■", u"■-", u"7", u"\t", u"\r\n", u"■-y.djvu■", u"+2", u"■-#p2.djvu",
                                     u"■9"};
    size_t marked = 0;
    for (int edit = 0; edit < 600; ++edit) {
      const int lines = editor.document()->blockCount();
      const int line = static_cast<int>(random() % static_cast<unsigned>(lines));
      const Selection span = editor.LineSpan(line);
      switch (random() % 7) {
        case 0:
        case 1: {  // a key typed somewhere in a line
          const int32_t at = span.start + static_cast<int32_t>(random() % static_cast<unsigned>(span.end - span.start + 1));
          editor.SetSelection(at, at);
          editor.ReplaceSelection(pieces[random() % 10]);
          break;
        }
        case 2: {  // a selection across lines cut
          const int last = std::min(lines - 1, line + static_cast<int>(random() % 4));
          const Selection end = editor.LineSpan(last);
          editor.SetSelection(span.start + (span.end - span.start) / 2, end.start + (end.end - end.start) / 2);
          editor.cut();
          break;
        }
        case 3:  // pasted at a line's start
          editor.SetSelection(span.start, span.start);
          editor.paste();
          break;
        case 4:  // lines indented or outdented
          editor.SetSelection(span.start, editor.LineSpan(std::min(lines - 1, line + 3)).end);
          window.Dispatch(random() % 2 ? kStepRightOrIndent : kStepLeftOrOutdent);
          break;
        case 5:  // a line given a file part of its own
          editor.SetSelection(span.start, span.end);
          editor.ReplaceSelection(random() % 2 ? u"F■-#p3.djvu" : u"F■-■2");
          break;
        default:
          editor.undo();
          break;
      }
      const std::vector<LineProblem> scanned = window.controller().outline().ScanProblems();
      const std::string where = "edit " + std::to_string(edit);
      QVERIFY2(window.problems() == scanned, where.c_str());
      QVERIFY2(window.marked_lines() == window.tracked_destinations().changed_lines(), where.c_str());
      const std::vector<Editor::LineMark>& marks = editor.line_marks();
      QCOMPARE(marks.size(), scanned.size());
      for (size_t i = 0; i < marks.size(); ++i) {
        QVERIFY2(marks[i].line == static_cast<int>(scanned[i].line), where.c_str());
        // Red where Save refuses the line, tinted where an edit elsewhere sent it elsewhere.
        QVERIFY2((marks[i].color == QColor(0xd0, 0x20, 0x20)) == scanned[i].refused(), where.c_str());
        QVERIFY2(marks[i].tint.isValid() == (scanned[i].kind == LineProblem::Kind::kChanged), where.c_str());
      }
      marked += marks.size();
    }
    QVERIFY(marked > 600);  // the edits made problems to mark
  }
};

QTEST_MAIN(ProblemMarksTest)
#include "problem_marks_test.moc"
