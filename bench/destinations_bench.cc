// Where lines point, on the generated 20,000-bookmark outline against a
// 5,000-page document whose pages carry labels: resolving the caret's line
// after a move or a key (what the status bar does on every one), and the
// whole check before Save.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/page_map.h"
#include "destinations/tracked_destinations.h"
#include "generated_outline.h"
#include "outline/outline_reader.h"

namespace quirandelle {
namespace {

// Pages p0001.djvu ...; the first twelve are front matter labelled in roman
// numerals' stead by letters, the rest by their printed number.
const PageMap& Pages() {
  static const PageMap pages = [] {
    std::vector<PageEntry> entries;
    for (int i = 1; i <= 5000; ++i) {
      std::string id = std::to_string(i);
      id = "p" + std::string(4 - id.size(), '0') + id + ".djvu";
      entries.push_back({id, i <= 12 ? std::string(1, static_cast<char>('a' + i - 1)) : std::to_string(i - 12)});
    }
    return PageMap(std::move(entries));
  }();
  return pages;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t p = 0;;) {
    const size_t end = std::min(text.find("\r\n", p), text.size());
    lines.push_back(text.substr(p, end - p));
    if (end == text.size()) break;
    p = end + 2;
  }
  return lines;
}

// A key typed into a line's title, then the status for it.
void BM_ResolveCaretLineAfterKey(benchmark::State& state) {
  std::vector<std::string> lines = Lines(OutlineReader(PrintedOutline()).ReadBytes());
  DestinationIndex index;
  const auto source = [&lines](size_t n) { return lines[n]; };
  index.Reset(lines.size(), source);
  const size_t line = lines.size() / 2;
  for (auto _ : state) {
    lines[line].insert(0, "x");
    index.Update(line, 1, 1, source);
    const LineDestination resolved = index.Resolve(line, lines[line]);
    std::string status = DescribeLine(line + 1, resolved, &Pages());
    benchmark::DoNotOptimize(status.data());
    if (lines[line].size() > 200) lines[line].erase(0, 100);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ResolveCaretLineAfterKey)->Unit(benchmark::kMicrosecond);

// The worst key: it changes the file part that the lines below carry, so
// they are read again up to the next line that sets its own.
void BM_ResolveCaretLineAfterFilePartKey(benchmark::State& state) {
  std::vector<std::string> lines = Lines(OutlineReader(PrintedOutline()).ReadBytes());
  DestinationIndex index;
  const auto source = [&lines](size_t n) { return lines[n]; };
  index.Reset(lines.size(), source);
  size_t line = 0;
  while (lines[line].find("■-appendix.djvu") == std::string::npos || line < lines.size() / 2) ++line;
  for (auto _ : state) {
    lines[line] += "x";
    index.Update(line, 1, 1, source);
    std::string status = DescribeLine(line + 1, index.Resolve(line, lines[line]), &Pages());
    benchmark::DoNotOptimize(status.data());
    if (lines[line].size() > 200) lines[line].resize(lines[line].size() - 100);
  }
}
BENCHMARK(BM_ResolveCaretLineAfterFilePartKey)->Unit(benchmark::kMicrosecond);

// The caret moved to another line: nothing to read again but that line.
void BM_ResolveCaretLineAfterMove(benchmark::State& state) {
  const std::vector<std::string> lines = Lines(OutlineReader(PrintedOutline()).ReadBytes());
  DestinationIndex index;
  index.Reset(lines.size(), [&lines](size_t n) { return lines[n]; });
  std::mt19937 random(1);
  for (auto _ : state) {
    const size_t line = random() % lines.size();
    std::string status = DescribeLine(line + 1, index.Resolve(line, lines[line]), &Pages());
    benchmark::DoNotOptimize(status.data());
  }
}
BENCHMARK(BM_ResolveCaretLineAfterMove)->Unit(benchmark::kMicrosecond);

// Every bookmark checked against the pages, as before a save.
void BM_CheckWholeOutline(benchmark::State& state) {
  const std::string text = OutlineReader(PrintedOutline()).ReadBytes() + "\r\n";
  size_t broken = 0;
  for (auto _ : state) {
    broken = FindBrokenDestinations(text, Pages()).size();
    benchmark::DoNotOptimize(broken);
  }
  state.counters["bookmarks"] = kGeneratedBookmarks;
  state.counters["broken"] = static_cast<double>(broken);
}
BENCHMARK(BM_CheckWholeOutline)->Unit(benchmark::kMillisecond);

// The index built for a freshly opened outline.
void BM_IndexWholeOutline(benchmark::State& state) {
  const std::string text = OutlineReader(PrintedOutline()).ReadBytes();
  for (auto _ : state) {
    DestinationIndex index;
    index.Reset(text);
    benchmark::DoNotOptimize(index.line_count());
  }
}
BENCHMARK(BM_IndexWholeOutline)->Unit(benchmark::kMillisecond);

// A key as the window follows it: the index, the lines paired with the text
// as opened, and the marks of the lines an edit sent elsewhere. Arg 0: a key
// in a title, far from an earlier edit; arg 1, the worst: an operator typed
// into (and taken out of) a page field halfway down, which sends every line
// below elsewhere, and marks them, and then takes the marks away.
void BM_MarkChangedLinesAfterKey(benchmark::State& state) {
  std::vector<std::string> lines = Lines(OutlineReader(PrintedOutline()).ReadBytes());
  TrackedDestinations tracked;
  const auto source = [&lines](size_t n) { return lines[n]; };
  tracked.Reset(lines.size(), source);
  // An earlier edit near the top, so the diff has a stretch to pair.
  lines[10].insert(0, "y");
  tracked.Update(10, 1, 1, source);
  size_t line = lines.size() / 2;
  const bool operator_key = state.range(0) == 1;
  if (operator_key) {
    while (lines[line].find("■-") != std::string::npos || lines[line].find("■") == std::string::npos) ++line;
  }
  size_t most_marked = 0;
  for (auto _ : state) {
    if (operator_key && lines[line].ends_with("+1")) {
      lines[line].resize(lines[line].size() - 2);
    } else {
      lines[line] += operator_key ? "+1" : "x";
    }
    tracked.Update(line, 1, 1, source);
    most_marked = std::max(most_marked, tracked.changed_lines().size());
    if (lines[line].size() > 200) lines[line].resize(lines[line].size() - 100);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["marked"] = static_cast<double>(most_marked);
}
BENCHMARK(BM_MarkChangedLinesAfterKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What an open adds: the text as opened read once more for the pairing.
void BM_TrackWholeOutline(benchmark::State& state) {
  const std::string text = OutlineReader(PrintedOutline()).ReadBytes();
  for (auto _ : state) {
    TrackedDestinations tracked;
    tracked.Reset(text);
    benchmark::DoNotOptimize(tracked.line_count());
  }
}
BENCHMARK(BM_TrackWholeOutline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
