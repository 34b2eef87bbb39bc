// A store that is stopped from outside (a signal, a kill at a chosen write)
// or that meets a full disk loses nothing: the real tool on real documents.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "bridge/process.h"
#include "bridge/run_files.h"
#include "support/djvu_fixture.h"

extern char** environ;

namespace quirandelle {
namespace {

namespace fs = std::filesystem;
using testing::PrintOutline;
using testing::ReadFileBytes;
using testing::RunWithInput;
using testing::TempDir;
using testing::WriteFileBytes;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool AnyStartsWith(const std::vector<std::string>& names, const std::string& prefix) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(prefix); });
}

class InterruptedStore : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_path_ = std::getenv("PATH");
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    WriteFileBytes(dir_ / "toc.txt", "Stored■2\n");
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  // djvused as it is, but `script` runs first for the run that stores (-s).
  void DjvusedThatFirst(const std::string& script) {
    const std::string bin = dir_ / "bin";
    fs::create_directories(bin);
    WriteFileBytes(bin + "/djvused", "#!/bin/sh\ncase \"$*\" in *-s) " + script + ";; esac\nexec /usr/bin/djvused \"$@\"\n");
    fs::permissions(bin + "/djvused", fs::perms::owner_all);
    setenv("PATH", (bin + ":" + saved_path_).c_str(), 1);
  }
  // The tool storing toc.txt into `document`, not waited for.
  pid_t StartImport(const std::string& document) {
    const std::string toc = dir_ / "toc.txt";
    const char* argv[] = {QUIRANDELLE_OUTLINE_TOOL, "import", document.c_str(), toc.c_str(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    return pid;
  }
  // Waits until `folder` holds an entry that starts with `prefix`.
  bool WaitForEntry(const std::string& folder, const std::string& prefix) {
    for (int i = 0; i < 200; ++i) {
      if (AnyStartsWith(Entries(folder), prefix)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  TempDir dir_;
  std::string saved_path_;
};

// SIGTERM while djvused changes the copy: the copy goes with the tool, for a
// bundled document and for the folder of an indirect one's files.
TEST_F(InterruptedStore, ASignalWhileDjvusedRunsLeavesNoCopyBesideTheDocument) {
  testing::MakeDjvuDocument(dir_ / "book.djvu", 3);
  fs::create_directory(dir_ / "split");
  testing::MakeIndirectDjvuDocument(dir_ / "split/index.djvu", 3);
  // djvused says when it has started: the copy is made and known by then.
  const std::string started = dir_ / "djvused-started";
  DjvusedThatFirst("touch '" + started + "'; sleep 5");
  for (const std::string document : {dir_ / "book.djvu", dir_ / "split/index.djvu"}) {
    const std::string folder = fs::path(document).parent_path();
    const std::string copy = "." + fs::path(document).filename().string() + ".save-";
    const auto before = Entries(folder);
    const std::string bytes = ReadFileBytes(document);
    const pid_t pid = StartImport(document);
    ASSERT_TRUE(WaitForEntry(dir_.path(), "djvused-started")) << document;
    fs::remove(started);
    ASSERT_TRUE(AnyStartsWith(Entries(folder), copy)) << document;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << document;
    EXPECT_EQ(Entries(folder), before) << document;
    EXPECT_EQ(ReadFileBytes(document), bytes) << document;
  }
}

// A signal that ends the tool ends the djvused it waits for, with what that
// started: here a wrapper whose `sleep` runs as its child.
TEST_F(InterruptedStore, ASignalEndsTheDjvusedRunningAndWhatItStarted) {
  const std::string book = dir_ / "book.djvu", pids = dir_ / "pids";
  testing::MakeDjvuDocument(book, 3);
  const std::string bin = dir_ / "bin";
  fs::create_directories(bin);
  WriteFileBytes(bin + "/djvused", "#!/bin/sh\nsleep 30 & echo $$ $! > '" + pids + ".new'; mv '" + pids + ".new' '" +
                                       pids + "'\nwait\nexec /usr/bin/djvused \"$@\"\n");
  fs::permissions(bin + "/djvused", fs::perms::owner_all);
  setenv("PATH", (bin + ":" + saved_path_).c_str(), 1);
  for (const int signal_number : {SIGTERM, SIGINT}) {
    fs::remove(pids);
    const char* argv[] = {QUIRANDELLE_OUTLINE_TOOL, "export", book.c_str(), nullptr};
    pid_t tool = -1;
    ASSERT_EQ(posix_spawn(&tool, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    ASSERT_TRUE(WaitForEntry(dir_.path(), "pids")) << strsignal(signal_number);
    std::vector<pid_t> started;
    {
      std::ifstream in(pids);
      for (pid_t pid; in >> pid;) started.push_back(pid);
    }
    ASSERT_EQ(started.size(), 2u);
    kill(tool, signal_number);
    int status = 0;
    waitpid(tool, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << strsignal(signal_number);
    for (const pid_t pid : started) {
      // Gone, or a zombie nobody has reaped yet.
      bool running = true;
      for (int i = 0; i < 1500 && running; ++i) {
        std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
        const size_t paren = stat.rfind(')');
        running = paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
        if (running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_FALSE(running) << strsignal(signal_number) << ": process " << pid << " left running";
      kill(pid, SIGKILL);
    }
  }
}

// SIGKILL cannot be caught: what that run left is swept the next time the
// document is opened, but never the copy of a run that goes on.
TEST_F(InterruptedStore, WhatAKilledStoreLeftIsSweptAtTheNextOpenButALiveRunsIsNot) {
  const std::string book = dir_ / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  DjvusedThatFirst("sleep 5");
  const pid_t pid = StartImport(book);
  ASSERT_TRUE(WaitForEntry(dir_.path(), ".book.djvu.save-"));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  ASSERT_TRUE(AnyStartsWith(Entries(dir_.path()), ".book.djvu.save-"));
  const std::string live = dir_ / (".book.djvu.save-" + RunOwner() + "-AAAAAA");
  WriteFileBytes(live, "a live run's copy");
  setenv("PATH", saved_path_.c_str(), 1);
  const testing::ProgramRun opened = RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "export", book}, "");
  EXPECT_EQ(opened.exit_status, 0) << opened.error_output;
  std::vector<std::string> copies;
  for (const std::string& name : Entries(dir_.path())) {
    if (name.starts_with(".book.djvu.save-")) copies.push_back(name);
  }
  EXPECT_EQ(copies, std::vector<std::string>{".book.djvu.save-" + RunOwner() + "-AAAAAA"});
}

// Two imports into one document at once, each reading the document before
// either stores: one stores, and the other, whose store would put the
// first one's out of the document without a word, stores nothing and says
// so. Each djvused that stores takes a second, so that a check made before
// the other's rename would pass.
TEST_F(InterruptedStore, OfTwoImportsAtOnceTheSecondStoresNothingAndSaysWhy) {
  const std::string book = dir_ / "book.djvu", ran = dir_ / "ran";
  testing::MakeDjvuDocument(book, 3);
  fs::create_directory(ran);
  const std::string bin = dir_ / "bin";
  fs::create_directories(bin);
  // Each tool's first djvused waits until both tools have started one.
  WriteFileBytes(bin + "/djvused", "#!/bin/sh\nif [ ! -e '" + ran + "'/$PPID ]; then touch '" + ran +
                                       "'/$PPID; i=0\n  while [ $(ls '" + ran +
                                       "' | wc -l) -lt 2 ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\nfi\n"
                                       "case \"$*\" in *-s) sleep 1;; esac\nexec /usr/bin/djvused \"$@\"\n");
  fs::permissions(bin + "/djvused", fs::perms::owner_all);
  setenv("PATH", (bin + ":" + saved_path_).c_str(), 1);
  const std::vector<std::string> titles{"Ours", "Theirs"};
  std::vector<pid_t> imports;
  for (const std::string& title : titles) {
    const std::string toc = dir_ / (title + ".txt"), said = dir_ / (title + ".err");
    WriteFileBytes(toc, title + "■2\n");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* argv[] = {QUIRANDELLE_OUTLINE_TOOL, "import", book.c_str(), toc.c_str(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    imports.push_back(pid);
  }
  std::vector<int> statuses;
  for (const pid_t pid : imports) {
    int status = 0;
    waitpid(pid, &status, 0);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  setenv("PATH", saved_path_.c_str(), 1);
  EXPECT_EQ(Entries(ran).size(), 2u) << "both read the document before either stored";
  ASSERT_EQ(std::count(statuses.begin(), statuses.end(), 0), 1) << statuses[0] << ", " << statuses[1];
  const size_t stored = statuses[0] == 0 ? 0 : 1, refused = 1 - stored;
  EXPECT_EQ(statuses[refused], 3);
  const std::string said = ReadFileBytes(dir_ / (titles[refused] + ".err"));
  EXPECT_NE(said.find("another program stored into the document while this import read it; nothing was stored"),
            std::string::npos)
      << said;
  const std::string outline = PrintOutline(book);
  EXPECT_NE(outline.find("\"" + titles[stored] + "\""), std::string::npos) << outline;
  EXPECT_EQ(outline.find("\"" + titles[refused] + "\""), std::string::npos) << outline;
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{"Ours.err", "Ours.txt", "Theirs.err", "Theirs.txt", "bin",
                                                            "book.djvu", "ran", "toc.txt"}));
}

// A folder that takes no new file (immutable; as root no mode bits would
// stop the test): the document is written in place from a checked copy.
class InPlace : public InterruptedStore {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "chattr +i and mounting need root";
    InterruptedStore::SetUp();
  }
  void TearDown() override {
    for (const std::string& f : immutable_) RunProcess({"chattr", "-i", f});
    for (const std::string& m : mounted_) umount2(m.c_str(), MNT_DETACH);
    InterruptedStore::TearDown();
  }
  void MakeImmutable(const std::string& folder) {
    const ProcessResult r = RunProcess({"chattr", "+i", folder});
    ASSERT_TRUE(r.Succeeded()) << r.error_output;
    immutable_.push_back(folder);
  }
  std::vector<std::string> immutable_, mounted_;
};

// Killed in the middle of writing the document in place: the good copy was
// kept before the first byte went, no later run sweeps it, and the next run
// says where it is (once).
TEST_F(InPlace, KilledWhileWritingInPlaceTheGoodCopyIsKeptAndTheNextRunSaysWhere) {
  const std::string shelf = dir_ / "shelf", book = shelf + "/book.djvu";
  fs::create_directory(shelf);
  testing::MakeDjvuDocument(book, 3);
  MakeImmutable(shelf);
  // The third ftruncate is the one that ends the write in place (after the
  // copy into the private folder and the kept copy): killed there, the
  // document holds the new bytes up to their length and is not yet cut.
  const std::string toc = dir_ / "toc.txt";
  const ProcessResult killed = RunProcess(
      {"strace", "-o", "/dev/null", "-e", "inject=ftruncate:signal=KILL:when=3", QUIRANDELLE_OUTLINE_TOOL, "import",
       book, toc});
  ASSERT_TRUE(killed.started) << killed.start_error;
  ASSERT_NE(killed.exit_status, 0);
  const std::string kept_folder = dir_ / "data/quirandelle/kept";
  ASSERT_TRUE(fs::exists(kept_folder));
  std::vector<std::string> kept = Entries(kept_folder);
  ASSERT_EQ(kept.size(), 2u) << "the copy and the note that it is being written from";
  const std::string copy = kept_folder + "/" + kept[0];
  EXPECT_NE(PrintOutline(copy).find("\"Stored\""), std::string::npos);
  EXPECT_EQ(RunProcess({"djvused", copy, "-e", "n"}).output, "3\n");

  const testing::ProgramRun next = RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "pages", copy}, "");
  EXPECT_NE(next.error_output.find("stopped while it wrote " + book + " in place"), std::string::npos)
      << next.error_output;
  EXPECT_NE(next.error_output.find("kept in " + copy), std::string::npos) << next.error_output;
  const testing::ProgramRun again = RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "pages", copy}, "");
  EXPECT_EQ(again.error_output.find("stopped while it wrote"), std::string::npos) << again.error_output;
  EXPECT_EQ(Entries(kept_folder), std::vector<std::string>{kept[0]});
}

// Killed at each of the two removals after a write in place that went
// through (the kept copy's and its note's): the next run names every kept
// copy that is left, and no note is left behind.
TEST_F(InPlace, KilledAtTheRemovalsAfterAWriteInPlaceNoKeptCopyIsLeftUnnamed) {
  const std::string shelf = dir_ / "shelf", book = shelf + "/book.djvu";
  fs::create_directory(shelf);
  testing::MakeDjvuDocument(book, 3);
  MakeImmutable(shelf);
  const std::string toc = dir_ / "toc.txt", kept_folder = dir_ / "data/quirandelle/kept";
  const std::string trace = dir_ / "trace";
  // The run removes other files too (its script, what other killed runs
  // left): each unlink in turn is the one killed, and those that meet the
  // kept folder are the removals looked at.
  std::set<int> met;
  for (int when = 1; when <= 16 && met.size() < 2; ++when) {
    RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "export", book}, "");  // sweeps what is there now
    const ProcessResult killed =
        RunProcess({"strace", "-o", trace, "-e", "trace=unlink", "-e",
                    "inject=unlink:error=EIO:signal=KILL:when=" + std::to_string(when), QUIRANDELLE_OUTLINE_TOOL,
                    "import", book, toc});
    ASSERT_TRUE(killed.started) << killed.start_error;
    const std::string traced = ReadFileBytes(trace);
    const size_t last = traced.rfind("unlink(");
    if (killed.Succeeded() || last == std::string::npos ||
        traced.compare(last + 8, kept_folder.size(), kept_folder) != 0) {
      if (fs::exists(kept_folder)) fs::remove_all(kept_folder);
      continue;
    }
    int removal = 0;
    for (size_t at = traced.find("unlink(\"" + kept_folder); at != std::string::npos;
         at = traced.find("unlink(\"" + kept_folder, at + 1)) {
      ++removal;
    }
    met.insert(removal);
    EXPECT_NE(PrintOutline(book).find("\"Stored\""), std::string::npos) << removal;
    const testing::ProgramRun next = RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "pages", book}, "");
    for (const std::string& name : fs::exists(kept_folder) ? Entries(kept_folder) : std::vector<std::string>{}) {
      EXPECT_FALSE(name.ends_with(".writing")) << removal;
      EXPECT_NE(next.error_output.find("kept in " + kept_folder + "/" + name), std::string::npos)
          << removal << ": " << name << " is not named: " << next.error_output;
    }
    fs::remove_all(kept_folder);
  }
  EXPECT_EQ(met, (std::set<int>{1, 2})) << "the kill met both removals in the kept folder";
}

// A full disk: the growth must fit before the first byte is written, and
// the document is refused untouched when it does not.
TEST_F(InPlace, AGrowthThatDoesNotFitIsRefusedBeforeTheDocumentIsTouched) {
  const std::string disk = dir_ / "disk";
  fs::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << std::strerror(errno);
  mounted_.push_back(disk);
  const std::string shelf = disk + "/shelf", book = shelf + "/book.djvu";
  fs::create_directory(shelf);
  testing::MakeDjvuDocument(book, 3);
  {  // Fill what is left.
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(512, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  MakeImmutable(shelf);
  const std::string before = ReadFileBytes(book);
  const testing::ProgramRun r = RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "import", book, dir_ / "toc.txt"}, "");
  EXPECT_NE(r.exit_status, 0);
  EXPECT_NE(r.error_output.find("bytes free; nothing was stored"), std::string::npos) << r.error_output;
  EXPECT_NE(r.error_output.find("left as it was"), std::string::npos) << r.error_output;
  EXPECT_EQ(ReadFileBytes(book), before);
  const std::string kept_folder = dir_ / "data/quirandelle/kept";
  EXPECT_TRUE(!fs::exists(kept_folder) || Entries(kept_folder).empty());
}

}  // namespace
}  // namespace quirandelle
