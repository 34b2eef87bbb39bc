// How the window shows things, kept between runs in a small INI file of its
// own beside the settings file, whose fixed 22-byte layout has no room for it.
#pragma once

#include <string>

namespace quirandelle {

struct ViewSettings {
  bool every_destination = false;  // opened outlines show the file part on every line
  bool page_preview = false;       // the page pane is shown
  int preview_width = 0;           // its width in pixels; 0: a share of the window
  bool line_numbers = false;       // a gutter of line numbers beside the text
};

// $XDG_CONFIG_HOME/quirandelle/view.ini
std::string ViewSettingsPath();

// An empty path, a missing file or a missing key gives the defaults.
ViewSettings ReadViewSettings(const std::string& path);
// Nothing is written for an empty path.
void WriteViewSettings(const std::string& path, const ViewSettings& settings);

}  // namespace quirandelle
