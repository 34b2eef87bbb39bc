// Quitting after OCR was stopped: the window closes and goes while
// Tesseract still reads the page it was given, and the reading ends alone
// afterwards, with nothing it needs gone (offscreen, a scan the test makes).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProgressDialog>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>

#include "app/commands.h"
#include "app/main_window.h"
#include "bridge/process.h"
#include "ocr/page_ocr.h"
#include "support/djvu_fixture.h"
#include "support/fake_questions.h"

using namespace quirandelle;
using quirandelle::testing::TempDir;

namespace {

// A scan of one page at 150 dpi strewn with specks: Tesseract spends
// seconds finding lines in it, and does not listen for a stop meanwhile.
void MakeSpeckledScan(const std::string& path) {
  QImage page(1275, 1650, QImage::Format_Mono);
  page.fill(1);
  {
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    std::mt19937 random(1);
    for (int i = 0; i < 12000; ++i) {
      const int size = 2 + static_cast<int>(random() % 4);
      painter.drawRect(static_cast<int>(random() % 1275), static_cast<int>(random() % 1650), size, size);
    }
  }
  const std::string pbm = path + ".pbm";
  QVERIFY(page.save(QString::fromStdString(pbm), "PBM"));
  const ProcessResult made = RunProcess({"cjb2", "-dpi", "150", pbm, path});
  QVERIFY2(made.Succeeded(), made.error_output.c_str());
}

// Runs `act` on the work notice once it says that OCR reads the pages.
void OnceOcrReads(QTimer& watch, QObject* context, const std::function<void(QProgressDialog*)>& act) {
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, context, [act, done = false]() mutable {
    auto* notice = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (done || notice == nullptr || !notice->labelText().contains("Reading the pages by OCR")) return;
    done = true;
    act(notice);
  });
  watch.start();
}

}  // namespace

class QuitAfterOcrTest : public QObject {
  Q_OBJECT

 private slots:
  // Headings from Pages reads the scan by OCR; the user cancels it as soon
  // as the notice says so, then quits. The command returns, and the window
  // closes and is destroyed, before the reading ends: nobody waits for
  // Tesseract. The reading, given up on, ends in its own time.
  void quittingDoesNotWaitForTheReadingInFlight() {
    setenv("LC_ALL", "C.UTF-8", 1);  // the default languages: English
    TempDir dir;
    const std::string doc = dir / "specks.djvu";
    MakeSpeckledScan(doc);
    QCOMPARE(OcrReadingsLeftRunning(), size_t{0});
    AppState state;
    state.program_directory = dir.path();
    state.view_settings_path = dir / "view.ini";
    FakeQuestions questions;
    auto window = std::make_unique<MainWindow>(state, &questions);
    window->still_working_after_seconds = 0;
    window->show();
    bool cancelled = false;
    QTimer watch;
    OnceOcrReads(watch, window.get(), [&](QProgressDialog* notice) {
      cancelled = true;
      notice->cancel();
    });
    window->OpenDocument(doc);
    window->Dispatch(kHeadingsFromPages);
    watch.stop();
    QVERIFY(cancelled);
    // The command is over, the reading is not.
    QCOMPARE(OcrReadingsLeftRunning(), size_t{1});
    QVERIFY(window->close());
    window.reset();
    QCOMPARE(OcrReadingsLeftRunning(), size_t{1});
    // Left alone, it ends without the window, its document or its command.
    for (int i = 0; i < 450 && OcrReadingsLeftRunning() > 0; ++i) QTest::qWait(100);
    QCOMPARE(OcrReadingsLeftRunning(), size_t{0});
  }

  // The window closed from its frame while the notice is up (the notice
  // keeps the rest of the window from input): the work stops as Cancel
  // stops it, and the window closes once it has, with nothing pressed.
  void closingTheWindowWhileItReadsStopsTheWorkAndCloses() {
    setenv("LC_ALL", "C.UTF-8", 1);
    TempDir dir;
    const std::string doc = dir / "specks.djvu";
    MakeSpeckledScan(doc);
    AppState state;
    state.program_directory = dir.path();
    state.view_settings_path = dir / "view.ini";
    FakeQuestions questions;
    MainWindow window(state, &questions);
    window.still_working_after_seconds = 0;
    window.show();
    bool closed_while_busy = false;
    bool refused_at_once = false;
    QTimer watch;
    OnceOcrReads(watch, &window, [&](QProgressDialog*) {
      closed_while_busy = true;
      // As the window manager asks when the frame's close button is pressed.
      refused_at_once = !window.close();
    });
    window.OpenDocument(doc);
    window.Dispatch(kHeadingsFromPages);
    watch.stop();
    QVERIFY(closed_while_busy);
    QVERIFY(refused_at_once);
    QVERIFY(window.isVisible());  // the close comes once the command is over
    QTRY_VERIFY(!window.isVisible());
    for (int i = 0; i < 450 && OcrReadingsLeftRunning() > 0; ++i) QTest::qWait(100);
  }
};

QTEST_MAIN(QuitAfterOcrTest)
#include "quit_after_ocr_test.moc"
