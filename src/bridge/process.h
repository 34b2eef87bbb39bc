#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "outline/failure.h"

namespace quirandelle {

// Told how far a long piece of work has come: what it does now (for
// people), and `done` of `of` steps.
using WorkProgress = std::function<void(const std::string& what, size_t done, size_t of)>;
// Told each piece of a program's standard output as it comes; false ends
// the program as a cancel does.
using WatchOutput = std::function<bool(std::string_view piece)>;

struct ProcessOptions {
  std::string working_directory;  // empty: the current one
  std::string stdout_path;        // empty: standard output is collected in `output`
  KeepWaiting keep_waiting;       // asked about every 50 ms; empty: wait until the program ends
  WatchOutput watch_output;       // also when it goes to `stdout_path`, read back from there
};

struct ProcessResult {
  bool started = false;
  bool not_found = false;    // no such program on PATH
  bool cancelled = false;    // ended because keep_waiting said so
  std::string start_error;   // why the program could not be started
  int exit_status = -1;      // the exit code, or -1 when it ended by a signal
  std::string output;        // standard output, when not sent to a file
  std::string error_output;  // standard error
  bool Succeeded() const { return started && !cancelled && exit_status == 0; }
};

// Starts argv[0], found on PATH, with the arguments as they are (never through
// a shell), standard input empty, and waits until it has ended. It runs in
// a process group of its own: a program that is cancelled gets SIGTERM with
// all it started, and SIGKILL a second later. A run that ends by a signal,
// or exits, while it waits kills the group first.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// The full path of `program` as found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace quirandelle
