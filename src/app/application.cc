/*
 * Brings the process from its command line to a running main window and then hands control to Qt's
 * event loop, whose result becomes the exit code. StartUp fills one AppState step by step, and the
 * window is built on it once the settings are in. The two path helpers describe the process as it
 * was launched, so they are called before the working directory changes.
 */
#include "app/application.h"

#include "app/translations.h"
#include "app/window_title.h"

#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "bridge/djvused.h"
#include "platform/accelerators.h"
#include "platform/editor.h"
#include "platform/keyboard_layout.h"

namespace quirandelle {
namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string(".");
}

// readlink writes no terminating NUL, so the string is built from the returned length; a failure
// gives an empty path.
std::string RunningExecutable() {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::unique_ptr<StartedWindow> StartUp(const std::vector<std::string>& argv, Questions* questions) {
  auto started = std::make_unique<StartedWindow>();
  AppState& state = started->state;
  // Must precede chdir: started in /home/u as "bin/prog a.djvu", this gives /home/u/bin and
  // /home/u/a.djvu.
  const StartupArguments args = ParseCommandLine(argv, CurrentDirectory(), RunningExecutable());
  state.program_directory = args.program_directory;
  state.start_directory = CurrentDirectory();
  // A relative document argument is taken from the program directory.
  if (!state.program_directory.empty() && chdir(state.program_directory.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot change into %s: %s\n", kProgramName,
                 state.program_directory.c_str(), std::strerror(errno));
  }
  state.settings_path = SettingsPath(state.program_directory);
  state.start_settings = ReadSettings(state.settings_path);
  ActivateKeyboardLayout(state.start_settings.keyboard_layout);
  state.topmost = state.start_settings.topmost;
  state.explorer_menu = state.start_settings.explorer_menu;
  state.view_settings_path = ViewSettingsPath();
  state.view = ReadViewSettings(state.view_settings_path);

  started->window = std::make_unique<MainWindow>(state, questions);
  MainWindow& window = *started->window;
  // Set before show(), because Qt hides a visible window when its flags change.
  if (state.topmost) window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window.PlaceFrame(state.start_settings.window_rect);
  if (!args.document_path.empty()) window.controller().OpenAtStartUp(args.document_path);
  window.editor()->setFocus();

  window.show();
  // Installed on the application, the filter sees events for every widget; its callback holds a
  // reference to the window, which must therefore outlive event delivery.
  qApp->installEventFilter(new AcceleratorFilter(
      &window, MainWindow::Accelerators(), [&window](int command) { window.Dispatch(command); }, window.editor()));
  window.UpdateCheckMarks();
  // A run stopped while it wrote a document in place: where the good copy is.
  for (const std::string& said : InterruptedWritesInPlace()) {
    window.questions().ShowMessage({}, said, true);
  }
  return started;
}

int RunApplication(int argc, char** argv) {
  // A reader that goes away must not end the program; writes report it.
  signal(SIGPIPE, SIG_IGN);
  QApplication app(argc, argv);
  app.setApplicationName(kProgramName);
  InstallTranslations();
  // QApplication has already removed Qt's own options from argv, so "-style fusion a.djvu" leaves
  // the document as argv[1]. Declared after app, the window is destroyed before it, as Qt widgets
  // require.
  const std::unique_ptr<StartedWindow> started = StartUp(std::vector<std::string>(argv, argv + argc));
  return app.exec();
}

}  // namespace quirandelle
