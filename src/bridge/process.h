#pragma once

#include <string>
#include <vector>

namespace quirandelle {

struct ProcessOptions {
  std::string working_directory;  // empty: the current one
  std::string stdout_path;        // empty: standard output is collected in `output`
  std::string stdin_data;         // given to the program on its standard input
};

struct ProcessResult {
  bool started = false;
  std::string start_error;   // why the program could not be started
  int exit_status = -1;      // the exit code, or -1 when it ended by a signal
  std::string output;        // standard output, when not sent to a file
  std::string error_output;  // standard error
  bool Succeeded() const { return started && exit_status == 0; }
};

// Starts argv[0], found on PATH, with the arguments as they are (never through
// a shell) and waits until it has ended.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// The full path of `program` as found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace quirandelle
