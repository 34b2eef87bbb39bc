// Running a program and stopping it: a cancelled program is ended with what
// it started, and nothing that holds its outputs open keeps the caller
// waiting.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bridge/process.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFileBytes;

// A process that has ended, reaped or not, counts as gone.
bool Running(pid_t pid) {
  std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
  const size_t close_paren = text.rfind(')');
  return close_paren != std::string::npos && close_paren + 2 < text.size() && text[close_paren + 2] != 'Z' &&
         text[close_paren + 2] != 'X';
}

// A killed process takes a moment to go: half a minute at most, however
// loaded the machine.
bool GoneSoon(pid_t pid) {
  for (int i = 0; i < 1500 && Running(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return !Running(pid);
}

std::vector<pid_t> ReadPids(const std::string& path) {
  std::ifstream in(path);
  std::vector<pid_t> pids;
  for (pid_t pid; in >> pid;) pids.push_back(pid);
  return pids;
}

// A djvused that is a wrapper: its child, a shell, starts `sleep 30` and
// waits for it, both holding the outputs open; the shell writes the two
// numbers, and a mark when the sleep has run its course.
TEST(RunProcess, CancelEndsAWrapperWithWhatItStartedAndWaitsForNothingElse) {
  const struct {
    const char* name;
    const char* start;  // how the wrapper starts its child
    const char* before;  // what the child does first
    bool leaves_group;
  } kCases[] = {
      {"a child that holds the outputs", "sh -c", "", false},
      {"a child that ignores SIGTERM", "sh -c", "trap \"\" TERM; ", false},
      {"a child that leaves the group", "setsid sh -c", "", true},
  };
  TempDir dir;
  const std::string bin = dir / "bin";
  fs::create_directory(bin);
  const std::string saved_path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + saved_path).c_str(), 1);
  for (const auto& c : kCases) {
    const std::string pids = dir / "pids", finished = pids + ".finished";
    fs::remove(pids);
    fs::remove(finished);
    WriteFileBytes(bin + "/djvused", std::string("#!/bin/sh\n") + c.start + " '" + c.before +
                                         "sleep 30 & echo $$ $! > \"$0.new\"; mv \"$0.new\" \"$0\"; wait; touch \"$0.finished\"' " +
                                         pids + "\n");
    fs::permissions(bin + "/djvused", fs::perms::owner_all);
    // Cancelled once the child is known to be there.
    ProcessOptions options;
    options.keep_waiting = [&] { return !fs::exists(pids); };
    const ProcessResult r = RunProcess({"djvused", "book.djvu", "-e", "print-outline"}, options);
    EXPECT_TRUE(r.cancelled) << c.name;
    EXPECT_FALSE(fs::exists(finished)) << c.name << ": waited until the sleep was over";
    const std::vector<pid_t> started = ReadPids(pids);
    EXPECT_EQ(started.size(), 2u) << c.name;
    for (const pid_t pid : started) {
      if (c.leaves_group) {
        kill(pid, SIGKILL);
      } else {
        EXPECT_TRUE(GoneSoon(pid)) << c.name << ": process " << pid << " left running";
      }
    }
  }
  setenv("PATH", saved_path.c_str(), 1);
}

// A program that prints without end is stopped once its output has shown
// enough, whether the output is collected or goes to a file.
TEST(RunProcess, AWatchOnTheOutputStopsTheProgram) {
  TempDir dir;
  for (const std::string stdout_path : {std::string(), dir / "out"}) {
    size_t seen = 0;
    std::string pieces;
    ProcessOptions options{.stdout_path = stdout_path};
    options.watch_output = [&](std::string_view piece) {
      if (pieces.size() < 64) pieces.append(piece.substr(0, 64));
      return (seen += piece.size()) < (1 << 20);
    };
    const ProcessResult r = RunProcess({"yes", "(bookmarks"}, options);
    EXPECT_TRUE(r.cancelled) << stdout_path;
    EXPECT_GE(seen, size_t{1} << 20) << stdout_path;
    EXPECT_TRUE(pieces.starts_with("(bookmarks\n(bookmarks\n")) << stdout_path;
  }
}

}  // namespace
}  // namespace quirandelle
