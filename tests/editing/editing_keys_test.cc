// The editing keys on the real window and editor (offscreen): each key of the
// table does what the table says, and one Undo takes it back.
#include <QtTest>
#include <QScrollBar>
#include <QTextDocument>
#include <vector>

#include "app/commands.h"
#include "app/main_window.h"
#include "editing_cases.h"
#include "platform/accelerators.h"
#include "platform/editor.h"
#include "support/editor_marks.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::MarkSelection;
using quirandelle::testing::Notation;
using quirandelle::testing::WithSelection;

namespace {

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

Key KeyOf(int command) {
  // Shift+Tab arrives as Backtab.
  if (command == kPreviousField) return {Qt::Key_Backtab, Qt::ShiftModifier};
  for (const Accelerator& a : MainWindow::Accelerators()) {
    if (a.command == command) return {Qt::Key(a.key), a.modifiers};
  }
  return {Qt::Key_unknown, Qt::NoModifier};
}

}  // namespace

class EditingKeysTest : public QObject {
  Q_OBJECT

  AppState state_;
  std::unique_ptr<MainWindow> window_;
  AcceleratorFilter* filter_ = nullptr;

  Editor* editor() { return window_->editor(); }

  void Load(std::string_view marked) { testing::LoadMarked(*editor(), marked); }
  std::string Shown() { return testing::ShownMarked(*editor()); }

 private slots:
  void init() {
    state_ = AppState{};
    window_ = std::make_unique<MainWindow>(state_);
    MainWindow* window = window_.get();
    filter_ = new AcceleratorFilter(window, MainWindow::Accelerators(), [window](int c) { window->Dispatch(c); },
                                    window->editor());
    qApp->installEventFilter(filter_);
    window_->show();
    window_->activateWindow();
    editor()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    delete filter_;
    window_.reset();
  }

  void keyDoesWhatTheTableSaysAndUndoTakesItBack_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    for (const auto& c : testing::kEditingCases) {
      QTest::newRow(c.name) << c.command << QString::fromUtf8(c.before.data(), c.before.size())
                            << QString::fromUtf8(c.after.data(), c.after.size());
    }
  }
  void keyDoesWhatTheTableSaysAndUndoTakesItBack() {
    QFETCH(int, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Load(before.toStdString());
    const std::u16string original = editor()->Text();
    const Key key = KeyOf(command);
    QTest::keyClick(editor(), key.key, key.modifiers);
    QCOMPARE(QString::fromStdString(Shown()), after);
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(editor()->Text() == original, testing::Marked(editor()->Text()).c_str());
  }

  void shiftedArrowsStillSelect() {
    Load("A■|1↵→B■2");
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Shown(), std::string("A■[1↵]→B■2"));
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor(), Qt::Key_Right);  // a line and a half: collapses to the end
    QCOMPARE(Shown(), std::string("A■1↵→|B■2"));
  }

  // The caret steps over every line break as one step, both ways.
  void caretNeverStandsBetweenCrAndLf() {
    Load("|A↵↵→B↵");
    std::vector<int32_t> right, left;
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(editor(), Qt::Key_Right);
      right.push_back(editor()->GetSelection().end);
    }
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(editor(), Qt::Key_Left);
      left.push_back(editor()->GetSelection().end);
    }
    QCOMPARE(right, (std::vector<int32_t>{1, 3, 5, 6, 7, 9}));
    QCOMPARE(left, (std::vector<int32_t>{7, 6, 5, 3, 1, 0}));
  }

  // Only the commands that ask for it scroll: moving to a field or a step
  // does, selecting everything or finding no field does not.
  void onlyScrollingCommandsMoveTheView() {
    std::string marked = "|Top■1";
    for (int i = 0; i < 300; ++i) marked += "↵Line " + std::to_string(i) + "■" + std::to_string(i + 2);
    Load(marked);
    QScrollBar* bar = editor()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);  // the caret goes to the end
    QCOMPARE(bar->value(), 0);
    editor()->SetSelection(editor()->TextLength(), editor()->TextLength());
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);  // to the last field
    const int scrolled = bar->value();
    QVERIFY(scrolled > bar->maximum() - 5);
    editor()->SetSelection(0, 0);
    QCOMPARE(bar->value(), scrolled);
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);  // no field before: nothing
    QCOMPARE(bar->value(), scrolled);
    QTest::keyClick(editor(), Qt::Key_Right);
    QCOMPARE(bar->value(), 0);
  }

  // The block goes in while the editor does not repaint.
  void shiftReplacesTheBlockWithRedrawOff() {
    Load("[A↵B↵C]");
    std::vector<bool> updates_during_change;
    connect(editor()->document(), &QTextDocument::contentsChange, this,
            [&] { updates_during_change.push_back(editor()->updatesEnabled()); });
    QTest::keyClick(editor(), Qt::Key_Right);
    QCOMPARE(Shown(), std::string("[→A↵→B↵→C]"));
    QVERIFY(!updates_during_change.empty());
    for (bool on : updates_during_change) QVERIFY(!on);
    QVERIFY(editor()->updatesEnabled());
  }

  // An indent that the text limit has no room for is not cut: nothing changes.
  void shiftBeyondTheTextLimitChangesNothing() {
    const int32_t limit = 500000;
    editor()->SetTextLimit(limit);
    std::u16string text = u"A\r\nB\r\n";
    text.append(static_cast<size_t>(limit) - text.size() - 1, u'x');
    editor()->SetText(text);
    editor()->SetSelection(0, -1);
    QTest::keyClick(editor(), Qt::Key_Right);  // three lines, three TABs: two too many
    QVERIFY(editor()->Text() == text);
    QCOMPARE(editor()->GetSelection().start, 0);
    QCOMPARE(editor()->GetSelection().end, limit - 1);
    editor()->SetSelection(0, 3);
    QTest::keyClick(editor(), Qt::Key_Right);  // one line, one TAB: fits exactly
    QCOMPARE(editor()->TextLength(), limit);
    QVERIFY(Shown().starts_with("[→A↵]B↵x"));
  }
};

QTEST_MAIN(EditingKeysTest)
#include "editing_keys_test.moc"
