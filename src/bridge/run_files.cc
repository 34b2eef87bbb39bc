/*
 * Keeps two fixed tables, one of paths to remove and one of process groups to end, that normal
 * exit and the fatal signals both work through. Registering claims a free slot and returns its
 * number; the caller hands that number back once it has cleaned up itself. The first registration
 * of either kind installs the handlers. Owner names pair a process number with its start time from
 * /proc, so that a reused number is not taken for the old run.
 */
#include "bridge/run_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quirandelle {
namespace {

// Kept where a signal handler can reach them without allocating: a SIGTERM,
// a lost display or any exit that skips destructors still removes them.
constexpr int kSlots = 16;
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
Slot g_slots[kSlots];
std::atomic<pid_t> g_groups[kSlots];  // 0: free

void RemoveRegistered() {
  // A program still at work could write into what is removed next.
  for (std::atomic<pid_t>& group : g_groups) {
    // Taking the entry out as it is read means that a signal arriving during the exit cleanup does
    // not handle the same group twice.
    const pid_t leader = group.exchange(0);
    if (leader <= 0) continue;
    // The negative number signals the whole group, while the wait below reaps its leader alone.
    kill(-leader, SIGKILL);
    while (waitpid(leader, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  for (Slot& slot : g_slots) {
    if (slot.used.exchange(false)) RemoveFileOrFlatFolder(slot.path);
  }
}

void OnFatalSignal(int signal_number) {
  RemoveRegistered();
  ::signal(signal_number, SIG_DFL);
  // The signal is blocked while its handler runs, so this one takes effect on return, and the
  // parent sees a run ended by that signal.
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

// When the process `pid` ("self" for this one) started, in clock ticks after
// boot; 0 when there is no such process.
unsigned long long StartTimeOf(const std::string& pid) {
  std::ifstream stat_file("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may itself hold spaces or a ')', so fields are
  // counted from the last one: in "812 (a) b) S 1", the text resumes at "S", field 3.
  const size_t close_paren = text.rfind(')');
  if (close_paren == std::string::npos) return 0;
  std::istringstream fields(text.substr(close_paren + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
  }
  return 0;
}

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

std::string RunOwner() {
  // Not kept: a forked child is a run of its own.
  return std::to_string(getpid()) + "." + std::to_string(StartTimeOf("self"));
}

// For "812.5000", a process 812 that started at 9000 gives false, as does no process 812, whose
// start reads as 0. A malformed owner gives true, so that RemoveLeftovers spares its folder.
bool RunIsAlive(std::string_view owner) {
  const size_t dot = owner.find('.');
  if (dot == std::string_view::npos) return true;
  const std::string_view pid = owner.substr(0, dot), start = owner.substr(dot + 1);
  if (!AllDigits(pid) || !AllDigits(start)) return true;
  return StartTimeOf(std::string(pid)) == std::strtoull(std::string(start).c_str(), nullptr, 10);
}

int RemoveAtExit(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  InstallCleanupOnce();
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = g_slots[i];
    if (slot.used.load()) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    bool expected = false;
    if (slot.used.compare_exchange_strong(expected, true)) return i;
  }
  return -1;
}

void ForgetAtExit(int slot) {
  if (slot >= 0 && slot < kSlots) g_slots[slot].used.store(false);
}

int EndGroupAtExit(pid_t group) {
  InstallCleanupOnce();
  for (int i = 0; i < kSlots; ++i) {
    // Reset on each turn, since a failed exchange overwrites it with the group found there.
    pid_t expected = 0;
    if (g_groups[i].compare_exchange_strong(expected, group)) return i;
  }
  return -1;
}

void ForgetGroupAtExit(int slot) {
  if (slot >= 0 && slot < kSlots) g_groups[slot].store(0);
}

void RemoveFileOrFlatFolder(const char* path) {
  if (unlink(path) == 0) return;
  const int dir = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
  // Fails on a folder that still holds a subfolder, which the loop above does not descend into.
  rmdir(path);
}

}  // namespace quirandelle
