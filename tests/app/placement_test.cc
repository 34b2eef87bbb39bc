// Under a real reparenting window manager (openbox): the frame stored at
// close is the frame restored at the next start, run after run.
#include <QtTest>
#include <filesystem>

#include "app/application.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "support/djvu_fixture.h"

using namespace quirandelle;
using quirandelle::testing::ReadFileBytes;
using quirandelle::testing::TempDir;

class PlacementTest : public QObject {
  Q_OBJECT

  bool framed_ = false;  // the manager gave the window decorations

  // One start and close, untouched; returns the frame the window had.
  QRect StartAndClose(const std::string& program_dir) {
    auto session = StartUp({program_dir + "/quirandelle"});
    MainWindow& window = *session->window;
    if (!QTest::qWaitForWindowExposed(&window)) return {};
    for (int i = 0; i < 250 && !window.FramePlaced(); ++i) QTest::qWait(20);
    if (!window.FramePlaced()) return {};
    // Anything the manager still does to the frame: wait until it has held
    // still for 100 ms, for two seconds at most.
    QRect frame = window.frameGeometry();
    for (int still = 0, i = 0; still < 5 && i < 100; ++i) {
      QTest::qWait(20);
      still = window.frameGeometry() == frame ? still + 1 : 0;
      frame = window.frameGeometry();
    }
    framed_ = frame != window.geometry();
    window.close();
    return frame;
  }

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }

  void fiveStartsLeaveTheFrameAndTheFileAsTheyWere() {
    TempDir dir;
    const std::string program_dir = dir / "program";
    std::filesystem::create_directory(program_dir);
    // First run: the manager places a window of a useful size, title bar on
    // the screen.
    const QRect first = StartAndClose(program_dir);
    QVERIFY2(framed_, "no window manager framed the window");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(first.width() >= 600 && first.height() >= 400, qPrintable(QString("%1x%2").arg(first.width()).arg(first.height())));
    QVERIFY(screen.contains(first.topLeft()));
    const std::string stored = ReadFileBytes(program_dir + "/settings");
    QCOMPARE(stored.size(), size_t{20});
    const Settings s = ReadSettings(program_dir + "/settings");
    QCOMPARE(s.window_rect, (WindowRect{first.left(), first.top(), first.left() + first.width(),
                                        first.top() + first.height()}));
    for (int run = 2; run <= 6; ++run) {
      const QRect frame = StartAndClose(program_dir);
      QCOMPARE(frame, first);
      QCOMPARE(ReadFileBytes(program_dir + "/settings"), stored);
    }
  }

  void titleBarAboveTheScreenComesBackOn() {
    TempDir dir;
    const std::string program_dir = dir / "program";
    std::filesystem::create_directory(program_dir);
    Settings s;
    s.window_rect = {200, -300, 1000, 300};
    WriteSettings(program_dir + "/settings", Settings{}, s);
    const QRect frame = StartAndClose(program_dir);
    QCOMPARE(frame, QRect(200, 0, 800, 600));
  }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
