/*
 * Exercises the editor widget through its public calls, simulated keys, the clipboard and drop
 * events, and compares its CR LF text with what the underlying document holds. A line break is one
 * position in the Qt document but two in the editor's text, so most cases turn on converting
 * between the two counts. Two randomized tests change the text thousands of times and rebuild it
 * from the document's blocks as the reference. The others pin down selections, undo steps, the
 * modified flag, the length limit, foreign line separators and file drops.
 */
#include "platform/editor.h"

#include <QClipboard>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QtTest>

#include "support/notation.h"

using quirandelle::Editor;
using quirandelle::testing::Marked;
using quirandelle::testing::Notation;

// Qt Test runs each private slot as a test, except a slot ending in _data, which supplies the rows
// for its namesake. Every test builds its own Editor, so none depends on widget state left by
// another; the clipboard is shared, so tests that paste set it first.
class EditorTest : public QObject {
  Q_OBJECT

 private slots:
  void textUsesCrLfBreaks() {
    Editor e;
    e.SetText(Notation("A■1↵→B■2↵↵C"));
    QCOMPARE(Marked(e.Text()), std::string("A■1↵→B■2↵↵C"));
    // 3 units for A■1, 4 for the tabbed second line, 1 for C, and three breaks of two units each:
    // 8 + 6 = 14. The document sees the same text as four blocks, one of them empty.
    QCOMPARE(e.TextLength(), 14);
    QCOMPARE(e.document()->blockCount(), 4);
    // A no-break space stays what it is.
    e.SetText(u"a\u00A0b");
    QCOMPARE(e.Text(), std::u16string(u"a\u00A0b"));
  }

  // The CR LF text is kept up to date change by change; after any mix of
  // typing, pasting, deleting, replacing, undoing and redoing it must equal
  // the text built afresh from the widget's lines.
  void textFollowsEveryKindOfChange() {
    Editor e;
    e.SetText(Notation("A■1↵→B■2↵↵C"));
    auto fresh = [&] {
      std::u16string text;
      for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next()) {
        if (b != e.document()->begin()) text += u"\r\n";
        text += b.text().toStdU16String();
      }
      return text;
    };
    // The fixed seed repeats the same sequence on every run, so the step number in a failure
    // message can be reached again.
    QRandomGenerator random(7);
    const char16_t* pieces[] = {u"x", u"\r\n", u"\t\u25A0", u"ab\r\n\r\ncd", u"\U0001F600", u""};
    for (int step = 0; step < 3000; ++step) {
      (void)e.Text();  // the copy is in use between changes
      const int32_t length = e.TextLength();
      // The + 1 lets a position fall at the very end and keeps the bound above zero for an empty
      // text. The two positions come in either order and may land inside a CR LF or a surrogate
      // pair.
      const auto a = static_cast<int32_t>(random.bounded(length + 1));
      const auto z = static_cast<int32_t>(random.bounded(length + 1));
      switch (random.bounded(10)) {
        case 0: e.SetSelection(a, z); QTest::keyClicks(&e, "q"); break;
        case 1: e.SetSelection(a, z); QTest::keyClick(&e, Qt::Key_Return); break;
        case 2: e.SetSelection(a, z); QTest::keyClick(&e, Qt::Key_Backspace); break;
        case 3: e.SetSelection(a, z); QTest::keyClick(&e, Qt::Key_Delete); break;
        // The bound must equal the number of pieces. The empty piece makes this a plain deletion
        // of the selection.
        case 4: e.SetSelection(a, z); e.ReplaceSelection(pieces[random.bounded(6)]); break;
        case 5: e.undo(); break;
        case 6: e.redo(); break;
        case 7:
          if (random.bounded(50) == 0) e.SetText(Notation("R■1↵→S"));
          break;
        case 8:
        case 9: {  // shift whole lines, as the arrow keys do
          const int blocks = e.document()->blockCount();
          const int first = static_cast<int>(random.bounded(blocks));
          // The range left is at least one block, so last runs from first to the final block and
          // never beyond it.
          const int last = first + static_cast<int>(random.bounded(blocks - first));
          const QTextBlock to = e.document()->findBlockByNumber(last);
          // A block's length counts its separator, so one is taken off to end the selection after
          // the last character of the line, not at the start of the next.
          e.SetSelection(e.FromDocumentPosition(e.document()->findBlockByNumber(first).position()),
                         e.FromDocumentPosition(to.position() + to.length() - 1));
          const quirandelle::Selection r = e.GetSelection();
          const quirandelle::Selection sel{r.start, r.end};
          e.Apply(random.bounded(2) ? quirandelle::StepRightOrIndent(e.Text(), sel)
                                    : quirandelle::StepLeftOrOutdent(e.Text(), sel));
          break;
        }
      }
      if (e.Text() != fresh()) {
        QFAIL(qPrintable(QString("step %1: %2 instead of %3")
                             .arg(step)
                             .arg(QString::fromStdString(Marked(e.Text())))
                             .arg(QString::fromStdString(Marked(fresh())))));
      }
    }
  }

  // Between two askings the copy may fall behind by many changes: runs of
  // typing on at the caret, taking back what was typed, and edits elsewhere.
  void textFollowsChangesMadeWhileNobodyAsks() {
    Editor e;
    e.SetText(Notation("A■1↵→B■2↵↵C"));
    (void)e.Text();
    QRandomGenerator random(11);
    // The first 1500 steps compare about once in 12 changes, the rest about once in 150, so the
    // copy has to catch up from both short and long gaps.
    for (int step = 0; step < 3000; ++step) {
      const int32_t length = e.TextLength();
      const auto a = static_cast<int32_t>(random.bounded(length + 1));
      switch (random.bounded(8)) {
        case 0: e.SetSelection(a, a); break;  // the caret elsewhere
        case 1:
        case 2: QTest::keyClicks(&e, "qz"); break;
        case 3: QTest::keyClick(&e, Qt::Key_Backspace); break;
        case 4: QTest::keyClick(&e, Qt::Key_Return); break;
        case 5: QTest::keyClick(&e, Qt::Key_Delete); break;
        case 6: e.ReplaceSelection(random.bounded(2) ? u"\t\u25A0" : u"ab\r\ncd"); break;
        case 7: random.bounded(2) ? e.undo() : e.redo(); break;
      }
      // Asked now and then, and once after more changes than are kept.
      if (random.bounded(step < 1500 ? 12 : 150) != 0) continue;
      std::u16string fresh;
      for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next()) {
        if (b != e.document()->begin()) fresh += u"\r\n";
        fresh += b.text().toStdU16String();
      }
      if (e.Text() != fresh) {
        QFAIL(qPrintable(QString("step %1: %2 instead of %3")
                             .arg(step)
                             .arg(QString::fromStdString(Marked(e.Text())))
                             .arg(QString::fromStdString(Marked(fresh)))));
      }
    }
  }

  void positionsCountLineBreaksTwice_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("got_start");
    QTest::addColumn<int>("got_end");
    QTest::addColumn<QString>("selected");
    // Text: "ab" CR LF "c" CR LF CR LF "d😀e": positions 0..14.
    QTest::newRow("inside first line") << 1 << 2 << 1 << 2 << "b";
    // QTextCursor::selectedText gives a block break as the single unit U+2029, although the break
    // takes positions 2 and 3 here.
    QTest::newRow("across a break") << 1 << 5 << 1 << 5 << "b\u2029c";
    QTest::newRow("start of a later line") << 4 << 5 << 4 << 5 << "c";
    QTest::newRow("empty line") << 7 << 7 << 7 << 7 << "";
    QTest::newRow("surrogate pair counts two") << 9 << 12 << 9 << 12 << "d😀";
    QTest::newRow("between CR and LF means end of line") << 3 << 3 << 2 << 2 << "";
    QTest::newRow("backwards") << 5 << 1 << 1 << 5 << "b\u2029c";
    // The last line starts at 9; d takes one unit, the emoji two and e one, so the end is 13.
    QTest::newRow("end -1 is the end") << 9 << -1 << 9 << 13 << "d😀e";
    QTest::newRow("past the end clamps") << 100 << 200 << 13 << 13 << "";
    QTest::newRow("0, -1 selects all") << 0 << -1 << 0 << 13 << "ab\u2029c\u2029\u2029d😀e";
  }
  void positionsCountLineBreaksTwice() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, got_start);
    QFETCH(int, got_end);
    QFETCH(QString, selected);
    Editor e;
    e.SetText(u"ab\r\nc\r\n\r\nd\U0001F600e");
    QCOMPARE(e.TextLength(), 13);
    e.SetSelection(start, end);
    QCOMPARE(e.GetSelection().start, got_start);
    QCOMPARE(e.GetSelection().end, got_end);
    QCOMPARE(e.textCursor().selectedText(), selected);
  }

  // A start of -1 collapses the selection to its end, 6, and the 0 passed as the end does not move
  // the caret there.
  void minusOneStartRemovesTheSelection() {
    Editor e;
    e.SetText(u"abc\r\ndef");
    e.SetSelection(1, 6);
    e.SetSelection(-1, 0);
    QCOMPARE(e.GetSelection().start, 6);
    QCOMPARE(e.GetSelection().end, 6);
  }

  // The second line starts at 5, after three letters and a two-unit break, and its leading tab
  // counts as part of the line. The last line is checked with the caret at the very end of the
  // text.
  void caretLineStart() {
    Editor e;
    e.SetText(u"abc\r\n\tdef\r\nx");
    e.SetSelection(8, 8);
    QCOMPARE(e.CaretLineStart(), 5);
    e.SetSelection(12, 12);
    QCOMPARE(e.CaretLineStart(), 11);
  }

  // The two insertions follow each other directly, so this would fail if the undo stack merged
  // them: the first undo must remove only ■x.
  void eachReplacementIsOneUndoStep() {
    Editor e;
    e.SetText(u"A\r\nB");
    e.SetSelection(1, 1);
    e.ReplaceSelection(u"\r\n\t\t");
    e.SetSelection(0, 0);
    e.ReplaceSelection(u"\u25A0x");
    QCOMPARE(Marked(e.Text()), std::string("■xA↵→→↵B"));
    QCOMPARE(e.GetSelection().start, 2);
    e.undo();
    QCOMPARE(Marked(e.Text()), std::string("A↵→→↵B"));
    e.undo();
    QCOMPARE(Marked(e.Text()), std::string("A↵B"));
  }

  void modifiedFlag() {
    Editor e;
    QVERIFY(e.IsModified());  // a new editor counts as modified
    e.SetText(u"x");
    e.SetModified(false);
    QVERIFY(!e.IsModified());
    QTest::keyClicks(&e, "y");
    QVERIFY(e.IsModified());
  }

  void pasteIsCutToTheTextLimit() {
    Editor e;
    const int32_t limit = 500000;  // a limit set low enough to reach in a test
    e.SetTextLimit(limit);
    int told = 0;
    e.on_limit_reached = [&] { ++told; };
    // Set text is not cut by the limit.
    e.SetText(std::u16string(limit + 10, u'a'));
    QCOMPARE(e.TextLength(), limit + 10);
    e.SetText(std::u16string(limit - 5, u'a'));
    e.SetSelection(0, 0);
    // Allocated on the heap because the clipboard takes ownership of it.
    auto* data = new QMimeData;
    data->setText("12\n3456");  // the break takes two of the five free units
    QApplication::clipboard()->setMimeData(data);
    e.paste();
    QCOMPARE(e.TextLength(), limit);
    // 1, 2, the two-unit break and 3 fill the five free units; 456 is dropped, and the old text
    // follows at once.
    QCOMPARE(Marked(e.Text().substr(0, 6)), std::string("12↵3a"));
    QCOMPARE(told, 1);  // what did not fit is said
    QTest::keyClicks(&e, "z");  // full: typing changes nothing
    QCOMPARE(e.TextLength(), limit);
    QCOMPARE(told, 2);
    // A selection's length is given back first.
    e.SetSelection(0, 2);
    // Typing x replaces both selected units, which frees one unit for y, so the length ends at the
    // limit again.
    QTest::keyClicks(&e, "xy");
    QCOMPARE(e.TextLength(), limit);
    QCOMPARE(Marked(e.Text().substr(0, 4)), std::string("xy↵"));
  }

  void noForeignLineSeparatorGetsIn() {
    Editor e;
    e.SetText(u"ab");
    e.SetSelection(1, 1);
    // QTextEdit normally answers Shift+Enter with U+2028, a separator inside a block; here it must
    // give an ordinary break.
    QTest::keyClick(&e, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(Marked(e.Text()), std::string("a↵b"));
    auto* data = new QMimeData;
    data->setText(QString::fromUtf16(u"1\u20282\u20293\r4\r\n5"));
    QApplication::clipboard()->setMimeData(data);
    e.paste();
    QCOMPARE(Marked(e.Text()), std::string("a↵1↵2↵3↵4↵5b"));
    e.SetText(u"x\u2028y");
    QCOMPARE(Marked(e.Text()), std::string("x↵y"));
  }

  void fileDropsGoToTheWindow() {
    Editor e;
    std::string dropped;
    // Each call overwrites the path, so a callback made for every file would leave c.djvu here
    // instead of the first local file. The web address ahead of it has to be passed over.
    e.on_file_dropped = [&](const std::string& path) { dropped = path; };
    QMimeData data;
    data.setUrls({QUrl("https://example.invalid/x"), QUrl::fromLocalFile("/tmp/a b.djvu"),
                  QUrl::fromLocalFile("/tmp/c.djvu")});
    e.show();
    // Drag events go to the viewport, which is where a scroll area receives them. The mime data
    // can live on the stack because the events only point to it.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.viewport(), &drop);
    QCOMPARE(dropped, std::string("/tmp/a b.djvu"));
    // The drop must not also insert the path or address as text.
    QCOMPARE(e.Text(), std::u16string());
  }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
