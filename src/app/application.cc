#include "app/application.h"

#include <unistd.h>

#include <QApplication>
#include <climits>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "platform/accelerators.h"
#include "platform/editor.h"
#include "platform/keyboard_layout.h"

namespace quirandelle {
namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string(".");
}

std::string RunningExecutable() {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::unique_ptr<Session> StartUp(const std::vector<std::string>& argv,
                                 const MainWindow::Dialogs* dialogs) {
  auto session = std::make_unique<Session>();
  AppState& state = session->state;
  const StartupArguments args = ParseCommandLine(argv, CurrentDirectory(), RunningExecutable());
  state.program_directory = args.program_directory;
  state.document_path = args.document_path;
  state.title = args.title;
  // "settings", "content" and "help.txt" are bare names from here on, and a
  // relative document argument is taken from the program directory.
  if (!state.program_directory.empty()) (void)chdir(state.program_directory.c_str());
  state.startup_in_progress = true;

  state.start_settings = ReadSettings("settings");
  ActivateKeyboardLayout(state.start_settings.keyboard_layout);
  state.topmost = state.start_settings.topmost;
  state.explorer_menu = state.start_settings.explorer_menu;

  session->window = std::make_unique<MainWindow>(state);
  MainWindow& window = *session->window;
  if (dialogs != nullptr) window.dialogs = *dialogs;
  if (state.topmost) window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window.PlaceFrame(state.start_settings.window_rect);
  if (!state.document_path.empty()) window.OpenStartupDocument();
  state.startup_in_progress = false;
  window.editor()->setFocus();

  window.show();
  qApp->installEventFilter(new AcceleratorFilter(
      &window, kAccelerators, [&window](int command) { window.Dispatch(command); }));
  window.UpdateCheckMarks();
  return session;
}

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(kProgramName);
  const std::unique_ptr<Session> session = StartUp(std::vector<std::string>(argv, argv + argc));
  return app.exec();
}

}  // namespace quirandelle
