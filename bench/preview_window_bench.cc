// The page pane in the real window (offscreen) on letter-size bitonal pages
// at 300 dpi: from a caret move to the page on screen, for a page in the
// cache and for one that is not; and a key typed while a page renders,
// beside the same key with the pane hidden.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest/QTest>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "app/page_pane.h"
#include "bench_support.h"
#include "bridge/process.h"
#include "platform/editor.h"
#include "preview/page_renderer.h"
#include "widget_bench_main.h"

namespace quirandelle {
namespace {

constexpr int kPages = 12;

struct Fixture {
  std::string directory;
  std::string document;
  AppState state;
  std::unique_ptr<MainWindow> window;

  Fixture() {
    directory = MakeScratchDirectory();
    document = directory + "/book.djvu";
    std::vector<std::string> djvm = {"djvm", "-c", document};
    const int w = 2550, h = 3300, row_bytes = (w + 7) / 8;
    for (int page = 1; page <= kPages; ++page) {
      std::string pbm = "P4\n2550 3300\n";
      for (int y = 0; y < h; ++y) {
        for (int b = 0; b < row_bytes; ++b) {
          const bool ink = y > 300 && y < 3000 && b > 37 && b < 280 && (y / 50) % 2 == 0 &&
                           ((y * 7 + b * 104 + page * 31) / 97) % 5 != 0;
          pbm.push_back(static_cast<char>(ink ? (0x5A ^ ((y + b) & 0xFF)) : 0));
        }
      }
      const std::string name = directory + "/p" + std::to_string(page);
      std::ofstream(name + ".pbm", std::ios::binary) << pbm;
      Run({"cjb2", "-dpi", "300", name + ".pbm", name + ".djvu"});
      djvm.push_back(name + ".djvu");
    }
    Run(djvm);
    std::string outline = "(bookmarks";
    for (int page = 1; page <= kPages; ++page) {
      outline += " (\"Chapter " + std::to_string(page) + "\" \"#" + std::to_string(page) + "\")";
    }
    std::ofstream(directory + "/outline") << outline << ")";
    RunProcess({"djvused", document, "-e", "set-outline " + directory + "/outline", "-s"});
    window = std::make_unique<MainWindow>(state);
    window->still_working_after_seconds = 1e9;  // never asks whether to go on
    window->resize(1000, 760);
    window->show();
    window->OpenDocument(document);
    window->Dispatch(kPagePreview);
    QApplication::processEvents();
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  void CaretToLine(int line) {
    const Selection span = window->editor()->LineSpan(line);
    window->editor()->SetSelection(span.start + 2, span.start + 2);
  }
  // Until page `page` is on screen at the pane's width.
  void WaitForPage(size_t page) {
    PagePane& pane = *window->page_pane();
    QElapsedTimer clock;
    clock.start();
    while (!(pane.shown_page() == page && !pane.image().isNull() && pane.image().width() == pane.render_width())) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      if (clock.elapsed() > 20000) Fail("the page did not come");
    }
  }
};

std::unique_ptr<Fixture> fixture;

Fixture& TheFixture() {
  if (!fixture) fixture = std::make_unique<Fixture>();
  return *fixture;
}

// Back and forth between two lines whose pages are in the cache.
void BM_CaretMoveToCachedPage(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.CaretToLine(0);
  f.WaitForPage(1);
  f.CaretToLine(1);
  f.WaitForPage(2);
  int line = 0;
  for (auto _ : state) {
    f.CaretToLine(line);
    f.WaitForPage(static_cast<size_t>(line + 1));
    line = 1 - line;
  }
}
BENCHMARK(BM_CaretMoveToCachedPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A line whose page has to be rendered: the cache is emptied first.
void BM_CaretMoveToNewPage(benchmark::State& state) {
  Fixture& f = TheFixture();
  int line = 0;
  for (auto _ : state) {
    state.PauseTiming();
    line = (line + 5) % kPages;
    f.window->page_pane()->ForgetRendered();
    QApplication::processEvents();
    state.ResumeTiming();
    f.CaretToLine(line);
    f.WaitForPage(static_cast<size_t>(line + 1));
  }
}
BENCHMARK(BM_CaretMoveToNewPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A key typed into a title right after the caret moved to a line whose page
// is not rendered yet: the key does not wait for the page.
void TypeWhileRendering(benchmark::State& state, bool pane_shown, bool rendering = true) {
  Fixture& f = TheFixture();
  if (f.window->page_pane()->isVisible() != pane_shown) f.window->Dispatch(kPagePreview);
  QApplication::processEvents();
  int line = 0;
  for (auto _ : state) {
    state.PauseTiming();
    line = rendering ? (line + 5) % kPages : 1 - line;  // two pages that stay in the cache
    if (rendering) f.window->page_pane()->ForgetRendered();
    f.CaretToLine(line);  // a page starts to render
    if (!rendering && pane_shown) f.WaitForPage(static_cast<size_t>(line + 1));
    QApplication::processEvents();  // what the move itself left to paint
    state.ResumeTiming();
    // The key and its paint; what else the event loop has to do (the page
    // arriving) is not the key's.
    QTest::keyClick(f.window->editor(), Qt::Key_X);
    f.window->editor()->viewport()->repaint();
    state.PauseTiming();
    QApplication::processEvents();
    f.window->editor()->undo();
    if (pane_shown) f.WaitForPage(static_cast<size_t>(line + 1));
    state.ResumeTiming();
  }
  if (!f.window->page_pane()->isVisible()) f.window->Dispatch(kPagePreview);
}

void BM_KeyWhilePageRenders(benchmark::State& state) { TypeWhileRendering(state, true); }
BENCHMARK(BM_KeyWhilePageRenders)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KeyWithPaneHidden(benchmark::State& state) { TypeWhileRendering(state, false); }
BENCHMARK(BM_KeyWithPaneHidden)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The control: the pane hidden, and another thread busy on the machine's
// other core, computing and writing memory the way a decoding does.
void BM_KeyBesideABusyThread(benchmark::State& state) {
  std::atomic<bool> stop{false};
  std::thread busy([&stop] {
    std::vector<uint32_t> buffer(1u << 20);
    uint32_t x = 1;
    while (!stop) {
      for (uint32_t& b : buffer) {
        x = x * 1664525u + 1013904223u;
        b ^= x >> 7;
      }
    }
    benchmark::DoNotOptimize(buffer.data());
  });
  TypeWhileRendering(state, false);
  stop = true;
  busy.join();
}
BENCHMARK(BM_KeyBesideABusyThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pane hidden, and a renderer of its own decoding pages without pause.
void BM_KeyBesideADecoding(benchmark::State& state) {
  Fixture& f = TheFixture();
  std::atomic<size_t> next{1};
  std::atomic<PageRenderer*> self{nullptr};
  PageRenderer renderer([&](std::shared_ptr<const RenderedPage>) {
    if (PageRenderer* r = self.load()) {
      r->ForgetRendered();
      r->Want(next = next % kPages + 1, 420);
    }
  });
  self = &renderer;
  renderer.Open(f.document);
  renderer.Want(1, 420);
  TypeWhileRendering(state, false);
  self = nullptr;
  state.counters["pages_rendered"] = static_cast<double>(renderer.counts().rendered);
}
BENCHMARK(BM_KeyBesideADecoding)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pane shown with its page, nothing being rendered.
void BM_KeyWithPageShown(benchmark::State& state) { TypeWhileRendering(state, true, false); }
BENCHMARK(BM_KeyWithPageShown)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeyWithPaneHidden)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  return quirandelle::RunWidgetBenchmarks(argc, argv, [] {
    quirandelle::fixture.reset();
  });
}
