#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"

namespace quirandelle {

// What start-up makes: the state the run shares, and the window over it.
struct StartedWindow {
  AppState state;
  std::unique_ptr<MainWindow> window;
};

// Start-up up to the event loop, in its order: the command line, the program
// directory as the current directory, the settings and keyboard layout, the
// window (with the command-line document opened before it is first shown),
// the keys and the check marks. A QApplication must exist.
// `questions`, where given, stand in for the dialogs and message boxes.
std::unique_ptr<StartedWindow> StartUp(const std::vector<std::string>& argv, Questions* questions = nullptr);

// Start-up, the event loop and shutdown; returns the exit code.
int RunApplication(int argc, char** argv);

}  // namespace quirandelle
