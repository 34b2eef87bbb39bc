#include "app/settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The file as a run leaves it, from a file that held `before_bytes` (when it
// file) and the state at exit.
struct RunCase {
  const char* name;
  std::string before_bytes;
  bool file_exists;
  Settings present;      // at exit; the start values are what the file held
  std::string expected;  // the file afterwards
  bool opened;           // whether WriteSettings opened the file
};

TEST(SettingsFile, RunsLeaveTheFileAsExpected) {
  const Settings rect_and_layout = {{10, 20, 810, 620}, 2, false, false};
  const std::string twenty = Bytes({10, 0, 0, 0, 20, 0, 0, 0, 0x2A, 3, 0, 0, 0x6C, 2, 0, 0, 2, 0, 0, 0});
  const RunCase cases[] = {
      {"first run, no option changed: rectangle and layout, 20 bytes", "", false,
       rect_and_layout, twenty, true},
      {"later run that only switches the verb on: byte 21 written", twenty, true,
       {{10, 20, 810, 620}, 2, false, true}, twenty + Bytes({0, 1}), true},
      {"minimised: rectangle stays, changed layout still written", twenty, true,
       {{0, 0, 0, 0}, 1, false, false},
       Bytes({10, 0, 0, 0, 20, 0, 0, 0, 0x2A, 3, 0, 0, 0x6C, 2, 0, 0, 1, 0, 0, 0}), true},
      {"window left of and above the origin is not stored", twenty, true,
       {{-900, -700, -100, -50}, 2, true, false}, twenty + Bytes({1}), true},
      {"maximised rectangle is stored", twenty, true,
       {{0, 0, 1280, 1024}, 2, false, false},
       Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 4, 0, 0, 2, 0, 0, 0}), true},
  };
  for (const RunCase& c : cases) {
    TempDir dir;
    const std::string path = dir / "settings";
    if (c.file_exists) WriteFileBytes(path, c.before_bytes);
    const Settings start = ReadSettings(path);
    EXPECT_EQ(WriteSettings(path, start, c.present), c.opened) << c.name;
    EXPECT_EQ(ReadFileBytes(path), c.expected) << c.name;
  }
}

TEST(SettingsFile, NoChangeLeavesTheFileUntouched) {
  TempDir dir;
  const std::string path = dir / "settings";
  const std::string bytes = Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 1, 1});
  WriteFileBytes(path, bytes);
  const timespec old_time[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old_time, 0), 0);

  const Settings start = ReadSettings(path);
  EXPECT_EQ(start.window_rect, (WindowRect{1, 2, 3, 4}));
  EXPECT_EQ(start.keyboard_layout, 5u);
  EXPECT_TRUE(start.topmost);
  EXPECT_TRUE(start.explorer_menu);
  Settings toggled_twice = start;  // Topmost off and on again: the same state
  EXPECT_FALSE(WriteSettings(path, start, toggled_twice));

  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST(SettingsFile, ShortAndOddFilesReadAsZeroPadded) {
  const struct {
    const char* name;
    std::string bytes;
    Settings expected;
  } cases[] = {
      {"empty", "", {}},
      {"cut inside the top coordinate", Bytes({5, 0, 0, 0, 7, 1}), {{5, 0x107, 0, 0}, 0, false, false}},
      {"20 bytes", Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0}),
       {{1, 2, 3, 4}, 9, false, false}},
      {"negative coordinates, flags not 0 or 1",
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 7, 0x80}),
       {{-1, -2, 3, 4}, 0, true, true}},
      {"longer than 22 bytes", std::string(22, '\0') + "extra", {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteFileBytes(dir / "settings", c.bytes);
    const Settings s = ReadSettings(dir / "settings");
    EXPECT_EQ(s.window_rect, c.expected.window_rect) << c.name;
    EXPECT_EQ(s.keyboard_layout, c.expected.keyboard_layout) << c.name;
    EXPECT_EQ(s.topmost, c.expected.topmost) << c.name;
    EXPECT_EQ(s.explorer_menu, c.expected.explorer_menu) << c.name;
  }
}

TEST(SettingsFile, ReadingCreatesAMissingFileEmptyAndWritingNeverTruncates) {
  TempDir dir;
  const std::string path = dir / "settings";
  ReadSettings(path);
  EXPECT_EQ(ReadFileBytes(path), "");
  WriteFileBytes(path, std::string(22, '\0') + "tail");
  Settings present;
  present.topmost = true;
  WriteSettings(path, Settings{}, present);
  EXPECT_EQ(ReadFileBytes(path), std::string(20, '\0') + Bytes({1, 0}) + "tail");
}

}  // namespace
}  // namespace quirandelle
