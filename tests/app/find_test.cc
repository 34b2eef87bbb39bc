// Finding things in a long outline on the real widgets (offscreen): Find,
// Replace, Go to Line and the line numbers.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include "app/commands.h"
#include "app/find_bar.h"
#include "app/main_window.h"
#include "app/view_settings.h"
#include "platform/accelerators.h"
#include "platform/editor.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"
#include "support/editor_marks.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::MarkSelection;
using quirandelle::testing::Notation;
using quirandelle::testing::WithSelection;

class FindTest : public QObject {
  Q_OBJECT

  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  // Declared after state_, so it is destroyed first. The window works on state_ itself: the line
  // number test sets a path there after the window is built, and the window writes to it.
  std::unique_ptr<MainWindow> window_;

  Editor* editor() { return window_->editor(); }
  FindBar* bar() { return window_->find_bar(); }
  void Load(std::string_view marked) { testing::LoadMarked(*editor(), marked); }
  std::string Shown() { return testing::ShownMarked(*editor()); }

 private slots:
  void init() {
    state_ = AppState{};
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    qApp->installEventFilter(new AcceleratorFilter(
        window_.get(), MainWindow::Accelerators(), [this](int c) { window_->Dispatch(c); }, window_->editor()));
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    editor()->setFocus();
  }
  void cleanup() { window_.reset(); }

  void findsAsTypedThenNextAndPreviousAcrossLinesAndMarks() {
    Load("|Alpha■1↵→Beta■2↵→alpha beta■3");
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar()->isVisible());
    QVERIFY(bar()->find_field()->hasFocus());
    // The letters arrive one by one and the search runs again as the text grows. It has to keep to
    // the match it is on: going on from the end of "[A]" for "al" would leave Alpha and land on
    // the third line.
    QTest::keyClicks(bar()->find_field(), "alp");
    QCOMPARE(Shown(), std::string("[Alp]ha■1↵→Beta■2↵→alpha beta■3"));
    QCOMPARE(bar()->result(), QString("1 of 2"));
    QTest::keyClick(bar()->find_field(), Qt::Key_Return);
    QCOMPARE(Shown(), std::string("Alpha■1↵→Beta■2↵→[alp]ha beta■3"));
    QTest::keyClick(bar()->find_field(), Qt::Key_Return);  // round to the top
    QCOMPARE(Shown(), std::string("[Alp]ha■1↵→Beta■2↵→alpha beta■3"));
    QTest::keyClick(bar()->find_field(), Qt::Key_Return, Qt::ShiftModifier);  // and back past it
    QCOMPARE(Shown(), std::string("Alpha■1↵→Beta■2↵→[alp]ha beta■3"));
    // The field mark is a character like any other.
    bar()->find_field()->setText(QString::fromUtf8("■2"));
    // The selection was on the third line and the one "■2" is on the second, so this search also
    // goes round the end.
    QCOMPARE(Shown(), std::string("Alpha■1↵→Beta[■2]↵→alpha beta■3"));
    // Match case.
    bar()->find_field()->setText("alpha");
    // Without the tick, "alpha" fits the first line as well. With it, Alpha drops out and one
    // match is left, so the next Return comes round to the same place.
    bar()->match_case()->setChecked(true);
    QCOMPARE(Shown(), std::string("Alpha■1↵→Beta■2↵→[alpha] beta■3"));
    QTest::keyClick(bar()->find_field(), Qt::Key_Return);
    QCOMPARE(Shown(), std::string("Alpha■1↵→Beta■2↵→[alpha] beta■3"));  // the only one
    bar()->find_field()->setText("gamma");
    QTest::keyClick(bar()->find_field(), Qt::Key_Return);
    QCOMPARE(bar()->result(), QString("Not found"));
    // Esc gives the text its focus back.
    QTest::keyClick(bar()->find_field(), Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    QVERIFY(editor()->hasFocus());
  }

  void keysOfTheTextStayInTheFindField() {
    Load("A■1↵→B|■2");
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(bar()->find_field(), "xy");
    // Left, Right, F1 and Ctrl+A are accelerators while the text has the focus. Here they must act
    // on the field: F1 must add no mark to the outline, and Ctrl+A must select "xy", which the
    // last check looks for.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Right}) QTest::keyClick(bar()->find_field(), key);
    QTest::keyClick(bar()->find_field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(bar()->find_field(), Qt::Key_F1);
    QVERIFY(editor()->Text() == Notation("A■1↵→B■2"));
    QVERIFY(bar()->find_field()->hasFocus());
    QCOMPARE(bar()->find_field()->selectedText(), QString("xy"));
  }

  void replaceAllIsOneUndoStep() {
    Load("|Alpha beta■1↵→Beta■2↵→gamma■3");
    window_->Dispatch(kReplace);
    QVERIFY(bar()->replace_field()->isVisible());
    bar()->find_field()->setText("beta");
    bar()->replace_field()->setText("Delta");
    // Case is ignored by default, so "beta" on the first line and "Beta" on the second both count.
    // The replacement goes in as typed, whatever the case of the match.
    QCOMPARE(bar()->ReplaceAll(), 2);
    QVERIFY(editor()->Text() == Notation("Alpha Delta■1↵→Delta■2↵→gamma■3"));
    QCOMPARE(bar()->result(), QString("2 replaced"));
    // One undo has to bring back both places; a step for each replacement would leave one Delta
    // standing.
    window_->Dispatch(kUndo);
    QVERIFY(editor()->Text() == Notation("Alpha beta■1↵→Beta■2↵→gamma■3"));
    window_->Dispatch(kRedo);
    QVERIFY(editor()->Text() == Notation("Alpha Delta■1↵→Delta■2↵→gamma■3"));
    // One at a time: the match found as typed, then the next is selected.
    Load("|a■1↵a■2");
    bar()->find_field()->setText("a");
    bar()->replace_field()->setText("bb");
    QCOMPARE(Shown(), std::string("[a]■1↵a■2"));
    // Replaces the selected "a" and then selects the next match, so repeated calls walk through
    // the text.
    bar()->ReplaceOne();
    QCOMPARE(Shown(), std::string("bb■1↵[a]■2"));
  }

  // Ctrl+Z in the bar right after Replace All takes the replacement back, in
  // whichever field has the focus; once the field is typed in again, it is
  // the field's own undo.
  void undoInTheBarUndoesReplaceAll() {
    Load("|Alpha beta■1↵→Beta■2");
    window_->Dispatch(kReplace);
    QTest::keyClicks(bar()->find_field(), "beta");
    QTest::keyClicks(bar()->replace_field(), "Delta");
    bar()->replace_field()->setFocus();
    QCOMPARE(bar()->ReplaceAll(), 2);
    QVERIFY(editor()->Text() == Notation("Alpha Delta■1↵→Delta■2"));
    QTest::keyClick(bar()->replace_field(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor()->Text() == Notation("Alpha beta■1↵→Beta■2"));
    QCOMPARE(bar()->replace_field()->text(), QString("Delta"));
    QCOMPARE(bar()->result(), QString("Replacement undone"));
    QTest::keyClick(bar()->replace_field(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(editor()->Text() == Notation("Alpha Delta■1↵→Delta■2"));
    QTest::keyClick(bar()->find_field(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor()->Text() == Notation("Alpha beta■1↵→Beta■2"));
    QTest::keyClick(bar()->replace_field(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(editor()->Text() == Notation("Alpha Delta■1↵→Delta■2"));
    // Typed in since: the field's own undo.
    QTest::keyClicks(bar()->replace_field(), "X");
    QTest::keyClick(bar()->replace_field(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor()->Text() == Notation("Alpha Delta■1↵→Delta■2"));
    QVERIFY(bar()->replace_field()->text() != QString("DeltaX"));
  }

  void lineNumbersAreAViewSettingKeptBetweenRuns();

  // Retyping a title must not take its depth away: neither a double-click
  // on it nor Shift+End from behind the TABs selects a TAB.
  void selectingATitleLeavesItsTabs() {
    Load("A■1↵→→Ti|tle■2↵B■3");
    // Home stops behind the two TABs. From the very start of the line, Shift+End would give
    // "[→→Title■2]", and typing over that would lose the depth.
    QTest::keyClick(editor(), Qt::Key_Home);
    QTest::keyClick(editor(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(Shown(), std::string("A■1↵→→[Title■2]↵B■3"));
    // On the title's second letter.
    Load("A■1↵→→T|itle■2↵B■3");
    // The caret stands between "T" and "i", so a point two pixels to its right lies on the "i".
    // cursorRect is in viewport coordinates, which is why the click goes to the viewport.
    const QRect caret = editor()->cursorRect();
    QTest::mouseDClick(editor()->viewport(), Qt::LeftButton, Qt::NoModifier, caret.center() + QPoint(2, 0));
    // Qt takes the field mark for part of a word: the title and its field,
    // but no TAB.
    QCOMPARE(Shown(), std::string("A■1↵→→[Title■2]↵B■3"));
  }

  void goToLinePutsTheCaretOnThatLine() {
    Load("|A■1↵→B■2↵→→C■3↵D■4");
    int asked_current = 0, asked_count = 0;
    questions_.ask_line_number = [&](QWidget*, int current, int count) {
      asked_current = current;
      asked_count = count;
      return 3;
    };
    QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(asked_current, 1);
    QCOMPARE(asked_count, 4);
    QCOMPARE(Shown(), std::string("A■1↵→B■2↵|→→C■3↵D■4"));
    questions_.ask_line_number = [](QWidget*, int, int) { return 0; };  // cancelled
    window_->Dispatch(kGoToLine);
    QCOMPARE(Shown(), std::string("A■1↵→B■2↵|→→C■3↵D■4"));
  }
};

void FindTest::lineNumbersAreAViewSettingKeptBetweenRuns() {
  testing::TempDir dir;
  state_.view_settings_path = dir / "view.ini";
  Load("|A■1↵B■2");
  QVERIFY(!editor()->line_numbers_shown());
  const int text_left = editor()->viewport()->geometry().left();
  window_->Dispatch(kLineNumbers);
  QVERIFY(editor()->line_numbers_shown());
  QVERIFY(window_->action(kLineNumbers)->isChecked());
  QVERIFY(editor()->GutterWidth() > 0);
  QCOMPARE(editor()->viewport()->geometry().left(), text_left + editor()->GutterWidth());
  QVERIFY(ReadViewSettings(state_.view_settings_path).line_numbers);
  // The next window starts with them.
  window_.reset();
  state_.view = ReadViewSettings(state_.view_settings_path);
  questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
  window_->show();
  QVERIFY(editor()->line_numbers_shown());
  window_->Dispatch(kLineNumbers);
  QVERIFY(!editor()->line_numbers_shown());
  QCOMPARE(editor()->GutterWidth(), 0);
  QVERIFY(!ReadViewSettings(state_.view_settings_path).line_numbers);
}

// The class is defined in a .cc file, so the moc output is included below it; without that its
// meta-object code would not be linked.
QTEST_MAIN(FindTest)
#include "find_test.moc"
