/*
 * Checks what the settings file holds after a run, where it is kept, and how a stored window
 * rectangle is fitted to the screens. The file tests follow a run: ReadSettings gives the state at
 * the start, and WriteSettings gets that together with the state at exit and stores the
 * differences. The bytes are four 32-bit coordinates and a 32-bit keyboard layout, low byte first,
 * then one byte each for topmost and the Explorer menu, 22 in all. The location test changes the
 * environment and a folder's attributes, which the whole process or the disk would otherwise keep.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Takes ints so that values such as 0xFF can be written without a cast; the low byte of each is
// kept. Zero bytes go in like any others, where a plain string literal would end at the first.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The file as a run leaves it, from a file that held `before_bytes` (when it
// file) and the state at exit.
struct RunCase {
  // Added to a failed check, as all the cases share the same lines.
  const char* name;
  std::string before_bytes;
  bool file_exists;
  Settings present;      // at exit; the start values are what the file held
  std::string expected;  // the file afterwards
  bool opened;           // whether WriteSettings opened the file
};

TEST(SettingsFile, RunsLeaveTheFileAsExpected) {
  const Settings rect_and_layout = {{10, 20, 810, 620}, 2, false, false};
  // The same settings as bytes: 0x2A, 3 is 3 * 256 + 42 = 810, and 0x6C, 2 is 2 * 256 + 108 = 620.
  const std::string twenty = Bytes({10, 0, 0, 0, 20, 0, 0, 0, 0x2A, 3, 0, 0, 0x6C, 2, 0, 0, 2, 0, 0, 0});
  // The flags lie at offsets 20 and 21, behind the 20 bytes of rectangle and layout. Topmost alone
  // makes the file 21 bytes long. The verb alone is written at 21, and the gap before it reads as
  // 0, hence the added {0, 1}.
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
    // Read before writing, as a run does. Without a file this gives all zeros, so the rectangle
    // and layout count as changed and the flags, still off, are not written.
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
  // Access and modification time, both set far back. A write would move the second to the present
  // even if it put the same bytes there.
  const timespec old_time[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old_time, 0), 0);

  const Settings start = ReadSettings(path);
  EXPECT_EQ(start.window_rect, (WindowRect{1, 2, 3, 4}));
  EXPECT_EQ(start.keyboard_layout, 5u);
  EXPECT_TRUE(start.topmost);
  EXPECT_TRUE(start.explorer_menu);
  Settings toggled_twice = start;  // Topmost off and on again: the same state
  // False means the file was not opened, since the state at exit equals the one at the start.
  EXPECT_FALSE(WriteSettings(path, start, toggled_twice));

  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

// What a short file lacks counts as zero, down to single bytes: 7, 1 with two bytes missing is
// 0x107, or 263. Coordinates are signed, so FE FF FF FF is -2. A flag is on for any byte but 0, as
// 7 and 0x80 show, and bytes after the 22nd are ignored.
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
  // Called for its side effect: the missing file is created.
  ReadSettings(path);
  EXPECT_EQ(ReadFileBytes(path), "");
  // The tail stands for bytes behind the known ones. Only the byte at offset 20 may change, so the
  // file must keep its length and its end.
  WriteFileBytes(path, std::string(22, '\0') + "tail");
  Settings present;
  present.topmost = true;
  WriteSettings(path, Settings{}, present);
  EXPECT_EQ(ReadFileBytes(path), std::string(20, '\0') + Bytes({1, 0}) + "tail");
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// A frame is moved before it is made smaller. From -20 to 580 it is 600 high and comes down to 0
// to 600; 9000 to 9800 is 800 wide and ends at the right edge, 1760 to 2560. A frame larger than
// the screen takes the screen's size. The width of the extreme rectangle does not fit in 32 bits,
// so it has to be worked out in a wider type.
TEST(WindowPlacement, StoredRectanglesAreBroughtOntoAScreen) {
  const std::vector<WindowRect> one = {{0, 0, 1280, 1024}};
  // The right and bottom edges are not part of a rectangle, so the second screen begins at 1280,
  // where the first ends.
  const std::vector<WindowRect> two = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
  const struct {
    const char* name;
    WindowRect stored;
    std::vector<WindowRect> screens;
    WindowRect expected;
  } cases[] = {
      {"nothing stored: the window manager places it", {}, one, {}},
      {"an ordinary frame stays exactly", {100, 50, 900, 650}, one, {100, 50, 900, 650}},
      {"partly off the right edge, title bar reachable, stays", {1000, 50, 1800, 650}, one,
       {1000, 50, 1800, 650}},
      {"on the second screen stays", {1400, 100, 2000, 600}, two, {1400, 100, 2000, 600}},
      {"title bar above the screen comes down", {100, -20, 900, 580}, one, {100, 0, 900, 600}},
      {"far off to the left comes onto the nearest screen", {-5000, 100, -4200, 700}, two,
       {0, 100, 800, 700}},
      {"far off to the right comes onto the second screen", {9000, 100, 9800, 700}, two,
       {1760, 100, 2560, 700}},
      {"larger than the screen fits it", {0, 0, 32767, 32767}, one, {0, 0, 1280, 1024}},
      {"extreme coordinates do not overflow", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, one,
       {0, 0, 1280, 1024}},
      {"inverted rectangle counts as none", {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, one, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitOnScreens(c.stored, c.screens), c.expected) << c.name;
}

// The settings file stays beside a program that may write there, and goes to
// the user's configuration folder otherwise.
TEST(SettingsLocation, BesideTheProgramOrInTheConfigFolder) {
  TempDir dir;
  const std::string program = dir / "program";
  std::filesystem::create_directory(program);
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied, because the pointer from getenv may not outlive the setenv below.
  const std::string saved = old ? old : "";
  // Keeps the test out of the user's own configuration folder.
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  EXPECT_EQ(SettingsPath(program), program + "/settings");
  // Root ignores permissions; an immutable folder stops even root.
  if (system(("chattr +i '" + program + "' 2>/dev/null").c_str()) != 0) {
    if (!saved.empty()) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    // Leaves the test at once; the checks below need a folder that cannot be written to.
    GTEST_SKIP() << "chattr +i is not possible here";
  }
  // Asked while the folder is immutable and checked later: the attribute has to come off first, or
  // the temporary folder could not be removed.
  const std::string path = SettingsPath(program);
  (void)system(("chattr -i '" + program + "'").c_str());
  if (saved.empty()) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  }
  EXPECT_EQ(path, dir / "config/quirandelle/settings");
  // The test never made this folder, so SettingsPath must have created it, parents included.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "config/quirandelle"));
}

}  // namespace
}  // namespace quirandelle
