// The command-line tool as a whole process on the generated outline of
// 20,000 bookmarks: `text` (printed outline to text) and `sexp` (text to
// s-expression), beside `cat` of the same input in the same run. Each run
// reads its input from a file and writes to /dev/null; the time is the wall
// time of the process, and "cpu_ms" its own user and system time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "generated_outline.h"
#include "outline/outline_reader.h"
#include "outline/outline_text_file.h"

namespace quirandelle {
namespace {

struct Inputs {
  std::string printed;  // as djvused prints it
  std::string text;     // as `text` writes it
  size_t printed_size = 0, text_size = 0;
};

const Inputs& Files() {
  static const Inputs inputs = [] {
    Inputs in;
    const std::string dir = MakeScratchDirectory();
    in.printed = dir + "/printed.sexp";
    in.text = dir + "/outline.txt";
    const std::string& printed = PrintedOutline();
    const std::string text = Utf8FileFromEditorText(OutlineReader(printed).Run().text);
    WriteFile(in.printed, printed);
    WriteFile(in.text, text);
    in.printed_size = printed.size();
    in.text_size = text.size();
    return in;
  }();
  return inputs;
}

// Runs `argv` with `input` on standard input; the child's CPU seconds.
double RunWholeProcess(const std::vector<std::string>& argv, const std::string& input) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail(argv[0] + " failed");
  }
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv, const std::string& input,
             size_t bytes) {
  double cpu = 0;
  for (auto _ : state) cpu += RunWholeProcess(argv, input);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
}

void BM_CatPrinted(benchmark::State& state) {
  Measure(state, {"cat"}, Files().printed, Files().printed_size);
}
void BM_ToolText(benchmark::State& state) {
  Measure(state, {QUIRANDELLE_OUTLINE_TOOL, "text"}, Files().printed, Files().printed_size);
}
void BM_CatText(benchmark::State& state) { Measure(state, {"cat"}, Files().text, Files().text_size); }
void BM_ToolSexp(benchmark::State& state) {
  Measure(state, {QUIRANDELLE_OUTLINE_TOOL, "sexp"}, Files().text, Files().text_size);
}
BENCHMARK(BM_CatPrinted)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolText)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatText)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolSexp)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
