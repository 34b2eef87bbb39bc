// Both conversions on a generated outline of 20,000 bookmarks (about 1 MB as
// djvused prints it), beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// An outline as print-outline writes it: non-ASCII as octal escapes, nested
// up to six levels, some destinations into component files.
const std::string& PrintedOutline() {
  static const std::string printed = [] {
    const char* cyrillic[] = {R"(\320\223\320\273\320\260\320\262\320\260)",        // Глава
                              R"(\320\240\320\260\320\267\320\264\320\265\320\273)",  // Раздел
                              R"(\320\247\320\260\321\201\321\202\321\214)"};         // Часть
    std::string s = "(bookmarks";
    int depth = 0;
    for (int i = 0; i < 20000; ++i) {
      const int want = (i * 7 / 3) % 6;  // wanders between 0 and 5
      const int target = i == 0 ? 0 : (want > depth ? depth + 1 : want);
      if (i > 0) {
        if (target <= depth) s.append(depth - target + 1, ')');
      }
      depth = target;
      s += "\n";
      s.append(depth + 1, ' ');
      s += "(\"";
      if (i % 2 == 0) {
        s += cyrillic[i % 3];
        s += " " + std::to_string(i);
      } else {
        s += "Chapter " + std::to_string(i) + " of the \\\"book\\\"";
      }
      s += "\"\n";
      s.append(depth + 2, ' ');
      s += i % 50 == 0 ? "\"appendix.djvu#" : "\"#";
      s += std::to_string(1 + i / 4) + "\"";
    }
    s.append(depth + 1, ')');
    s += " )\n";
    return s;
  }();
  return printed;
}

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
  state.counters["bookmarks"] = 20000;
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
