// The window's manners under a real window manager (openbox on Xvfb), where
// what is painted and what fits depend on it: the notice of long work, and
// the window small and large.
#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QSplitter>
#include <QStatusBar>
#include <QtTest>

#include "app/commands.h"
#include "app/main_window.h"
#include "platform/editor.h"
#include "support/djvu_fixture.h"
#include "support/fake_questions.h"

using namespace quirandelle;
using quirandelle::testing::TempDir;

namespace {

// The texts of the work notice each time it was painted.
class NoticePaints : public QObject {
 public:
  QStringList labels;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (auto* notice = qobject_cast<QProgressDialog*>(watched)) labels << notice->labelText();
    }
    return false;
  }
};

}  // namespace

class WindowMannersTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  AppState state_;
  FakeQuestions questions_;
  std::unique_ptr<MainWindow> window_;

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    state_ = AppState{};
    state_.program_directory = dir_->path();
    state_.view_settings_path = *dir_ / "view.ini";
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    window_->resize(900, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    window_.reset();
    dir_.reset();
  }

  // Work that reads every page shows its notice as it begins, painted with
  // what it does, though this small book takes it far less than a second.
  void longWorkShowsItsNoticePaintedAtOnce() {
    const std::string book = *dir_ / "book.djvu";
    testing::MakeDjvuDocument(book, 3);
    testing::SetPageText(book, 1, testing::PageTextWithLines({{70, "1 Lines"}}));
    testing::SetPageText(book, 2, testing::PageTextWithLines({{70, "2 Shapes"}}));
    testing::SetOutline(book, "(bookmarks (\"Cover\" \"#1\"))");
    window_->OpenDocument(book);
    window_->still_working_after_seconds = 1000;  // only the at-once notice
    NoticePaints paints;
    qApp->installEventFilter(&paints);
    window_->Dispatch(kHeadingsFromPages);
    qApp->removeEventFilter(&paints);
    QVERIFY(window_->editor()->toPlainText().contains("2 Shapes"));
    QVERIFY(!paints.labels.isEmpty());
    QVERIFY2(paints.labels.first().contains("book.djvu"), qPrintable(paints.labels.first()));
    QVERIFY(QApplication::activeModalWidget() == nullptr);  // gone with the work
    // An editing command shows none.
    paints.labels.clear();
    qApp->installEventFilter(&paints);
    window_->Dispatch(kFind);
    qApp->removeEventFilter(&paints);
    QVERIFY(paints.labels.isEmpty());
  }

  // However small the window, the text keeps at least half its width and
  // the page pane gives way, also where its handle is dragged.
  void theTextKeepsHalfTheWidth() {
    state_.view.page_preview = true;
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    window_->resize(1900, 1000);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    auto* splitter = window_->findChild<QSplitter*>();
    QVERIFY(splitter != nullptr && splitter->count() == 2 && splitter->widget(1)->isVisible());
    for (const QSize size : {QSize(720, 540), QSize(420, 300), QSize(1900, 1000)}) {
      window_->resize(size);
      QTRY_COMPARE(window_->size(), size);
      QTest::qWait(50);
      const QList<int> sizes = splitter->sizes();
      QVERIFY2(sizes[0] >= sizes[1] && sizes[1] > 0,
               qPrintable(QString("%1x%2: text %3, pane %4").arg(size.width()).arg(size.height()).arg(sizes[0]).arg(sizes[1])));
    }
    // The handle dragged far to the left.
    splitter->handle(1)->setFocus();
    QTest::mousePress(splitter->handle(1), Qt::LeftButton, {}, QPoint(2, 100));
    QTest::mouseMove(splitter->handle(1), QPoint(-1500, 100));
    QTest::mouseRelease(splitter->handle(1), Qt::LeftButton, {}, QPoint(-1500, 100));
    QTest::qWait(50);
    QVERIFY2(splitter->sizes()[0] >= splitter->sizes()[1],
             qPrintable(QString("text %1, pane %2").arg(splitter->sizes()[0]).arg(splitter->sizes()[1])));
  }

  // A status wider than the bar: its start there, the whole in the results
  // panel, which closes again on a line whose status fits.
  void aStatusWiderThanTheBarGoesToTheResults() {
    const std::string book = *dir_ / "book.djvu";
    testing::MakeDjvuDocument(book, 6);
    testing::SetPageTitles(book, {"", "i", "", "1", "2", ""});
    testing::SetOutline(book, "(bookmarks (\"One\" \"#p2.djvu\") (\"Cover\" \"#p1.djvu\"))");
    window_->OpenDocument(book);
    window_->resize(480, 400);
    QTRY_COMPARE(window_->width(), 480);
    auto* results = window_->findChild<QFrame*>("results");
    auto* status = window_->statusBar()->findChild<QLabel*>();
    QVERIFY(results != nullptr && status != nullptr);
    const auto go_to = [&](int line) {
      const Selection span = window_->editor()->LineSpan(line);
      window_->editor()->SetSelection(span.start, span.start);
    };
    go_to(1);
    go_to(0);
    const QString whole = window_->StatusText();
    QVERIFY2(whole.contains("viewers differ"), qPrintable(whole));
    QVERIFY(status->fontMetrics().horizontalAdvance(whole) > window_->width());
    QVERIFY(results->isVisible());
    QCOMPARE(window_->ResultsText(), whole);
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= window_->statusBar()->width());
    QVERIFY(whole.startsWith(status->text().chopped(1)));
    window_->resize(1900, 1000);
    QTRY_COMPARE(window_->width(), 1900);
    go_to(1);
    go_to(0);
    QCOMPARE(status->text(), whole);
    QVERIFY(!results->isVisible());
  }

  // Go to Line in a small window: the line has lines of the text on either
  // side, not the window's edge.
  void goToLineShowsTheLineWithContext() {
    window_->resize(720, 540);
    QTRY_COMPARE(window_->width(), 720);
    std::u16string text;
    for (int i = 1; i <= 400; ++i) text += u"Line■" + std::u16string(1, u'0' + i % 10) + u"\r\n";
    text += u"End";
    window_->editor()->SetText(text);
    for (const int target : {200, 12, 390}) {
      questions_.ask_line_number = [target](QWidget*, int, int) { return target; };
      window_->Dispatch(kGoToLine);
      Editor* editor = window_->editor();
      QCOMPARE(editor->textCursor().blockNumber(), target - 1);
      const QRect caret = editor->cursorRect();
      const int line = caret.height();
      QVERIFY2(caret.top() >= 3 * line && caret.bottom() <= editor->viewport()->height() - 3 * line,
               qPrintable(QString("line %1 at %2 of %3").arg(target).arg(caret.top()).arg(editor->viewport()->height())));
    }
  }
};

QTEST_MAIN(WindowMannersTest)
#include "window_manners_test.moc"
