// The file "settings": 22 bytes, little-endian, no header.
//   0 left, 4 top, 8 right, 12 bottom   window frame, signed 32-bit, right/bottom exclusive
//  16 keyboard layout                    32-bit, 0 = none
//  20 topmost, 21 file-manager verb      one byte each, non-zero = set
// A short file reads as if padded with zeros. At exit only what changed since
// start-up is written, in place; the file is never truncated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quirandelle {

struct WindowRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowRect&) const = default;
};

struct Settings {
  WindowRect window_rect;
  uint32_t keyboard_layout = 0;
  bool topmost = false;
  bool explorer_menu = false;
};

inline constexpr size_t kSettingsFileSize = 22;

// Creates an empty file when there is none; what cannot be read is 0.
Settings ReadSettings(const std::string& path);

// Writes the fields of `present` that differ from `start`; the rectangle
// whenever the file is written and one of its coordinates is above 0 (a
// minimised window has none). Returns false when nothing differed and the
// file was not opened at all.
bool WriteSettings(const std::string& path, const Settings& start, const Settings& present);

// Where the settings file lives: in the program directory when the program
// may write there (a copy run from its own folder), otherwise
// $XDG_CONFIG_HOME/quirandelle/settings (default ~/.config), whose folder is
// made when missing.
std::string SettingsPath(const std::string& program_directory);

// $XDG_CONFIG_HOME/quirandelle (default ~/.config/quirandelle), made when missing.
std::string ConfigDirectory();

// The rectangle to restore a window to, given the screens' rectangles: empty
// (all zero) when nothing usable is stored, so that the window manager
// places the window; otherwise the stored one, made to fit a screen and moved
// onto the nearest one when its title bar would lie off every screen.
WindowRect FitOnScreens(const WindowRect& stored, const std::vector<WindowRect>& screens);

}  // namespace quirandelle
