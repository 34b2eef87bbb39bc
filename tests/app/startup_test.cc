// Start-up on a real X server (the tests run it under Xvfb).
#include <unistd.h>

#include <QAction>
#include <QMenuBar>
#include <QWindow>
#include <QtTest>
#include <filesystem>

#include "app/application.h"
#include "app/commands.h"
#include "platform/editor.h"
#include "support/fake_questions.h"
#include "support/window_title.h"
#include "platform/keyboard_layout.h"
#include "support/djvu_fixture.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::ReadFileBytes;
using quirandelle::testing::TempDir;
using quirandelle::testing::WriteFileBytes;

namespace {

std::string SettingsBytes(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t layout, int topmost) {
  std::string s;
  for (uint32_t v : {uint32_t(l), uint32_t(t), uint32_t(r), uint32_t(b), layout}) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  }
  s.push_back(static_cast<char>(topmost));
  s.push_back(0);
  return s;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

  // No document of these names exists: the failed open is reported here.
  std::vector<QString> messages_;
  FakeQuestions dialogs_ = [this] {
    FakeQuestions q;
    q.show_message = [this](QWidget*, const QString&, const QString& text) { messages_.push_back(text); };
    // The tests type into the editor; closing lets that go.
    q.ask_save_changes = [](QWidget*, const QString&) { return MainWindow::SaveAnswer::kDiscard; };
    return q;
  }();

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }

  void opensARealWindowFromTheStoredRectangle() {
    TempDir dir;
    const std::string program_dir = dir / "my programs";
    std::filesystem::create_directory(program_dir);
    WriteFileBytes(program_dir + "/settings", SettingsBytes(100, 50, 900, 650, 0, 0));
    auto session = StartUp({program_dir + "/quirandelle", "My Book.djvu", "ignored"}, &dialogs_);
    MainWindow& window = *session->window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(std::filesystem::current_path().string(), program_dir);
    // There is no such document: it is not the one Save would write to.
    QCOMPARE(quirandelle::testing::ShownTitle(window), QString("quirandelle"));
    QVERIFY(window.controller().document_path().empty());
    QVERIFY(window.windowHandle() != nullptr && window.windowHandle()->winId() != 0);
    QCOMPARE(window.menuBar()->actions().size(), 7);
    QVERIFY(window.menuBar()->isVisible());
    QVERIFY(window.editor()->isVisible());
    // The failed open is reported and leaves the empty editor as it was.
    QVERIFY(window.editor()->Text().empty());
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].contains("My Book.djvu"));
    QVERIFY(messages_[0].contains("No such file"));
    messages_.clear();
    QTRY_COMPARE(window.frameGeometry(), QRect(100, 50, 800, 600));

    // Through the whole delivery path of the window system: Tab is a
    // command, which adds a field mark here, not a TAB.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.editor()->SetText(u"ab");
    window.editor()->SetSelection(2, 2);
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    QTest::keyClick(window.windowHandle(), Qt::Key_X);
    QCOMPARE(window.editor()->Text(), std::u16string(u"ab\u25A0x"));

    // Closing stores what changed: the rectangle moved, nothing else.
    window.move(120, 70);
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(120, 70));
    window.close();
    const Settings after = ReadSettings(program_dir + "/settings");
    QCOMPARE(after.window_rect, (WindowRect{120, 70, 920, 670}));
    QCOMPARE(ReadFileBytes(program_dir + "/settings").size(), size_t{22});
  }

  void withoutDocumentOrSettings() {
    TempDir dir;
    auto session = StartUp({dir / "quirandelle"}, &dialogs_);
    MainWindow& window = *session->window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(quirandelle::testing::ShownTitle(window), QString("quirandelle"));
    QVERIFY(window.controller().document_path().empty());
    QVERIFY(window.editor()->Text().empty());
    QVERIFY(window.editor()->IsModified());
    QVERIFY(!window.action(kTopmost)->isChecked());
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(window.width() > 200 && window.height() > 150);  // usable on a first run
    QCOMPARE(ReadFileBytes(dir / "settings"), std::string());
    window.close();
    // First run: the rectangle and the layout, 20 bytes.
    QCOMPARE(ReadFileBytes(dir / "settings").size(), size_t{20});
  }

  void keyboardLayoutIsTheXkbGroupPlusOne() {
    QCOMPARE(QProcess::execute("setxkbmap", {"-layout", "us,ru"}), 0);
    ActivateKeyboardLayout(2);
    QTRY_COMPARE(CurrentKeyboardLayout(), 2u);
    ActivateKeyboardLayout(0);  // none stored: nothing is activated
    QCOMPARE(CurrentKeyboardLayout(), 2u);

    // Start-up activates the stored layout; closing stores the one in use.
    TempDir dir;
    WriteFileBytes(dir / "settings", SettingsBytes(10, 10, 500, 400, 1, 0));
    auto session = StartUp({dir / "quirandelle"}, &dialogs_);
    QTRY_COMPARE(CurrentKeyboardLayout(), 1u);
    ActivateKeyboardLayout(2);
    QTRY_COMPARE(CurrentKeyboardLayout(), 2u);
    session->window->close();
    QCOMPARE(ReadSettings(dir / "settings").keyboard_layout, 2u);
    QProcess::execute("setxkbmap", {"-layout", "us"});
  }

  void storedTopmostMakesATopmostWindow() {
    TempDir dir;
    // The X server's first layout group is stored as 1.
    WriteFileBytes(dir / "settings", SettingsBytes(10, 10, 500, 400, 1, 1));
    auto session = StartUp({dir / "quirandelle"}, &dialogs_);
    QVERIFY(QTest::qWaitForWindowExposed(session->window.get()));
    QVERIFY(session->window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(session->window->action(kTopmost)->isChecked());
    QTRY_COMPARE(session->window->frameGeometry(), QRect(10, 10, 490, 390));
    // Topmost off and on again, in place: the same X window, not moved.
    const WId id = session->window->winId();
    session->window->Dispatch(kTopmost);
    QVERIFY(!(session->window->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    session->window->Dispatch(kTopmost);
    QVERIFY(session->window->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(session->window->winId(), id);
    QVERIFY(session->window->isVisible());
    QCOMPARE(session->window->frameGeometry(), QRect(10, 10, 490, 390));
    const auto before = std::filesystem::last_write_time(dir / "settings");
    session->window->close();
    QCOMPARE(std::filesystem::last_write_time(dir / "settings"), before);  // nothing changed
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
