// The window's keys and commands on the real widgets (offscreen).
#include "app/main_window.h"

#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>
#include <vector>

#include "app/commands.h"
#include "app/empty_text_hint.h"
#include "app/page_pane.h"
#include "platform/accelerators.h"
#include "platform/editor.h"
#include "support/window_title.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::Marked;

// Works a real MainWindow through simulated keys, menu actions, Dispatch() and ShowNotice(), then
// reads back its text, selection, status line and check marks. init() gives each test, and each
// row of a data table, a new window on fresh state with the caret inside "ab\r\ncd", and cleanup()
// destroys it. The accelerator filter installed there only records command numbers in commands_
// and carries nothing out. Key tests therefore show which command a key was taken for, while tests
// of a command's effect call the window directly.
class MainWindowTest : public QObject {
  Q_OBJECT

  AppState state_;
  // Declared after state_, so it is also destroyed first: the window goes on using that object
  // after construction, as the check mark test relies on.
  std::unique_ptr<MainWindow> window_;
  // Numbers of the commands the filter recognised since init(), in order, one entry for each time
  // it called back.
  std::vector<int> commands_;

  Editor* editor() { return window_->editor(); }

 private slots:
  void init() {
    // Assigned in place while no window exists, since cleanup() has already destroyed the last
    // one.
    state_ = AppState{};
    window_ = std::make_unique<MainWindow>(state_);
    commands_.clear();
    // A filter on the application sees an event before the widget it is sent to, so a key it takes
    // never gets to the editor. The callback records and does not dispatch, which leaves the text
    // as it was for the tests to compare.
    qApp->installEventFilter(new AcceleratorFilter(
        window_.get(), MainWindow::Accelerators(), [this](int command) { commands_.push_back(command); },
        window_->editor()));
    window_->show();
    window_->activateWindow();
    editor()->setFocus();
    // A widget has the keyboard focus only while its window is active, so without this wait
    // hasFocus() in a later test could be false by timing alone.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The line break counts as two positions: a is at 0, b at 1, the break at 2 and 3, c at 4, d
    // at 5, and the end is 6. The caret at 1 stands between a and b.
    editor()->SetText(u"ab\r\ncd");
    editor()->SetSelection(1, 1);
  }
  void cleanup() { window_.reset(); }

  // The column types must match those named in QFETCH exactly, hence the casts to int and the
  // unsigned zeros. The commands are written as plain numbers, so renumbering one fails here even
  // if its key still works.
  void acceleratorsReachTheirCommandNotTheEditor_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("scan_code");
    QTest::addColumn<int>("command");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << 0u << 201;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << 0u << 202;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << 0u << 301;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 0u << 302;
    // Qt has separate codes for the main Enter (Key_Return) and the keypad's (Key_Enter), and the
    // latter arrives with KeypadModifier set. Both must lead to 302.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0u << 302;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 0u << 303;
    // Qt turns Shift+Tab into Key_Backtab but leaves the Shift modifier on, so the row has both.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0u << 304;
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 0u << 305;
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << 0u << 306;
    QTest::newRow("F3") << int(Qt::Key_F3) << 0 << 0u << 208;
    QTest::newRow("F4") << int(Qt::Key_F4) << 0 << 0u << 211;
    QTest::newRow("Alt+PageUp") << int(Qt::Key_PageUp) << int(Qt::AltModifier) << 0u << 209;
    QTest::newRow("Alt+PageDown") << int(Qt::Key_PageDown) << int(Qt::AltModifier) << 0u << 210;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 0u << 307;
    QTest::newRow("keypad Right") << int(Qt::Key_Right) << int(Qt::KeypadModifier) << 0u << 307;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 0u << 308;
    // Under a Cyrillic layout the letter keys give Cyrillic letters.
    QTest::newRow("Ctrl+O, Cyrillic layout") << 0x0429 /* Щ */ << int(Qt::ControlModifier) << 32u << 201;
    // The key code here is the Cyrillic letter and does not equal Qt::Key_S. The scan code goes
    // with it because it belongs to the physical key and stays the same whatever the layout types.
    QTest::newRow("Ctrl+S, Cyrillic layout") << 0x042B /* Ы */ << int(Qt::ControlModifier) << 39u << 202;
    QTest::newRow("Ctrl+A, Cyrillic layout") << 0x0424 /* Ф */ << int(Qt::ControlModifier) << 38u << 301;
  }
  void acceleratorsReachTheirCommandNotTheEditor() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(quint32, scan_code);
    QFETCH(int, command);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // As the platform delivers a key: shortcut override first, then the press.
    QKeyEvent override_event(QEvent::ShortcutOverride, key, mods, scan_code, 0, 0);
    QApplication::sendEvent(editor(), &override_event);
    QKeyEvent press(QEvent::KeyPress, key, mods, scan_code, 0, 0);
    QApplication::sendEvent(editor(), &press);
    // Two events were sent, yet exactly one command is expected. A filter that called back on the
    // override as well as on the press would give {201, 201} for Ctrl+O.
    QCOMPARE(commands_, std::vector<int>{command});
    // The unchanged text and caret show that the key was swallowed: had it leaked through, Enter
    // would have split the line and Right would have moved the caret to 2.
    QCOMPARE(Marked(editor()->Text()), std::string("ab↵cd"));
    QCOMPARE(editor()->GetSelection().start, 1);
    QCOMPARE(editor()->GetSelection().end, 1);
  }

  // The other side of the test above: near relatives of the accelerators, such as Shift+Right or
  // Ctrl+Tab, must pass through the filter and edit as usual.
  void otherKeysReachTheEditor() {
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(editor()->GetSelection().start, 1);
    QCOMPARE(editor()->GetSelection().end, 2);
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(editor()->GetSelection().end, 4);  // over the line break, as one step
    // 6 is the end of the text, so Ctrl+Left goes back over the word "cd" to its start at 4.
    editor()->SetSelection(6, 6);
    QTest::keyClick(editor(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(editor()->GetSelection().start, 4);
    // Plain Enter and Tab are commands, so these chords are how a line break and a tab get typed.
    // With the caret at 4, before "cd", the break, the tab and the x go in there in turn, giving
    // "ab↵↵→xcd".
    QTest::keyClick(editor(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(editor(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(editor(), "x");
    QCOMPARE(Marked(editor()->Text()), std::string("ab↵↵→xcd"));
    QVERIFY(commands_.empty());
  }

  void menuHasTheItemsAndCommands() {
    const QList<QAction*> bar = window_->menuBar()->actions();
    QCOMPARE(bar.size(), 7);
    QCOMPARE(bar[0]->text(), QString("O&pen"));
    QVERIFY(bar[0]->menu() == nullptr);
    QCOMPARE(bar[1]->text(), QString("&Save"));
    QVERIFY(bar[1]->menu() == nullptr);
    QCOMPARE(bar[2]->text(), QString("&File"));
    QCOMPARE(bar[3]->text(), QString("&Edit"));
    QCOMPARE(bar[4]->text(), QString("&View"));
    QCOMPARE(bar[5]->text(), QString("&Outline"));
    QCOMPARE(bar[6]->text(), QString("&Help"));
    // Each item with the key it has; "" for a separator.
    const auto texts = [](QMenu* menu) {
      QStringList all;
      for (const QAction* a : menu->actions()) all << (a->isSeparator() ? QString() : a->text());
      return all;
    };
    // The shown key is part of an item's text, after a tab character, so one comparison covers the
    // wording, the underlined letter, the key and the order.
    QCOMPARE(texts(bar[2]->menu()),
             QStringList({QString::fromUtf8("Save &As…\tCtrl+Shift+S"), "&Recent Documents",
                          QString::fromUtf8("Make Searc&hable…"), "", "&Quit\tCtrl+Q"}));
    QCOMPARE(texts(bar[3]->menu()),
             QStringList({"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                          "Select &All\tCtrl+A", "", QString::fromUtf8("&Find…\tCtrl+F"),
                          QString::fromUtf8("R&eplace…\tCtrl+H"), QString::fromUtf8("&Go to Line…\tCtrl+G"), "",
                          "Insert Field &Mark\tF1", "&Next Problem\tF8"}));
    const QList<QAction*> view = bar[4]->menu()->actions();
    QCOMPARE(texts(bar[4]->menu()),
             QStringList({"&Topmost", "&Explorer Context Menu", "Every &Destination", "Page &Preview\tF3",
                          "&Line Numbers", "", "P&revious Page\tAlt+PgUp", "&Next Page\tAlt+PgDown",
                          "&Use This Page\tF4", QString::fromUtf8("&Check Against Pages…"),
                           QString::fromUtf8("Page Num&bers…")}));
    // The first five items are switches, and all are off because init() starts from a default
    // AppState. Index 5 is the separator, so the plain commands begin at 6.
    for (int i : {0, 1, 2, 3, 4}) QVERIFY(view[i]->isCheckable() && !view[i]->isChecked());
    for (int i : {6, 7, 8, 9}) QVERIFY(!view[i]->isCheckable());
    QCOMPARE(texts(bar[5]->menu()),
             QStringList({"Move Entry &Up\tAlt+Up", "Move Entry &Down\tAlt+Down", "Move Entry &Left\tAlt+Left",
                          "Move Entry &Right\tAlt+Right", "", "Put In Line From &Page\tCtrl+B", "Next Headin&g on Page\tCtrl+Shift+B", QString::fromUtf8("&Contents from Pages…"), "&Headings from Pages", "",
                          QString::fromUtf8("&Insert Outline From File…"), QString::fromUtf8("E&xport Outline…")}));
    const QList<QAction*> help = bar[6]->menu()->actions();
    QCOMPARE(texts(bar[6]->menu()), QStringList({"&Help\tCtrl+F1", "", "&About"}));
    // These compare pointers: action() must return the very object shown in the menu, or a check
    // mark set through it would not be seen. About is at 2 because the separator takes index 1.
    QCOMPARE(window_->action(kOpen), bar[0]);
    QCOMPARE(window_->action(kAbout), help[2]);
  }

  // An outcome too long for the status line at the default width is shown
  // whole under the text; the status line keeps its first clause, whole
  // words that fit. A short one stays on the status line alone.
  void longResultsAreShownWholeUnderTheText() {
    // The width is fixed because what fits on the status line depends on it.
    window_->resize(720, 500);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const std::string summary =
        "93 entries from the contents; the printed page numbers plus 14; 150 of 165 links confirmed by the headings "
        "on their pages; 2 misread page numbers put right by their headings; not on their pages as headings (F8 goes "
        "to each): Colours and fills (page 8), Paths and lines (page 12)";
    window_->ShowNotice(summary);
    QCOMPARE(window_->ResultsText(), QString::fromStdString(summary));
    const QString digest = window_->NoticeText();
    // The first clause ends at the first semicolon of the summary, and an ellipsis stands for
    // everything after it.
    QVERIFY2(digest.startsWith(QString::fromUtf8("93 entries from the contents\u2026")), qPrintable(digest));
    QVERIFY(window_->statusBar()->fontMetrics().horizontalAdvance(digest) <= window_->statusBar()->width());
    auto* panel = window_->findChild<QFrame*>(QStringLiteral("results"));
    QVERIFY(panel != nullptr && panel->isVisible());
    // Closing the panel must also empty ResultsText(), not merely hide the frame.
    panel->findChild<QToolButton*>(QStringLiteral("close"))->click();
    QCOMPARE(window_->ResultsText(), QString());
    window_->ShowNotice("Saved book.djvu: 5 bookmarks");
    QCOMPARE(window_->NoticeText(), QString("Saved book.djvu: 5 bookmarks"));
    QVERIFY(!panel->isVisible());
  }

  void checkMarksFollowTheFlags() {
    state_.topmost = true;
    // Changing the flag in state_ does not by itself touch the menu; this call carries it over.
    // The second check makes sure that a neighbouring switch was not set along with it.
    window_->UpdateCheckMarks();
    QVERIFY(window_->action(kTopmost)->isChecked());
    QVERIFY(!window_->action(kExplorerMenu)->isChecked());
  }

  void unknownCommandChangesNothing() {
    // Clears the flag first, so that a modified text at the end can only be the work of
    // Dispatch().
    editor()->SetModified(false);
    // Just outside both ranges of commands, and far outside them.
    for (int command : {0, 1, kOpen - 1, kContentsFromPages + 1, kSelectAll - 1, kLastEditingCommand + 1, 999, -1}) {
      window_->Dispatch(command);
    }
    QCOMPARE(Marked(editor()->Text()), std::string("ab↵cd"));
    QCOMPARE(editor()->GetSelection().start, 1);
    QVERIFY(!editor()->IsModified());
    QCOMPARE(quirandelle::testing::ShownTitle(*window_), QString("quirandelle"));
    QVERIFY(!window_->action(kTopmost)->isChecked());
  }

  void emptyTextShowsAHintUntilThereIsText() {
    EmptyTextHint* hint = window_->empty_text_hint();
    // isVisibleTo() asks whether the hint would show whenever the window does, so the answer does
    // not depend on the window being on screen.
    QVERIFY(!hint->isVisibleTo(window_.get()));  // "ab↵cd"
    editor()->SetText(u"");
    QVERIFY(hint->isVisibleTo(window_.get()));
    for (const char* part : {"Ctrl+O", "F1", "Contents from Pages", "Chapter 1\u25A012"}) {
      QVERIFY2(hint->text().contains(QString::fromUtf8(part)), part);
    }
    // Typing and SetText() change the text by different routes, and the hint must follow both, in
    // each direction.
    QTest::keyClicks(editor(), "x");
    QVERIFY(!hint->isVisibleTo(window_.get()));
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QVERIFY(hint->isVisibleTo(window_.get()));
    // The help is a click away.
    std::string opened;
    // Stands in for opening a file on the desktop: it keeps the path and reports success, so no
    // outside program starts.
    window_->desktop.open_file = [&](const std::string& path) {
      opened = path;
      return true;
    };
    emit hint->linkActivated(QStringLiteral("help"));
    QCOMPARE(opened, window_->HelpFilePath());
    editor()->SetText(u"A■1");
    QVERIFY(!hint->isVisibleTo(window_.get()));
  }

  void editorFillsTheWindowWithItsFont() {
    // Beside it the page pane, hidden until asked for.
    QCOMPARE(editor()->parentWidget()->parentWidget(), window_->centralWidget());
    QVERIFY(!window_->page_pane()->isVisibleTo(window_.get()));
    QCOMPARE(editor()->font().family(), QString("Times New Roman"));
    QCOMPARE(editor()->font().pointSize(), 12);
    QCOMPARE(editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Each level of nesting indents a title by about three letters, the
    // same at every depth.
    editor()->SetText(u"A\r\n\tB\r\n\t\tC");
    // Gives the caret's left edge, in pixels, at a line and column counted from 0. Only
    // differences within one line are used, so the margin cancels out.
    const auto x_of = [&](int line, int column) {
      QTextCursor c(editor()->document()->findBlockByNumber(line));
      c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
      return editor()->cursorRect(c).left();
    };
    const int level = x_of(1, 1) - x_of(1, 0), two = x_of(2, 2) - x_of(2, 0);
    // Measures ten letters and divides, so that rounding to whole pixels weighs less than it would
    // on a single letter.
    const int letter = QFontMetrics(editor()->font()).horizontalAdvance(QStringLiteral("nnnnnnnnnn")) / 10;
    // With a letter of 8 pixels, one level may be anything from 16 to 32.
    QVERIFY2(level >= 2 * letter && level <= 4 * letter, qPrintable(QString("%1 %2").arg(level).arg(letter)));
    // With a level of 24 pixels, two levels must come to 47, 48 or 49.
    QVERIFY2(std::abs(two - 2 * level) <= 1, qPrintable(QString("%1 %2").arg(two).arg(level)));  // whole pixels
    QVERIFY(editor()->hasFocus());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
