// What the benchmark programs share: running DjVuLibre's tools to make their
// documents, and giving up loudly when that fails.
#pragma once

#include <string>
#include <vector>

#include "bridge/process.h"

namespace quirandelle {

// Prints what went wrong and ends the program.
[[noreturn]] void Fail(const std::string& what);
// Runs a tool; a tool that fails ends the program.
void Run(const std::vector<std::string>& argv, const ProcessOptions& options = {});
void WriteFile(const std::string& path, const std::string& bytes);
// A fresh directory under the temporary directory.
std::string MakeScratchDirectory();
// Runs `argv` as a whole process, `input` on its standard input and its
// output thrown away (its errors too, with `quiet`); it must end with
// `expected_status`. The child's CPU seconds, user and system, every thread.
double RunWholeProcess(const std::vector<std::string>& argv, const std::string& input = "/dev/null",
                       int expected_status = 0, bool quiet = true);

}  // namespace quirandelle
