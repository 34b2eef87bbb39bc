// Rendering a page for the preview pane: in process with DjVuLibre's
// library, beside DjVuLibre's ddjvu command rendering the same page at the
// same size in the same run (its time includes its own start), and through
// the renderer's thread and cache. Pages: letter size at 300 dpi, bitonal
// (cjb2) and colour (c44).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "bench_support.h"
#include "bridge/process.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

constexpr int kPaneWidth = 420;

// Six bitonal pages that look like lines of print, then two colour pages.
struct Workspace {
  std::string directory;
  std::string document;
  static constexpr size_t kBitonalPages = 6;

  Workspace() {
    directory = MakeScratchDirectory();
    document = directory + "/book.djvu";
    std::vector<std::string> djvm = {"djvm", "-c", document};
    const int w = 2550, h = 3300;
    for (size_t page = 1; page <= kBitonalPages; ++page) {
      std::string pbm = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
      const int row_bytes = (w + 7) / 8;
      for (int y = 0; y < h; ++y) {
        for (int b = 0; b < row_bytes; ++b) {
          const int x = b * 8;
          const bool ink = y > 300 && y < 3000 && x > 300 && x < 2250 && (y / 50) % 2 == 0 &&
                           ((y * 7 + x * 13 + static_cast<int>(page) * 31) / 97) % 5 != 0;
          pbm.push_back(static_cast<char>(ink ? (0x5A ^ ((y + b) & 0xFF)) : 0));
        }
      }
      const std::string name = directory + "/b" + std::to_string(page);
      WriteFile(name + ".pbm", pbm);
      Run({"cjb2", "-dpi", "300", name + ".pbm", name + ".djvu"});
      djvm.push_back(name + ".djvu");
    }
    for (int page = 1; page <= 2; ++page) {
      const int cw = 1275, ch = 1650;
      std::string ppm = "P6\n" + std::to_string(cw) + " " + std::to_string(ch) + "\n255\n";
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
          ppm.push_back(static_cast<char>(x * 255 / cw));
          ppm.push_back(static_cast<char>((y * page) % 256));
          ppm.push_back(static_cast<char>((x ^ y) & 0xFF));
        }
      }
      const std::string name = directory + "/c" + std::to_string(page);
      WriteFile(name + ".ppm", ppm);
      Run({"c44", "-dpi", "150", name + ".ppm", name + ".djvu"});
      djvm.push_back(name + ".djvu");
    }
    Run(djvm);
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

// One page at the pane's width, opening the document as ddjvu does.
void BM_RenderInProcess(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  const auto page = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    RenderedPage r = RenderPageNow(w.document, page, kPaneWidth);
    if (!r.error.empty()) Fail(r.error);
    benchmark::DoNotOptimize(r.rgb.data());
  }
}
BENCHMARK(BM_RenderInProcess)->Arg(1)->Arg(7)->ArgName("page")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DdjvuCommand(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  const auto page = static_cast<size_t>(state.range(0));
  const RenderedPage size = RenderPageNow(w.document, page, kPaneWidth);
  const std::string out = w.directory + "/out.ppm";
  for (auto _ : state) {
    Run({"ddjvu", "-format=ppm", "-page=" + std::to_string(page),
         "-size=" + std::to_string(size.width) + "x" + std::to_string(size.height), "-aspect=no",
         w.document, out});
  }
}
BENCHMARK(BM_DdjvuCommand)->Arg(1)->Arg(7)->ArgName("page")->Unit(benchmark::kMillisecond)->UseRealTime();

// Through the renderer's thread with the document open: a page not yet
// rendered, from the wish to the delivery. Each round wants another page and
// empties the cache first, so that none is ready.
void BM_RendererNewPage(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  std::mutex mutex;
  std::condition_variable delivered;
  size_t last = 0;
  PageRenderer renderer([&](std::shared_ptr<const RenderedPage> r) {
    std::lock_guard<std::mutex> lock(mutex);
    last = r->page;
    delivered.notify_all();
  });
  renderer.Open(w.document);
  size_t page = 1;
  for (auto _ : state) {
    state.PauseTiming();
    renderer.Open(w.document);  // an empty cache; the document stays open in DjVuLibre's cache
    page = page % Workspace::kBitonalPages + 1;
    state.ResumeTiming();
    renderer.Want(page, kPaneWidth);
    std::unique_lock<std::mutex> lock(mutex);
    delivered.wait(lock, [&] { return last == page; });
    last = 0;
  }
}
BENCHMARK(BM_RendererNewPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page in the cache: what the pane asks before it asks the thread.
void BM_RendererCachedPage(benchmark::State& state) {
  Workspace& w = TheWorkspace();
  std::mutex mutex;
  std::condition_variable delivered;
  bool done = false;
  PageRenderer renderer([&](std::shared_ptr<const RenderedPage>) {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    delivered.notify_all();
  });
  renderer.Open(w.document);
  renderer.Want(2, kPaneWidth);
  {
    std::unique_lock<std::mutex> lock(mutex);
    delivered.wait(lock, [&] { return done; });
  }
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Cached(2, kPaneWidth));
}
BENCHMARK(BM_RendererCachedPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
