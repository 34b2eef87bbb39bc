// Checking a 2,000-bookmark outline against the headings of its 600 pages,
// the part of the page check that runs after djvused has printed the pages'
// text (timed apart: see check --pages on a real document), and where every
// viewer opens each of 20,000 destinations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "contents/page_check.h"
#include "destinations/viewer_readings.h"

namespace quirandelle {
namespace {

constexpr size_t kPages = 600;
constexpr size_t kBookmarks = 2000;

std::string Title(size_t i) { return "Section " + std::to_string(i / 10) + "." + std::to_string(i % 10) + " Topic"; }

// Each page: a running head, the headings of the bookmarks on it, body text.
std::map<size_t, std::vector<std::string>> BookLines() {
  std::map<size_t, std::vector<std::string>> lines;
  for (size_t p = 1; p <= kPages; ++p) {
    lines[p].push_back(std::to_string(p) + " The Manual");
    for (int l = 0; l < 36; ++l) lines[p].push_back("some running text of the page, line " + std::to_string(l));
  }
  for (size_t i = 0; i < kBookmarks; ++i) lines[1 + i * kPages / kBookmarks].push_back(Title(i));
  return lines;
}

void BM_CheckAgainstPages(benchmark::State& state) {
  const auto lines = BookLines();
  std::vector<BookmarkOnPage> bookmarks;
  for (size_t i = 0; i < kBookmarks; ++i) {
    size_t page = 1 + i * kPages / kBookmarks;
    if (i % 10 == 3) page = std::min(kPages, page + 2);  // a tenth shifted
    bookmarks.push_back({i + 1, Title(i), page});
  }
  for (auto _ : state) {
    const PageHeadings headings(lines);
    benchmark::DoNotOptimize(CheckAgainstPages(bookmarks, headings, kPages));
  }
  state.counters["bookmarks"] = kBookmarks;
}
BENCHMARK(BM_CheckAgainstPages)->Unit(benchmark::kMillisecond);

// A 1,000-page book whose outline went astray: a tenth of its 2,000
// bookmarks lead 12 pages before their headings, a tenth have titles that
// stand on no page, so that the whole book is looked through for them.
void BM_CheckAgainstPagesFarMoves(benchmark::State& state) {
  constexpr size_t kBookPages = 1000;
  std::map<size_t, std::vector<std::string>> lines;
  for (size_t p = 1; p <= kBookPages; ++p) {
    lines[p].push_back(std::to_string(p) + " The Manual");
    for (int l = 0; l < 36; ++l) lines[p].push_back("Some running text of the page, line " + std::to_string(l));
  }
  // Titles told apart by more than their numbering.
  const auto title_of = [](size_t i) { return "Reading the records of kind " + std::to_string(i); };
  for (size_t i = 0; i < kBookmarks; ++i) lines[1 + i * kBookPages / kBookmarks].push_back(title_of(i));
  std::vector<BookmarkOnPage> bookmarks;
  for (size_t i = 0; i < kBookmarks; ++i) {
    size_t page = 1 + i * kBookPages / kBookmarks;
    std::string title = title_of(i);
    if (i % 10 == 3 && page > 12) page -= 12;
    if (i % 10 == 7) title = "Nowhere " + std::to_string(i) + " Printed";
    bookmarks.push_back({i + 1, title, page});
  }
  size_t found = 0;
  for (auto _ : state) {
    const PageHeadings headings(lines);
    const PageCheck check = CheckAgainstPages(bookmarks, headings, kBookPages);
    found = static_cast<size_t>(std::count_if(check.findings.begin(), check.findings.end(),
                                              [](const PageFinding& f) { return f.found(); }));
    benchmark::DoNotOptimize(found);
  }
  state.counters["bookmarks"] = kBookmarks;
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_CheckAgainstPagesFarMoves)->Unit(benchmark::kMillisecond);

void BM_ViewerLandings(benchmark::State& state) {
  std::vector<PageEntry> entries;
  for (size_t p = 1; p <= kPages; ++p) {
    entries.push_back({"p" + std::to_string(p) + ".djvu", p > 10 ? std::to_string(p - 10) : std::string()});
  }
  const PageMap pages(std::move(entries));
  std::vector<std::string> destinations;
  for (size_t i = 0; i < 20000; ++i) destinations.push_back("#" + std::to_string(1 + i % kPages));
  for (auto _ : state) {
    size_t alike = 0;
    for (const std::string& d : destinations) alike += LandsAlike(*ViewerLandings(d, pages));
    benchmark::DoNotOptimize(alike);
  }
  state.counters["destinations"] = 20000;
}
BENCHMARK(BM_ViewerLandings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
