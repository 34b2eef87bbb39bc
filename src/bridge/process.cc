#include "bridge/process.h"
#include "bridge/run_files.h"
#include "outline/translation.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace quirandelle {
namespace {

// Owns both ends, with -1 for a closed one, so that each is closed once on whichever path
// RunProcess returns. It cannot be copied, as two owners would close the same descriptor.
struct Pipe {
  int fd[2] = {-1, -1};
  // Close-on-exec keeps the original descriptors out of the child; the copies that dup2 makes as
  // its outputs stay open.
  bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
  Pipe() = default;
  Pipe(const Pipe&) = delete;
  void Close(int end) {
    if (fd[end] >= 0) close(fd[end]);
    fd[end] = -1;
  }
  ~Pipe() {
    Close(0);
    Close(1);
  }
};

std::string ErrnoText(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

}  // namespace

// A name with a slash is tested as it stands and not searched for. Otherwise the first match in
// PATH order wins.
std::string FindOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    return access(program.c_str(), X_OK) == 0 ? program : std::string();
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // `<=` lets a trailing colon count as one more, empty entry: "/a:" tries "/a" and then ".".
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    struct stat st;
    // Directories usually pass the X_OK test too, so a regular file is asked for.
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return {};
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  ProcessResult result;
  if (argv.empty()) {
    result.start_error = "no program given";
    return result;
  }
  const std::string program = FindOnPath(argv[0]);
  if (program.empty()) {
    result.not_found = true;
    result.start_error = Arg(translate("quirandelle", "%1 was not found on the search path (PATH)"), argv[0]);
    return result;
  }

  Pipe out, err;
  int out_file = -1;
  if (!err.Open() || (options.stdout_path.empty() && !out.Open())) {
    result.start_error = ErrnoText(translate("quirandelle", "cannot create a pipe").c_str(), errno);
    return result;
  }
  if (!options.stdout_path.empty()) {
    out_file = open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out_file < 0) {
      result.start_error = ErrnoText(Arg(translate("quirandelle", "cannot write %1"), options.stdout_path).c_str(), errno);
      return result;
    }
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_file >= 0 ? out_file : out.fd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
  if (!options.working_directory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.working_directory.c_str());
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // A group of its own, so that a cancel ends what the program started too
  // (a wrapper's own children hold the outputs open). The fatal signals wait
  // until the group is known to the cleanup that ends it with the run.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t fatal, before;
  sigemptyset(&fatal);
  for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&fatal, s);
  pthread_sigmask(SIG_BLOCK, &fatal, &before);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &before);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  pid_t pid;
  const int spawn_error =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, args.data(), environ);
  const int group_slot = spawn_error == 0 ? EndGroupAtExit(pid) : -1;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (out_file >= 0) close(out_file);
  if (spawn_error != 0) {
    result.start_error = ErrnoText(Arg(translate("quirandelle", "cannot start %1"), program).c_str(), spawn_error);
    return result;
  }
  result.started = true;
  out.Close(1);
  err.Close(1);
  // Output that goes to a file is watched as the file grows.
  int watched_file = -1;
  off_t watched_to = 0;
  if (options.watch_output && !options.stdout_path.empty()) {
    watched_file = open(options.stdout_path.c_str(), O_RDONLY | O_CLOEXEC);
  }

  // Drain both outputs together, so that neither can block the program on a
  // full pipe; between reads, ask whether it is still wanted. The program is
  // reaped only at the end: until then its number stays its group's, and
  // signalling the group can reach no other process.
  using Clock = std::chrono::steady_clock;
  Clock::time_point kill_at{};
  bool exited = false, lost = false, killed = false;
  // Whether the program has ended, without reaping it.
  const auto see_exit = [&](bool block) {
    siginfo_t info{};
    while (!exited) {
      if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | (block ? 0 : WNOHANG)) == 0) {
        exited = info.si_pid == pid;
        return;
      }
      if (errno != EINTR) exited = lost = true;
    }
  };
  // Readable once the program has ended (Linux 5.3 on; without it the
  // wait below looks again every 50 ms).
  struct ExitFd {
    int fd;
    ~ExitFd() {
      if (fd >= 0) close(fd);
    }
  } exit_fd{static_cast<int>(syscall(SYS_pidfd_open, pid, 0))};
  char buffer[65536];
  bool stop = false;  // the output watch has seen enough
  for (;;) {
    pollfd fds[2];
    int n = 0;
    if (out.fd[0] >= 0) fds[n++] = {out.fd[0], POLLIN, 0};
    if (err.fd[0] >= 0) fds[n++] = {err.fd[0], POLLIN, 0};
    const bool watching = options.keep_waiting || result.cancelled || watched_file >= 0;
    if (n == 0) {
      // Both outputs are closed; the program may still be running, or be
      // just about to be done: its exit wakes the wait at once, never a
      // fixed sleep after it.
      see_exit(!watching);
      if (exited) break;
      pollfd done{exit_fd.fd, POLLIN, 0};
      poll(exit_fd.fd >= 0 ? &done : nullptr, exit_fd.fd >= 0 ? 1 : 0, 50);
    } else if (poll(fds, n, watching ? 50 : -1) < 0 && errno != EINTR) {
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      const bool is_out = fds[i].fd == out.fd[0];
      const ssize_t r = read(fds[i].fd, buffer, sizeof buffer);
      if (r > 0) {
        (is_out ? result.output : result.error_output).append(buffer, static_cast<size_t>(r));
        if (is_out && options.watch_output && !result.cancelled &&
            !options.watch_output(std::string_view(buffer, static_cast<size_t>(r)))) {
          stop = true;
        }
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        (is_out ? out : err).Close(0);
      }
    }
    while (watched_file >= 0 && !result.cancelled && !stop) {
      const ssize_t r = pread(watched_file, buffer, sizeof buffer, watched_to);
      if (r <= 0) break;
      watched_to += r;
      stop = !options.watch_output(std::string_view(buffer, static_cast<size_t>(r)));
    }
    if (!result.cancelled && (stop || StopAsked(options.keep_waiting))) {
      result.cancelled = true;
      kill(-pid, SIGTERM);
      kill_at = Clock::now() + std::chrono::seconds(1);
    }
    if (result.cancelled) {
      if (!killed && Clock::now() >= kill_at) {
        kill(-pid, SIGKILL);
        killed = true;
      }
      // What left the group and still holds the outputs is not waited for.
      see_exit(false);
      if (exited && killed) break;
    }
  }
  see_exit(true);
  ForgetGroupAtExit(group_slot);
  if (watched_file >= 0) close(watched_file);
  int status = 0;
  if (!lost) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  result.exit_status = !lost && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace quirandelle
