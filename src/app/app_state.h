#pragma once

#include <string>

#include "app/settings.h"

namespace quirandelle {

// What the whole program shares for the length of a run.
struct AppState {
  std::string program_directory;
  std::string document_path;  // empty while no document is open
  std::string title;
  bool startup_in_progress = false;  // the command-line document is being opened
  Settings start_settings;           // as read at start-up, compared at exit
  bool topmost = false;
  bool explorer_menu = false;
  bool topmost_suspended_for_help = false;
};

}  // namespace quirandelle
