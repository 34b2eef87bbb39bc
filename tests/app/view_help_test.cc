// The View and Help commands on the real window (offscreen), with the
// desktop entry written into a temporary XDG_DATA_HOME.
#include <unistd.h>

#include <QProcess>
#include <QAction>
#include <QWindow>
#include <QDialog>
#include <QTextBrowser>
#include <QtTest>
#include <filesystem>

#include "app/commands.h"
#include "app/desktop_entry.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"

using namespace quirandelle;
using quirandelle::testing::ReadFileBytes;
using quirandelle::testing::TempDir;
using quirandelle::testing::WriteFileBytes;

namespace fs = std::filesystem;

// Drives the View and Help commands through Dispatch on a live MainWindow and compares three
// things: the flags in the shared AppState, the check marks in the menu, and what lands on disk or
// on the screen. A new temporary directory and window are made before every test and dropped after
// it. The window's ways out to the desktop are replaceable functions and its questions go to a
// fake, so opened paths and messages end up in lists the tests read. Several tests change the
// state or those functions after the window exists, which works because the window looks at them
// when a command runs.
class ViewHelpTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  // The window works on this very object, not on a copy: tests read a command's result here and
  // also set fields here between commands. It has to outlive the window.
  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  std::unique_ptr<MainWindow> window_;
  std::vector<std::pair<QString, QString>> messages_;
  std::vector<std::string> opened_;

  // Lies under the XDG_DATA_HOME that init() sets. Neither "data" nor "applications" exists at
  // first, so a test can tell from their absence that a command wrote nothing.
  std::string Entry() const { return *dir_ / "data/applications/quirandelle.desktop"; }
  // The whole file, byte for byte. `exec` comes in already quoted and escaped; the " %f" added
  // after it is the field a launcher replaces with the chosen file.
  std::string ExpectedEntry(const std::string& exec) const {
    return "[Desktop Entry]\nType=Application\nName=Outline\nName[ru]=Оглавление\n"
           "Comment=Edit the outline of a DjVu document\nComment[ru]=Править оглавление документа DjVu\nExec=" +
           exec + " %f\n"
           "MimeType=image/vnd.djvu;\nNoDisplay=true\nTerminal=false\n";
  }
  // The menu's mark is kept apart from the flag in AppState, so tests check both: one can change
  // without the other.
  bool Checked(int command) const { return window_->action(command)->isChecked(); }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    // Set before the window is made, and to a path inside this test's own directory, so that
    // registering never touches the entries of whoever runs the tests.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(*dir_ / "data"));
    state_ = AppState{};
    // The blank in the name is deliberate: the Exec= line is right only if the program's path is
    // quoted.
    state_.program_directory = *dir_ / "my programs";
    fs::create_directory(state_.program_directory);
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    // Can be set after the window was built, since the window holds a pointer to questions_ and
    // not a copy.
    questions_.show_message = [this](QWidget*, const QString& caption, const QString& text) {
      messages_.emplace_back(caption, text);
    };
    // Returning true says that the desktop took the file. With this in place no viewer is started;
    // tests that need a refusal or the real opener put their own function here.
    window_->desktop.open_file = [this](const std::string& path) {
      opened_.push_back(path);
      return true;
    };
    messages_.clear();
    opened_.clear();
    window_->UpdateCheckMarks();
    window_->show();
    // Activation matters to the help test that waits for the window to lose and regain it. When
    // this check fails in init(), QtTest skips the test function.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    // The window goes first, while the directory it may still write to exists.
    window_.reset();
    dir_.reset();
  }

  void djvuHasItsFileType() { QCOMPARE(DjvuFileType(), std::string("image/vnd.djvu")); }

  void registerThenRemove() {
    window_->Dispatch(kExplorerMenu);
    QVERIFY(state_.explorer_menu);
    QVERIFY(Checked(kExplorerMenu));
    // The slash binds tighter than the plus, so the closing quote is part of the joined name: a
    // quote, then the directory, then /my programs/quirandelle and a quote.
    QCOMPARE(ReadFileBytes(Entry()), ExpectedEntry("\"" + *dir_ / "my programs/quirandelle\""));

    window_->Dispatch(kExplorerMenu);
    QVERIFY(!state_.explorer_menu);
    QVERIFY(!Checked(kExplorerMenu));
    QVERIFY(!fs::exists(Entry()));
    QVERIFY(fs::is_directory(*dir_ / "data/applications"));  // the directory stays
  }

  void registerOverAnOldEntry() {
    fs::create_directories(*dir_ / "data/applications");
    WriteFileBytes(Entry(), "[Desktop Entry]\nExec=/old/place/quirandelle %f\n");
    window_->Dispatch(kExplorerMenu);
    QVERIFY(state_.explorer_menu);
    // Comparing the whole file also shows that nothing of the old entry is left behind.
    QCOMPARE(ReadFileBytes(Entry()), ExpectedEntry("\"" + *dir_ / "my programs/quirandelle\""));
  }

  void removeWhenTheEntryIsGone() {
    state_.explorer_menu = true;
    // The flag was set by hand, so the mark has to be brought in line before the command;
    // otherwise the unchecked mark at the end would prove nothing.
    window_->UpdateCheckMarks();
    window_->Dispatch(kExplorerMenu);
    QVERIFY(!state_.explorer_menu);
    QVERIFY(!Checked(kExplorerMenu));
    QVERIFY(!fs::exists(*dir_ / "data"));  // nothing made on the way
  }

  void noFileTypeForDjvu() {
    // An empty type means that the desktop knows none for DjVu. Registering then leaves the flag
    // clear and writes no file.
    window_->desktop.djvu_file_type = [] { return std::string(); };
    window_->Dispatch(kExplorerMenu);
    QVERIFY(!state_.explorer_menu);
    QVERIFY(!Checked(kExplorerMenu));
    QVERIFY(!fs::exists(*dir_ / "data"));
    // Removing clears the flag and leaves any entry alone.
    fs::create_directories(*dir_ / "data/applications");
    // Not a valid entry on purpose: any rewriting or removal would show.
    WriteFileBytes(Entry(), "kept");
    state_.explorer_menu = true;
    window_->Dispatch(kExplorerMenu);
    QVERIFY(!state_.explorer_menu);
    QCOMPARE(ReadFileBytes(Entry()), std::string("kept"));
  }

  void failedRegistrationLeavesTheFlagClear() {
    // A plain file called "data" makes it impossible to create data/applications below it, even
    // for root, whom a read-only directory would not stop.
    WriteFileBytes(*dir_ / "data", "a file where the directory should be");
    window_->Dispatch(kExplorerMenu);
    QVERIFY(!state_.explorer_menu);
    QVERIFY(!Checked(kExplorerMenu));
  }

  // The Exec= line as a real launcher reads it: the program in a directory
  // whose name holds a blank and the characters a launcher would expand gets
  // the chosen file as its one argument. A small script in the program's
  // place records what it was given.
  void launcherStartsTheProgramOnTheFile() {
    QVERIFY2(!QStandardPaths::findExecutable("gio").isEmpty(), "gio (libglib2.0-bin) is needed");
    // Read by the compiler, the name is: my $HOME `x` "q" \b. It holds the characters that need a
    // backslash inside a quoted Exec= argument: dollar, backtick, double quote and backslash.
    state_.program_directory = *dir_ / "my $HOME `x` \"q\" \\b";
    fs::create_directory(state_.program_directory);
    const std::string record = *dir_ / "arguments";
    // Writes the number of arguments, then each on a line of its own. Were "My Book $1.djvu" split
    // at its two blanks, the first line would be 3 instead of 1.
    WriteFileBytes(state_.program_directory + "/quirandelle",
                   "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + "'\n");
    fs::permissions(state_.program_directory + "/quirandelle", fs::perms::owner_all);
    window_->Dispatch(kExplorerMenu);
    QVERIFY(state_.explorer_menu);
    const std::string document = *dir_ / "My Book $1.djvu";
    QCOMPARE(QProcess::execute("gio", {"launch", QString::fromStdString(Entry()),
                                       QString::fromStdString(document)}),
             0);
    // gio may return before the script has run, and the shell creates the record before printf
    // fills it, so both existence and size are waited for.
    QTRY_VERIFY(fs::exists(record) && fs::file_size(record) > 0);
    QCOMPARE(ReadFileBytes(record), "1\n" + document + "\n");
  }

  void percentSignsAreDoubled() {
    // A single % starts a field code in an Exec= line, so a literal one is written %%: "100% sure"
    // becomes "100%% sure", inside the quotes.
    QCOMPARE(ExecProgramArgument("/opt/100% sure/quirandelle"),
             std::string("\"/opt/100%% sure/quirandelle\""));
  }

  void topmostTwiceLeavesTheWindowAsItWas() {
    QWindow* const handle = window_->windowHandle();
    const WId id = handle->winId();
    const QRect frame = window_->frameGeometry();
    // Makes the present frame count as the one read at start-up. Without this, closing would find
    // a changed rectangle and write the settings.
    state_.start_settings.window_rect = window_->FrameRect();

    window_->Dispatch(kTopmost);
    QVERIFY(state_.topmost);
    QVERIFY(Checked(kTopmost));
    // The QWindow and the QWidget each hold flags, and both must agree, or a later look at one of
    // them gives the wrong answer.
    QVERIFY(handle->flags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window_->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window_->isVisible());
    window_->Dispatch(kTopmost);
    QVERIFY(!state_.topmost);
    QVERIFY(!Checked(kTopmost));
    QVERIFY(!(handle->flags() & Qt::WindowStaysOnTopHint));

    // The same window, never made anew, in the same place.
    QCOMPARE(window_->windowHandle(), handle);
    QCOMPARE(handle->winId(), id);
    QCOMPARE(window_->frameGeometry(), frame);
    // Nothing changed since start-up: closing writes no settings file.
    const fs::path before = fs::current_path();
    // A settings file written under a relative name would land in the directory checked below.
    fs::current_path(state_.program_directory);
    window_->close();
    // Restored before the check, because a failing QVERIFY returns at once and cleanup() then
    // removes the directory.
    fs::current_path(before);
    QVERIFY(!fs::exists(state_.program_directory + "/settings"));
  }

  void helpOpensHelpTxtFromTheProgramDirectory() {
    const fs::path before = fs::current_path();
    fs::current_path(dir_->path());  // wherever the user started
    const Qt::WindowFlags flags = window_->windowHandle()->flags();
    const QRect frame = window_->frameGeometry();
    window_->Dispatch(kHelp);
    // No help.txt has been put there, yet the path is handed on: when the file is found nowhere,
    // the one beside the program is named.
    QCOMPARE(opened_, std::vector<std::string>{state_.program_directory + "/help.txt"});
    QCOMPARE(window_->windowHandle()->flags(), flags);
    QCOMPARE(window_->frameGeometry(), frame);
    QVERIFY(!state_.topmost_suspended_for_help);
    QVERIFY(messages_.empty());
    fs::current_path(before);
  }

  void helpStepsAsideFromTopmostUntilTheWindowIsActivated() {
    window_->Dispatch(kTopmost);
    window_->Dispatch(kHelp);
    QVERIFY(!(window_->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    // The suspension has a flag of its own. `topmost` and the check mark keep the user's choice,
    // which tells the window what to return to.
    QVERIFY(state_.topmost_suspended_for_help);
    QVERIFY(state_.topmost);
    QVERIFY(Checked(kTopmost));

    // The help viewer comes up; later the user comes back to the window.
    QWidget other;
    other.show();
    other.activateWindow();
    // The window must really lose activation first; otherwise activating it again would change
    // nothing and the hint would not come back.
    QTRY_VERIFY(!window_->isActiveWindow());
    QVERIFY(state_.topmost_suspended_for_help);
    window_->activateWindow();
    QTRY_VERIFY(window_->isActiveWindow());
    QVERIFY(!state_.topmost_suspended_for_help);
    QVERIFY(window_->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  }

  void missingHelpFileIsReported() {
    window_->desktop.open_file = MainWindow(state_).desktop.open_file;  // the real one
    window_->Dispatch(kHelp);
    QCOMPARE(messages_.size(), size_t{1});
    // The message has to name the full path, so the user can see where the file was expected.
    QVERIFY(messages_[0].second.contains(QString::fromStdString(state_.program_directory + "/help.txt")));
  }

  void helpTxtLiesBesideTheProgram() {
    QVERIFY(fs::is_regular_file(QUIRANDELLE_PROGRAM_DIRECTORY "/help.txt"));
    QVERIFY(ReadFileBytes(QUIRANDELLE_PROGRAM_DIRECTORY "/help.txt").find("Shift+Tab") != std::string::npos);
  }

  // The help's plain text as formatted text: headings, tables kept in
  // columns, paragraphs joined, a lead-in in bold, <, > and & as text.
  void helpReadsAsFormattedText() {
    // Covers each rule once: a line underlined with = becomes h1, one with - becomes h2, indented
    // lines stay as they are in pre, and a wrapped paragraph is joined with one blank. "Depth."
    // turns bold because a full stop and two blanks follow it.
    const std::string html = HelpAsHtml(
        "Title - x\n=========\n\nTHE KEYS\n--------\n\n  Ctrl+O          open\n  F1              a mark\n\n"
        "Depth.  TABs at the start\nof a line <b> & more.\n");
    QCOMPARE(QString::fromStdString(html),
             QString("<h1>Title - x</h1>\n<h2>THE KEYS</h2>\n<pre>  Ctrl+O          open\n  F1              a mark\n</pre>\n"
                     "<p><b>Depth.</b>  TABs at the start of a line &lt;b&gt; &amp; more.</p>\n"));
  }

  // No program for text on the desktop: the help shows in a window of the
  // program's own, read-only; installed, help.txt is found in share.
  void helpWithoutADesktopHandlerShowsItsOwnWindow() {
    const std::string prefix = *dir_ / "prefix";
    fs::create_directories(prefix + "/bin");
    fs::create_directories(prefix + "/share/quirandelle");
    fs::copy_file(QUIRANDELLE_PROGRAM_DIRECTORY "/help.txt", prefix + "/share/quirandelle/help.txt");
    // The program directory is now prefix/bin, which has no help.txt, so the search has to go on
    // to prefix/share/quirandelle.
    state_.program_directory = prefix + "/bin";
    window_->desktop.open_file = [this](const std::string& path) {
      opened_.push_back(path);
      // False says that the desktop could not show the file, which makes the command fall back to
      // its own window.
      return false;
    };
    window_->Dispatch(kHelp);
    QCOMPARE(opened_.size(), size_t{1});
    // Canonical forms are compared, so a path spelled through bin/../share passes too.
    QCOMPARE(fs::canonical(opened_[0]).string(), fs::canonical(prefix + "/share/quirandelle/help.txt").string());
    auto* help = window_->findChild<QDialog*>("help");
    QVERIFY(help != nullptr && help->isVisible());
    auto* text = help->findChild<QTextBrowser*>();
    QVERIFY(text->isReadOnly());
    QVERIFY(text->toPlainText().contains("Shift+Tab"));
    // Formatted: its headings as headings, the keys in columns.
    QVERIFY(text->toHtml().contains("THE KEYS"));
    // The dashes under a heading in help.txt would still be here if the text were shown raw.
    QVERIFY(!text->toPlainText().contains("----"));
    QVERIFY(messages_.empty());
  }

  // The desktop's program for text opens the help only when it opens a
  // window of its own, and the hand-over did not fail; otherwise the help
  // shows in the program's own window.
  void helpGoesToTheDesktopOnlyWhenItCanShowIt_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("opener_exit");
    QTest::addColumn<bool>("own_window");
    QTest::newRow("a terminal editor") << "Exec=vim %f\nTerminal=true\n" << 0 << true;
    QTest::newRow("a terminal program, spaced") << "Exec=/bin/true %f\nTerminal = true\n" << 0 << true;
    QTest::newRow("a program that is not installed") << "Exec=/nonexistent/editor %f\n" << 0 << true;
    // Here the file is handed over and the entry looks fine; only the exit status 3 reveals the
    // failure, after the opener has started.
    QTest::newRow("a window, but the hand-over fails later") << "Exec=/bin/true %f\n" << 3 << true;
    QTest::newRow("a window") << "Exec=/bin/true %f\nTerminal=false\n" << 0 << false;
    QTest::newRow("a window, spaced") << "Exec = /bin/true %f\nTerminal = false\n" << 0 << false;
  }
  void helpGoesToTheDesktopOnlyWhenItCanShowIt() {
    QFETCH(QString, entry);
    QFETCH(int, opener_exit);
    QFETCH(bool, own_window);
    fs::copy_file(QUIRANDELLE_PROGRAM_DIRECTORY "/help.txt", state_.program_directory + "/help.txt");
    fs::create_directories(*dir_ / "data/applications");
    WriteFileBytes(*dir_ / "data/applications/viewer.desktop",
                   "[Desktop Entry]\nType=Application\nName=Viewer\n" + entry.toStdString());
    const std::string bin = *dir_ / "bin";
    fs::create_directory(bin);
    // Names viewer.desktop whatever it is asked, so the entry written above is the desktop's
    // program for text.
    WriteFileBytes(bin + "/xdg-mime", "#!/bin/sh\necho viewer.desktop\n");
    // Leaves a trace of being called and always complains on stderr. The rows with exit status 0
    // and a window thus also show that error output alone does not count as failure.
    WriteFileBytes(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" >" + (*dir_ / "handed-over") +
                                          "\necho 'x-terminal-emulator: not found' >&2\nexit " +
                                          std::to_string(opener_exit) + "\n");
    for (const char* tool : {"/xdg-mime", "/xdg-open"}) fs::permissions(bin + tool, fs::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old PATH, not in its place: the scripts hide the installed tools while
    // other programs are still found.
    qputenv("PATH", QByteArray::fromStdString(bin + ":") + path);
    // Points at a directory that does not exist, so that entries installed on the machine cannot
    // take part.
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(*dir_ / "no-system-entries"));
    // Replaces the recording function from init() with the real opener. The captured pointer stays
    // good, as the window itself owns the function.
    window_->desktop.open_file = [w = window_.get()](const std::string& p) { return OpenWithDesktop(w, p); };
    window_->Dispatch(kHelp);
    if (own_window) {
      // Waited for, because a failing opener is known only when its process ends, which can be
      // after Dispatch returns.
      QTRY_VERIFY(window_->findChild<QDialog*>("help") != nullptr);
    } else {
      QTRY_VERIFY(fs::exists(*dir_ / "handed-over"));
      // The opener's end has been handled once its process is gone.
      QTRY_VERIFY_WITH_TIMEOUT(window_->findChildren<QProcess*>().isEmpty(), 20000);
      QVERIFY(window_->findChild<QDialog*>("help") == nullptr);
    }
    // A terminal program or one that is not there is never handed the file.
    if (entry.contains(QRegularExpression("Terminal *= *true"))) QVERIFY(!fs::exists(*dir_ / "handed-over"));
    if (entry.contains("nonexistent")) QVERIFY(!fs::exists(*dir_ / "handed-over"));
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    qputenv("PATH", path);
    qunsetenv("XDG_DATA_DIRS");
    QVERIFY(messages_.empty());
  }

  void aboutShowsNameVersionAndContact() {
    window_->Dispatch(kAbout);
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].first, QString("quirandelle"));
    QVERIFY(messages_[0].second.startsWith("quirandelle 1.1\n"));
    // One line break means exactly two lines, so the section taken below is the whole rest of the
    // message.
    QCOMPARE(messages_[0].second.count('\n'), 1);
    // The project's page, not a placeholder.
    QCOMPARE(messages_[0].second.section('\n', 1), QString("https://quirandelle.github.io/"));
  }
};

QTEST_MAIN(ViewHelpTest)
#include "view_help_test.moc"
