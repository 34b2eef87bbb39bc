// Opening and saving a document of 300 pages with 2,000 or 20,000
// bookmarks, beside the bare djvused commands that do the same work on the
// same document in the same run: what the program adds is the difference.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "bench_support.h"
#include "bridge/process.h"
#include "document/open_outline.h"
#include "document/outline_document.h"
#include "generated_outline.h"
#include "outline/outline_reader.h"

namespace quirandelle {
namespace {

constexpr int kPages = 300;

// A bundled document of 300 pages, made with DjVuLibre's tools, holding
// a generated outline; the program's exchange directory beside it.
struct Workspace {
  std::string directory;
  std::string document;
  std::string exchange;

  explicit Workspace(int bookmarks) {
    directory = MakeScratchDirectory();
    exchange = directory + "/program";
    std::filesystem::create_directory(exchange);
    document = directory + "/book.djvu";

    std::vector<std::string> djvm = {"djvm", "-c", document};
    for (int page = 1; page <= kPages; ++page) {
      std::string pbm = "P1\n8 8\n";
      for (int i = 0; i < 64; ++i) pbm += (i + page) % 3 == 0 ? "1 " : "0 ";
      const std::string name = directory + "/p" + std::to_string(page);
      WriteFile(name + ".pbm", pbm);
      Run({"cjb2", name + ".pbm", name + ".djvu"});
      djvm.push_back(name + ".djvu");
    }
    Run(djvm);
    WriteFile(directory + "/outline", PrintedOutline(bookmarks));
    Run({"djvused", document, "-e", "set-outline outline", "-s"}, {.working_directory = directory});
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
};

Workspace& TheWorkspace(int bookmarks = kGeneratedBookmarks) {
  static std::map<int, std::unique_ptr<Workspace>> made;
  std::unique_ptr<Workspace>& w = made[bookmarks];
  if (!w) w = std::make_unique<Workspace>(bookmarks);
  return *w;
}

// What opening costs at the least: djvused printing the outline into a file.
void BM_BareDjvusedPrint(benchmark::State& state) {
  Workspace& w = TheWorkspace(static_cast<int>(state.range(0)));
  const std::string out = w.directory + "/printed";
  for (auto _ : state) {
    Run({"djvused", w.document, "-e", "print-outline"}, {.stdout_path = out});
  }
}
BENCHMARK(BM_BareDjvusedPrint)->Arg(2000)->Arg(20000)->ArgName("bookmarks")->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening: djvused, the exchange file read back, the outline to the editor's text.
void BM_OpenDocument(benchmark::State& state) {
  Workspace& w = TheWorkspace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ReadOutline opened = ReadDocumentOutline(w.document, w.exchange);
    if (!opened.ok()) Fail("open: " + opened.failure().message);
    benchmark::DoNotOptimize(opened->text.data());
  }
}
BENCHMARK(BM_OpenDocument)->Arg(2000)->Arg(20000)->ArgName("bookmarks")->Unit(benchmark::kMillisecond)->UseRealTime();

// The extra run at opening: djvused listing the pages, read into the page map.
void BM_ListPages(benchmark::State& state) {
  Workspace& w = TheWorkspace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ListedPages listed = ListDocumentPages(w.document);
    if (!listed.ok() || listed->size() != kPages) Fail("pages: " + listed.failure().message);
  }
}
BENCHMARK(BM_ListPages)->Arg(2000)->Arg(20000)->ArgName("bookmarks")->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening as the window does it: the outline, then the pages.
void BM_OpenDocumentWithPages(benchmark::State& state) {
  Workspace& w = TheWorkspace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ReadOutline opened = ReadDocumentOutline(w.document, w.exchange);
    if (!opened.ok()) Fail("open: " + opened.failure().message);
    ListedPages listed = ListDocumentPages(w.document);
    benchmark::DoNotOptimize(listed->size());
  }
}
BENCHMARK(BM_OpenDocumentWithPages)->Arg(2000)->Arg(20000)->ArgName("bookmarks")->Unit(benchmark::kMillisecond)->UseRealTime();

// What open does now: the outline and the pages from one djvused run.
void BM_OpenDocumentAndPagesInOneRun(benchmark::State& state) {
  Workspace& w = TheWorkspace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ListedPages listed;
    ReadOutline opened = ReadDocumentOutlineAndPages(w.document, w.exchange, listed);
    if (!opened.ok() || !listed.ok()) Fail("open: " + opened.failure().message + listed.failure().message);
    benchmark::DoNotOptimize(listed->size());
  }
}
BENCHMARK(BM_OpenDocumentAndPagesInOneRun)->Arg(2000)->Arg(20000)->ArgName("bookmarks")->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening as the window runs it: with a callback that may stop djvused,
// which makes the wait for its exit watch instead of block.
void BM_OpenDocumentAndPagesAsTheWindowDoes(benchmark::State& state) {
  Workspace& w = TheWorkspace(static_cast<int>(state.range(0)));
  const KeepWaiting keep_waiting = [] { return true; };
  for (auto _ : state) {
    ListedPages listed;
    ReadOutline opened = ReadDocumentOutlineAndPages(w.document, w.exchange, listed, keep_waiting);
    if (!opened.ok() || !listed.ok()) Fail("open: " + opened.failure().message + listed.failure().message);
    benchmark::DoNotOptimize(listed->size());
  }
}
BENCHMARK(BM_OpenDocumentAndPagesAsTheWindowDoes)
    ->Arg(2000)
    ->Arg(20000)
    ->ArgName("bookmarks")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
    // As Save does it: composed, then stored.
    const ComposedOutline composed = ComposeEditorText(text);
    if (composed.malformed()) Fail("save: " + DescribeFault(composed.fault));
    const Stored stored = StoreOutlineExpression(w.document, composed.expression, w.exchange);
    if (!stored.ok()) Fail("save: " + stored.failure().message);
  }
  state.counters["bookmarks"] = kGeneratedBookmarks;
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving as the window runs it, with a callback that may stop djvused.
void BM_SaveDocumentAsTheWindowDoes(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  const std::u16string text = OutlineReader(PrintedOutline()).Run().text;
  const KeepWaiting keep_waiting = [] { return true; };
  for (auto _ : state) {
    const ComposedOutline composed = ComposeEditorText(text);
    if (composed.malformed()) Fail("save: " + DescribeFault(composed.fault));
    const Stored stored = StoreOutlineExpression(w.document, composed.expression, w.exchange, keep_waiting);
    if (!stored.ok()) Fail("save: " + stored.failure().message);
  }
  state.counters["bookmarks"] = kGeneratedBookmarks;
}
BENCHMARK(BM_SaveDocumentAsTheWindowDoes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The problems marked after a key in the 20,000 lines of the generated
// outline: the model follows a changed line (a page field typed and taken
// back, by turns), then every line is checked again against pages known.
void BM_ProblemsAfterAKey(benchmark::State& state) {
  const std::u16string text = OutlineReader(PrintedOutline()).Run().text;
  const auto pages = ParsePageList([] {
    std::string listing = "6000\n";
    for (int p = 1; p <= 6000; ++p) listing += std::to_string(p) + " P 64  p" + std::to_string(p) + ".djvu\n";
    return listing;
  }());
  PlainTextLines lines(text);
  OpenOutline outline;
  outline.SetPages(&*pages);
  outline.Reset(lines);
  const size_t line = lines.LineCount() / 2;
  const Selection span = lines.LineSpan(line);
  std::u16string edited = text;
  edited.insert(static_cast<size_t>(span.end), u"0");
  const PlainTextLines before(text), after(std::move(edited));
  bool typed = false;
  size_t marked = 0;
  for (auto _ : state) {
    typed = !typed;
    outline.Follow(line, 1, 1, typed ? after : before);
    marked = outline.Problems().size();
    benchmark::DoNotOptimize(marked);
  }
  state.counters["lines"] = static_cast<double>(lines.LineCount());
  state.counters["marked"] = static_cast<double>(marked);
}
BENCHMARK(BM_ProblemsAfterAKey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
