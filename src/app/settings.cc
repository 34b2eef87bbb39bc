/*
 * Keeps the window's state in 22 bytes at fixed offsets, chooses where that file lives, and fits a
 * stored frame to the screens at hand. ReadSettings starts from zeros and fills in what the file
 * holds; WriteSettings takes that start-up state beside the present one and writes over the parts
 * that differ. The two share their offsets, so a field moved in one must move in the other.
 * FitOnScreens is plain arithmetic on rectangles and touches neither the file nor a window.
 */
#include "app/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quirandelle {
namespace {

// Each byte is widened to unsigned before its shift, so a high top byte cannot shift into the sign
// of an int. FF FF FF FF gives -1 whatever the host's byte order.
int32_t ReadInt32(const unsigned char* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                              uint32_t{p[3]} << 24);
}

void PutInt32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Reading and writing both come through here, so either creates a missing file. There is no
// O_TRUNC: bytes not written over stay as they were.
int OpenSettingsFile(const std::string& path) {
  return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

// Settings are a convenience: a write that fails is given up, never retried
// in a way that could block the program's exit.
void WriteAt(int fd, const unsigned char* bytes, size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t n = pwrite(fd, bytes, count, offset);
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<size_t>(n);
    offset += n;
  }
}

}  // namespace

Settings ReadSettings(const std::string& path) {
  unsigned char bytes[kSettingsFileSize] = {};
  const int fd = OpenSettingsFile(path);
  if (fd >= 0) {
    size_t have = 0;
    // pread may return less than asked, so the loop goes on behind what it has. At the end of the
    // file or on an error it stops, and the rest keeps its zeros.
    while (have < kSettingsFileSize) {
      const ssize_t n = pread(fd, bytes + have, kSettingsFileSize - have, static_cast<off_t>(have));
      if (n <= 0) break;
      have += static_cast<size_t>(n);
    }
    close(fd);
  }
  Settings s;
  s.window_rect = {ReadInt32(bytes), ReadInt32(bytes + 4), ReadInt32(bytes + 8),
                   ReadInt32(bytes + 12)};
  s.keyboard_layout = static_cast<uint32_t>(ReadInt32(bytes + 16));
  s.topmost = bytes[20] != 0;
  s.explorer_menu = bytes[21] != 0;
  return s;
}

bool WriteSettings(const std::string& path, const Settings& start, const Settings& present) {
  if (present.window_rect == start.window_rect && present.keyboard_layout == start.keyboard_layout &&
      present.topmost == start.topmost && present.explorer_menu == start.explorer_menu) {
    return false;
  }
  const int fd = OpenSettingsFile(path);
  // Still true: the result says that something differed, not that it was stored.
  if (fd < 0) return true;
  const WindowRect& r = present.window_rect;
  if (r.left > 0 || r.top > 0 || r.right > 0 || r.bottom > 0) {
    unsigned char rect[16];
    PutInt32(rect, static_cast<uint32_t>(r.left));
    PutInt32(rect + 4, static_cast<uint32_t>(r.top));
    PutInt32(rect + 8, static_cast<uint32_t>(r.right));
    PutInt32(rect + 12, static_cast<uint32_t>(r.bottom));
    WriteAt(fd, rect, sizeof rect, 0);
  }
  if (present.keyboard_layout != start.keyboard_layout) {
    unsigned char layout[4];
    PutInt32(layout, present.keyboard_layout);
    // In a file that ends before offset 16, the gap reads back as zeros.
    WriteAt(fd, layout, sizeof layout, 16);
  }
  if (present.topmost != start.topmost) {
    const unsigned char flag = present.topmost ? 1 : 0;
    WriteAt(fd, &flag, 1, 20);
  }
  if (present.explorer_menu != start.explorer_menu) {
    const unsigned char flag = present.explorer_menu ? 1 : 0;
    WriteAt(fd, &flag, 1, 21);
  }
  close(fd);
  return true;
}

std::string SettingsPath(const std::string& program_directory) {
  const std::string beside = program_directory + "/settings";
  // An existing file must itself be writable; for a missing one the folder must be. A read-only
  // settings file thus leads to the config directory even when its folder is writable.
  const bool exists = access(beside.c_str(), F_OK) == 0;
  if (access(exists ? beside.c_str() : program_directory.c_str(), W_OK) == 0) return beside;
  return ConfigDirectory() + "/settings";
}

std::string ConfigDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string directory;
  if (config != nullptr && config[0] == '/') {
    directory = config;
  } else {
    const char* home = std::getenv("HOME");
    directory = std::string(home ? home : "") + "/.config";
  }
  directory += "/quirandelle";
  std::error_code ignored;
  // With the error code this reports failure without throwing. The path is returned either way.
  std::filesystem::create_directories(directory, ignored);
  return directory;
}

namespace {

// The title bar: the top strip of a frame that must stay reachable.
constexpr int64_t kTitleBarHeight = 24;
constexpr int64_t kMinimumSize = 100;
constexpr int64_t kGrabWidth = 64;  // of the title bar, to drag the window by

// The length two half-open ranges share, 0 when they are apart: 0 to 100 and 60 to 200 share 40.
int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

WindowRect FitOnScreens(const WindowRect& stored, const std::vector<WindowRect>& screens) {
  // 64-bit throughout: stored coordinates may be anything a file can hold.
  const int64_t left = stored.left, top = stored.top;
  int64_t width = int64_t{stored.right} - left, height = int64_t{stored.bottom} - top;
  if (width <= 0 || height <= 0 || screens.empty()) return {};
  // The screen that holds most of the title bar, else the one nearest to it.
  const WindowRect* best = nullptr;
  int64_t best_overlap = 0, best_distance = INT64_MAX;
  for (const WindowRect& s : screens) {
    const int64_t overlap = Overlap(left, left + width, s.left, s.right) *
                            Overlap(top, top + kTitleBarHeight, s.top, s.bottom);
    const int64_t dx = left + width < s.left ? s.left - (left + width) : left > s.right ? left - s.right : 0;
    const int64_t dy = top + kTitleBarHeight < s.top ? s.top - top : top > s.bottom ? top - s.bottom : 0;
    const int64_t distance = dx + dy;
    // Overlap beats distance, and distance counts only while no screen has overlapped. The first
    // screen always passes, by overlap or against INT64_MAX, so `best` is set after the loop. On a
    // tie the earlier screen stays.
    if (overlap > best_overlap || (best_overlap == 0 && overlap == 0 && distance < best_distance)) {
      best = &s;
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  const WindowRect& s = *best;
  const int64_t screen_width = int64_t{s.right} - s.left, screen_height = int64_t{s.bottom} - s.top;
  // The lower bound gives way on a small screen, as std::clamp needs it no higher than the upper:
  // on a screen 80 wide both are 80.
  width = std::clamp(width, std::min(kMinimumSize, screen_width), screen_width);
  height = std::clamp(height, std::min(kMinimumSize, screen_height), screen_height);
  int64_t x = left, y = top;
  // On a screen from 0 to 1920, a frame 800 wide at 1900 shows 20 of its title bar, less than 64,
  // so x becomes 1120.
  const bool reachable = Overlap(x, x + width, s.left, s.right) >= kGrabWidth && y >= s.top &&
                         y + kTitleBarHeight <= s.bottom;
  if (!reachable) {
    // Not enough of the title bar on this screen to grab: bring it all on.
    x = std::clamp<int64_t>(x, s.left, s.right - width);
    y = std::clamp<int64_t>(y, s.top, s.bottom - height);
  }
  return {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
          static_cast<int32_t>(y + height)};
}

}  // namespace quirandelle
