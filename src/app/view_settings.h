// How the window shows things, kept between runs in a small INI file of its
// own beside the settings file, whose fixed 22-byte layout has no room for it.
#pragma once

#include <string>
#include <vector>

namespace quirandelle {

struct ViewSettings {
  bool every_destination = false;  // opened outlines show the file part on every line
  bool page_preview = false;       // the page pane is shown
  int preview_width = 0;           // its width in pixels; 0: a share of the window
  bool line_numbers = false;       // a gutter of line numbers beside the text
  std::vector<std::string> recent_documents;  // the documents last opened, the latest first
  std::string outline_folder;      // where Insert and Export last took or put a file
  std::string export_format;       // the format Export last wrote, by name
};

// The most documents the recent list keeps.
inline constexpr size_t kRecentDocuments = 8;
// `path` at the front of the list, once, which keeps kRecentDocuments at most.
void AddRecentDocument(ViewSettings& settings, const std::string& path);

// $XDG_CONFIG_HOME/quirandelle/view.ini
std::string ViewSettingsPath();

// An empty path, a missing file or a missing key gives the defaults.
ViewSettings ReadViewSettings(const std::string& path);
// Nothing is written for an empty path.
void WriteViewSettings(const std::string& path, const ViewSettings& settings);

}  // namespace quirandelle
