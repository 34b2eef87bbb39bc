#pragma once

#include <string>
#include <vector>

namespace quirandelle {

struct StartupArguments {
  std::string program_directory;  // absolute; "settings", "content" and "help.txt" live here
  std::string document_path;      // the first argument, whole, made absolute; empty for none
};

// `argv` as main received it. `current_directory` makes a relative program
// path and a relative document path absolute; `executable` (the running program's own path) stands in
// when argv[0] holds no '/'.
StartupArguments ParseCommandLine(const std::vector<std::string>& argv,
                                  const std::string& current_directory,
                                  const std::string& executable);

}  // namespace quirandelle
