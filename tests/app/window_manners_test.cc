// The window's manners under a real window manager (openbox on Xvfb), where
// what is painted and what fits depend on it: the notice of long work.
#include <QApplication>
#include <QProgressDialog>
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
};

QTEST_MAIN(WindowMannersTest)
#include "window_manners_test.moc"
