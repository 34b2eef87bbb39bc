// The command-line tool as a whole process on the generated outline of
// 20,000 bookmarks: `text` (printed outline to text) and `sexp` (text to
// s-expression), beside `cat` of the same input in the same run, and
// `--help`, which is the tool's start-up and little else; and `text` of an
// outline nested 100,000 deep (1.2 MB), which it refuses at the 101st level
// with exit status 1. Each run
// reads its input from a file and writes to /dev/null; the time is the wall
// time of the process, and "cpu_ms" its own user and system time. With
// QUIRANDELLE_OTHER_TOOL naming another build of the tool (an older one, say),
// that one is run too, in the same run, as BM_OtherText and BM_OtherSexp.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
  std::string deep;     // printed, nested 100,000 deep
  size_t printed_size = 0, text_size = 0, deep_size = 0;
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
    std::string deep = "(bookmarks";
    for (int d = 0; d < 100000; ++d) deep += "\n (\"T\" \"#1\"";
    deep += std::string(100001, ')') + "\n";
    in.deep = dir + "/deep.sexp";
    WriteFile(in.deep, deep);
    in.deep_size = deep.size();
    return in;
  }();
  return inputs;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv, const std::string& input,
             size_t bytes, int expected_status = 0) {
  double cpu = 0;
  // A refusal that is expected is not printed at every run.
  for (auto _ : state) cpu += RunWholeProcess(argv, input, expected_status, expected_status != 0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
}

void BM_CatPrinted(benchmark::State& state) {
  Measure(state, {"cat"}, Files().printed, Files().printed_size);
}
void BM_ToolText(benchmark::State& state) {
  Measure(state, {QUIRANDELLE_OUTLINE_TOOL, "text"}, Files().printed, Files().printed_size);
}
void BM_ToolTextTooDeep(benchmark::State& state) {
  Measure(state, {QUIRANDELLE_OUTLINE_TOOL, "text"}, Files().deep, Files().deep_size, 1);
}
void BM_CatText(benchmark::State& state) { Measure(state, {"cat"}, Files().text, Files().text_size); }
void BM_ToolSexp(benchmark::State& state) {
  Measure(state, {QUIRANDELLE_OUTLINE_TOOL, "sexp"}, Files().text, Files().text_size);
}
void BM_ToolHelp(benchmark::State& state) { Measure(state, {QUIRANDELLE_OUTLINE_TOOL, "--help"}, "/dev/null", 0); }
void BM_OtherHelp(benchmark::State& state, const char* tool) { Measure(state, {tool, "--help"}, "/dev/null", 0); }
void BM_OtherText(benchmark::State& state, const char* tool) {
  Measure(state, {tool, "text"}, Files().printed, Files().printed_size);
}
void BM_OtherSexp(benchmark::State& state, const char* tool) {
  Measure(state, {tool, "sexp"}, Files().text, Files().text_size);
}

void Register() {
  for (auto* b : {benchmark::RegisterBenchmark("BM_CatPrinted", BM_CatPrinted),
                  benchmark::RegisterBenchmark("BM_ToolText", BM_ToolText),
                  benchmark::RegisterBenchmark("BM_ToolTextTooDeep", BM_ToolTextTooDeep),
                  benchmark::RegisterBenchmark("BM_CatText", BM_CatText),
                  benchmark::RegisterBenchmark("BM_ToolSexp", BM_ToolSexp),
                  benchmark::RegisterBenchmark("BM_ToolHelp", BM_ToolHelp)}) {
    b->UseRealTime()->Unit(benchmark::kMillisecond);
  }
  if (const char* other = std::getenv("QUIRANDELLE_OTHER_TOOL")) {
    benchmark::RegisterBenchmark("BM_OtherText", BM_OtherText, other)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OtherSexp", BM_OtherSexp, other)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OtherHelp", BM_OtherHelp, other)->UseRealTime()->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  quirandelle::Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
