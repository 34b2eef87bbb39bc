// Converting a 20,000-entry outline to and from each of the other tools'
// formats, in process: outline text -> entries -> format, and back.
#include <benchmark/benchmark.h>

#include "formats/outline_formats.h"
#include "generated_outline.h"
#include "outline/outline_reader.h"

namespace quirandelle {
namespace {

// The generated outline's text, as outline text with LF lines.
const std::string& OutlineText() {
  // Built at the first call and kept for the whole process, so later calls get a reference to the
  // same string.
  static const std::string text = [] {
    std::string bytes = OutlineReader(PrintedOutline()).ReadBytes();
    // The search resumes where the CR stood, now the LF: "a\r\nb" is cut at 1 and searched again
    // from 1. A CR without an LF stays.
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) bytes.erase(at, 1);
    return bytes + "\n";
  }();
  return text;
}

// Times parsing the outline text and writing the format together; the argument is an index into
// OutlineFormats().
void BM_To(benchmark::State& state) {
  const OutlineFormat format = OutlineFormats()[state.range(0)].format;
  state.SetLabel(std::string(InfoOf(format).name));
  for (auto _ : state) {
    const EntriesOfText entries = EntriesFromOutlineText(OutlineText());
    benchmark::DoNotOptimize(WriteOutlineFormat(format, entries.entries));
  }
  state.counters["entries"] = kGeneratedBookmarks;
}
// DenseRange includes both ends, so this makes six runs, 0 to 5, and OutlineFormats() needs at
// least six entries.
BENCHMARK(BM_To)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_From(benchmark::State& state) {
  const OutlineFormat format = OutlineFormats()[state.range(0)].format;
  state.SetLabel(std::string(InfoOf(format).name));
  // Written once before the loop, so that only reading the format and turning its entries back
  // into outline text is timed.
  const std::string text = WriteOutlineFormat(format, EntriesFromOutlineText(OutlineText()).entries).text;
  for (auto _ : state) {
    ReadEntries read = ReadOutlineFormat(format, text);
    benchmark::DoNotOptimize(OutlineTextFromEntries(read.entries));
  }
  // Throughput counts the bytes of the format's own text, not those of the outline text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_From)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_Guess(benchmark::State& state) {
  const std::string text =
      WriteOutlineFormat(OutlineFormat::kList, EntriesFromOutlineText(OutlineText()).entries).text;
  for (auto _ : state) benchmark::DoNotOptimize(GuessOutlineFormat(text));
}
BENCHMARK(BM_Guess)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
