/*
 * Runs child processes and prepares files for the benchmarks, sending failures through Fail, which
 * exits with status 1, so callers get no error to check.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace quirandelle {

void Fail(const std::string& what) {
  std::fprintf(stderr, "benchmark: %s\n", what.c_str());
  std::exit(1);
}

void Run(const std::vector<std::string>& argv, const ProcessOptions& options) {
  const ProcessResult r = RunProcess(argv, options);
  if (!r.Succeeded()) Fail(argv[0] + ": " + r.start_error + r.error_output);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.good()) Fail("cannot write " + path);
}

std::string MakeScratchDirectory() {
  // An empty TMPDIR counts as unset; otherwise the directory would be made at the file system's
  // root.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quirandelle-bench-XXXXXX";
  // mkdtemp overwrites the six X's in place, so pattern then holds the finished path.
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp failed");
  return pattern;
}

double RunWholeProcess(const std::vector<std::string>& argv, const std::string& input, int expected_status,
                       bool quiet) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  // The pointers borrow argv's strings, which must outlive the spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  rusage usage{};
  // The order matters: pid is waited for only after a successful spawn, and a child killed by a
  // signal fails whatever status was expected. wait4 gives this child's usage, not a total over
  // earlier children.
  if (started != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != expected_status) {
    Fail(argv[0] + (argv.size() > 1 ? " " + argv[1] : std::string()) + " failed");
  }
  // For example, 1 s 250000 µs user and 0 s 500000 µs system give 1.75.
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

}  // namespace quirandelle
