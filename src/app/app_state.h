#pragma once

#include <string>

#include "app/settings.h"
#include "app/view_settings.h"

namespace quirandelle {

// What the whole program shares for the length of a run.
struct AppState {
  std::string program_directory;
  std::string start_directory;  // where the user started the program from
  std::string settings_path;  // where SettingsPath found the settings file
  Settings start_settings;    // as read at start-up, compared at exit
  bool topmost = false;
  bool explorer_menu = false;
  bool topmost_suspended_for_help = false;
  std::string view_settings_path;  // empty: the view settings are not kept
  ViewSettings view;
};

}  // namespace quirandelle
