/*
 * Runs tools, writes files and makes scratch directories for the benchmarks; a failure detected
 * here ends in Fail, so callers get no status to check.
 */
#include "bench_support.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>

namespace quirandelle {

void Fail(const std::string& what) {
  std::fprintf(stderr, "benchmark: %s\n", what.c_str());
  // exit does not unwind the stack, so destructors of the callers' locals do not run.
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
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quirandelle-bench-XXXXXX";
  // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp failed");
  return pattern;
}

}  // namespace quirandelle
