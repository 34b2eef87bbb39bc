// This run's private directory for the exchange file, and its removal
// however the run ends.
#include "bridge/djvused.h"
#include "outline/translation.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace quirandelle {

namespace {

// Private directories of this process, kept where a signal handler can
// reach them without allocating: a SIGTERM, a lost display or any exit that
// skips destructors still removes them.
constexpr int kSlots = 8;
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
Slot g_slots[kSlots];

// Removes the files of a flat directory and the directory, with system calls
// only: safe in a signal handler.
void RemoveFlatDirectory(const char* path) {
  const int dir = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    alignas(8) char buffer[4096];
    for (;;) {
      const long n = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
        const char* name = entry->d_name;
        if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))) unlinkat(dir, name, 0);
        at += entry->d_reclen;
      }
    }
    close(dir);
  }
  rmdir(path);
}

void RemoveRegistered() {
  for (Slot& slot : g_slots) {
    if (slot.used.exchange(false)) RemoveFlatDirectory(slot.path);
  }
}

void OnFatalSignal(int signal_number) {
  RemoveRegistered();
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void InstallCleanupOnce() {
  static const bool installed = [] {
    std::atexit(RemoveRegistered);
    for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
      struct sigaction old{};
      // A signal the parent chose to ignore stays ignored.
      if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      struct sigaction action{};
      action.sa_handler = OnFatalSignal;
      sigemptyset(&action.sa_mask);
      sigaction(s, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

// When this process started, in clock ticks after boot: with the process
// number it names a run, since numbers are used again.
unsigned long long StartTimeOf(const std::string& pid) {
  std::ifstream stat_file("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
  const size_t close_paren = text.rfind(')');
  if (close_paren == std::string::npos) return 0;
  std::istringstream fields(text.substr(close_paren + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
  }
  return 0;
}

// "quirandelle-PID.START-XXXXXX" directories of runs that are gone (ended by
// SIGKILL or a power cut), removed.
void RemoveLeftovers(const std::vector<std::string>& bases) {
  for (const std::string& base : bases) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
      const std::string name = entry.path().filename();
      if (!name.starts_with("quirandelle-")) continue;
      const size_t dot = name.find('.', 12), dash = name.find('-', 12);
      if (dot == std::string::npos || dash == std::string::npos || dot > dash) continue;
      const std::string pid = name.substr(12, dot - 12);
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      struct stat st;
      if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
      const unsigned long long start = std::strtoull(name.substr(dot + 1, dash - dot - 1).c_str(), nullptr, 10);
      if (StartTimeOf(pid) == start) continue;  // that run is still going
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

}  // namespace

PrivateDirectory::PrivateDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  std::vector<std::string> bases;
  for (const char* base : {runtime, tmp, "/tmp"}) {
    if (base != nullptr && *base != 0) bases.emplace_back(base);
  }
  static const bool swept = (RemoveLeftovers(bases), true);
  (void)swept;
  const std::string owner = std::to_string(getpid()) + "." + std::to_string(StartTimeOf("self"));
  // mkdtemp makes the directory 0700: no other user can read or replace the
  // exchange file in it.
  for (const std::string& base : bases) {
    std::string pattern = base + "/quirandelle-" + owner + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      break;
    }
  }
  if (path_.empty()) {
    error_ = translate("quirandelle", "cannot make a private directory for the exchange file: ") + std::strerror(errno);
    return;
  }
  InstallCleanupOnce();
  if (path_.size() < PATH_MAX) {
    for (Slot& slot : g_slots) {
      bool expected = false;
      if (slot.used.load()) continue;
      std::memcpy(slot.path, path_.c_str(), path_.size() + 1);
      if (slot.used.compare_exchange_strong(expected, true)) break;
    }
  }
}

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  for (Slot& slot : g_slots) {
    if (slot.used.load() && path_ == slot.path) slot.used.store(false);
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quirandelle
