#include "app/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace quirandelle {
namespace {

int32_t ReadInt32(const unsigned char* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                              uint32_t{p[3]} << 24);
}

void PutInt32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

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

}  // namespace quirandelle
