// Opening and saving a document with 20,000 bookmarks, beside the bare
// djvused commands that do the same work on the same document in the same
// run: what the program adds is the difference.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "bridge/process.h"
#include "document/outline_document.h"
#include "generated_outline.h"
#include "outline/outline_reader.h"

namespace quirandelle {
namespace {

void Fail(const std::string& what) {
  std::fprintf(stderr, "document_bench: %s\n", what.c_str());
  std::exit(1);
}

void Run(const std::vector<std::string>& argv, const ProcessOptions& options = {}) {
  const ProcessResult r = RunProcess(argv, options);
  if (!r.Succeeded()) Fail(argv[0] + ": " + r.start_error + r.error_output);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.good()) Fail("cannot write " + path);
}

// A bundled document of a few pages, made with DjVuLibre's tools, holding
// the generated outline; the program's exchange directory beside it.
struct Workspace {
  std::string directory;
  std::string document;
  std::string exchange;

  Workspace() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quirandelle-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp failed");
    directory = pattern;
    exchange = directory + "/program";
    std::filesystem::create_directory(exchange);
    document = directory + "/book.djvu";

    std::vector<std::string> djvm = {"djvm", "-c", document};
    for (int page = 1; page <= 4; ++page) {
      std::string pbm = "P1\n8 8\n";
      for (int i = 0; i < 64; ++i) pbm += (i + page) % 3 == 0 ? "1 " : "0 ";
      const std::string name = directory + "/p" + std::to_string(page);
      WriteFile(name + ".pbm", pbm);
      Run({"cjb2", name + ".pbm", name + ".djvu"});
      djvm.push_back(name + ".djvu");
    }
    Run(djvm);
    WriteFile(directory + "/outline", PrintedOutline());
    Run({"djvused", document, "-e", "set-outline outline", "-s"}, {.working_directory = directory});
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
};

Workspace& TheWorkspace() {
  static Workspace workspace;
  return workspace;
}

// What opening costs at the least: djvused printing the outline into a file.
void BM_BareDjvusedPrint(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  const std::string out = w.directory + "/printed";
  for (auto _ : state) {
    Run({"djvused", w.document, "-e", "print-outline"}, {.stdout_path = out});
  }
  state.counters["bookmarks"] = kGeneratedBookmarks;
}
BENCHMARK(BM_BareDjvusedPrint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening: djvused, the exchange file read back, the outline to the editor's text.
void BM_OpenDocument(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  for (auto _ : state) {
    OpenedOutline opened = ReadDocumentOutline(w.document, w.exchange);
    if (!opened.outcome.ok()) Fail("open: " + opened.outcome.detail);
    benchmark::DoNotOptimize(opened.text.data());
  }
  state.counters["bookmarks"] = kGeneratedBookmarks;
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// What saving costs at the least: djvused storing an outline file already written.
void BM_BareDjvusedSet(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  for (auto _ : state) {
    Run({"djvused", w.document, "-e", "set-outline outline", "-s"},
        {.working_directory = w.directory});
  }
  state.counters["bookmarks"] = kGeneratedBookmarks;
}
BENCHMARK(BM_BareDjvusedSet)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving: the editor's text to the s-expression, the exchange file, djvused.
void BM_SaveDocument(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  const std::u16string text = OutlineReader(PrintedOutline()).Run().text;
  for (auto _ : state) {
    SavedOutline saved = StoreDocumentOutline(w.document, text, w.exchange);
    if (saved.kind != SavedOutline::Kind::kStored) Fail("save: " + saved.fault + saved.outcome.detail);
  }
  state.counters["bookmarks"] = kGeneratedBookmarks;
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
