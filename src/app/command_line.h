#pragma once

#include <string>
#include <vector>

namespace quirandelle {

inline constexpr const char* kProgramName = "quirandelle";
inline constexpr const char* kTitleSuffix = " - quirandelle";

struct StartupArguments {
  std::string program_directory;  // absolute; "settings", "content" and "help.txt" live here
  std::string document_path;      // the first argument, whole; empty for none
  std::string title;              // the document's file name and the suffix, or the program name
};

// `argv` as main received it. `current_directory` makes a relative program
// path absolute; `executable` (the running program's own path) stands in
// when argv[0] holds no '/'.
StartupArguments ParseCommandLine(const std::vector<std::string>& argv,
                                  const std::string& current_directory,
                                  const std::string& executable);

// The part after the last '/'.
std::string FileNameOf(const std::string& path);

}  // namespace quirandelle
