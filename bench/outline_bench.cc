// Both conversions on a generated outline of 20,000 bookmarks (about 1 MB as
// djvused prints it), beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "generated_outline.h"
#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

void BM_PlainCopy(benchmark::State& state) {
  const std::string& in = PrintedOutline();
  std::string out(in.size(), '\0');
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_PlainCopy);

// Printed outline to the editor's UTF-16 text, as opening a document does.
void BM_ReadOutline(benchmark::State& state) {
  const std::string& in = PrintedOutline();
  for (auto _ : state) {
    ReadOutlineResult r = OutlineReader(in).Run();
    benchmark::DoNotOptimize(r.text.data());
  }
  state.SetBytesProcessed(state.iterations() * in.size());
  state.counters["bookmarks"] = kGeneratedBookmarks;
}
BENCHMARK(BM_ReadOutline);

// The editor's UTF-16 text to the s-expression, as saving does: UTF-8 first.
void BM_ComposeOutline(benchmark::State& state) {
  const std::u16string text = OutlineReader(PrintedOutline()).Run().text;
  std::string utf8;
  for (auto _ : state) {
    utf8.clear();
    AppendUtf16AsUtf8(text, utf8);
    utf8.append("\r\n");
    std::string sexp = ComposeOutline(utf8);
    benchmark::DoNotOptimize(sexp.data());
  }
  // Measured against the printed size, so the two directions compare.
  state.SetBytesProcessed(state.iterations() * PrintedOutline().size());
}
BENCHMARK(BM_ComposeOutline);

// The reader's pass alone, without the conversion to UTF-16.
void BM_ReadOutlineBytesOnly(benchmark::State& state) {
  const std::string& in = PrintedOutline();
  for (auto _ : state) {
    OutlineReader reader(in);
    std::string bytes = reader.ReadBytes();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_ReadOutlineBytesOnly);

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  // Keep freed memory in the process: otherwise glibc hands the megabyte
  // buffers back to the kernel after every iteration and the loop measures
  // this virtual machine's page faults instead of the conversion. (Run with
  // QUIRANDELLE_BENCH_COLD=1 to see the cost with fresh pages every time.)
  if (!std::getenv("QUIRANDELLE_BENCH_COLD")) {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
