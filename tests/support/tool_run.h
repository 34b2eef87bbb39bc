// The command-line tool run in the test's own process, as its main runs it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/outline_tool.h"

namespace quirandelle::testing {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline ToolRun Tool(std::vector<std::string> args, const std::string& stdin_text = "") {
  std::istringstream in(stdin_text);
  std::ostringstream out, err;
  const int status = RunOutlineTool(args, in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace quirandelle::testing
