// How well the check against the pages finds bookmarks that lead to the
// wrong page, on real documents that no one here wrote: PDF manuals
// converted with pdf2djvu, whose outlines (from the PDFs' bookmarks) are
// right, and OCR'd scan-like copies of them.
//
//   bench/make_unseen_documents.sh --ocr build/unseen-documents
//   build/bench/shifted_outline_bench [build/unseen-documents]
//
// In each true outline a tenth of the bookmarks, chosen at random (seeded),
// are moved 1 to 3 pages one way or the other, and three runs of five
// consecutive bookmarks are each moved together. The counters, as a user
// meets them (every bookmark counts, whether its title can be found or not):
//   found%   the moved bookmarks the check reports;
//   exact%   those it finds on the very page they belong on;
//   false%   the bookmarks left alone that it reports all the same (as not
//            found, or found elsewhere);
//   runs     the moved runs named as runs with their offset;
//   unfound% bookmarks of the true outline that the check cannot confirm
//            on their own page.
// CHECK_BENCH_LIST=1 lists the moved bookmarks missed and the false reports.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "document/outline_document.h"
#include "document/outline_page_check.h"
#include "destinations/line_destinations.h"
#include "outline/destination_fields.h"
#include "outline/field_mark.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

struct Line {
  std::string head;  // TABs and title, as in the outline text
  size_t page = 0;   // 0: leads to no page
};

struct Document {
  std::string name, path;
  PageMap pages;
  std::vector<Line> lines;
  std::shared_ptr<const PageHeadings> headings;
};

// The outline text with each line pointed at `pages_now[i]` by the page's name.
std::string OutlineText(const Document& d, const std::vector<size_t>& pages_now) {
  std::string text;
  for (size_t i = 0; i < d.lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += d.lines[i].head;
    if (pages_now[i] != 0) text += std::string(kFieldMarkUtf8) + "-#" + d.pages.page(pages_now[i]).id;
  }
  return text;
}

struct Moves {
  std::vector<size_t> pages;               // per line, the page it leads to now
  std::vector<bool> moved;
  std::vector<std::pair<size_t, size_t>> runs;  // lines moved together
  std::vector<int64_t> run_offsets;
};

Moves MoveSome(const Document& d) {
  Moves m;
  for (const Line& l : d.lines) m.pages.push_back(l.page);
  m.moved.assign(d.lines.size(), false);
  std::mt19937 random(20261216);
  const auto offset = [&] {
    std::uniform_int_distribution<int> k(1, 3);
    return (random() % 2 ? 1 : -1) * k(random);
  };
  const auto move = [&](size_t i, int64_t k) {
    const int64_t p = static_cast<int64_t>(d.lines[i].page) + k;
    if (d.lines[i].page == 0 || p < 1 || p > static_cast<int64_t>(d.pages.size())) return false;
    m.pages[i] = static_cast<size_t>(p);
    m.moved[i] = true;
    return true;
  };
  const size_t n = d.lines.size();
  for (size_t r = 0; r < 3 && n >= 40; ++r) {
    const size_t first = (r * n) / 3 + random() % (n / 3 - 6);
    const int64_t k = offset();
    bool all = true;
    for (size_t i = first; i < first + 5; ++i) all = all && d.lines[i].page != 0;
    if (!all) continue;
    for (size_t i = first; i < first + 5; ++i) move(i, k);
    m.runs.emplace_back(first, first + 4);
    m.run_offsets.push_back(k);
  }
  size_t singles = 0;
  for (size_t tries = 0; singles < n / 10 && tries < 10 * n; ++tries) {
    const size_t i = random() % n;
    // Apart from the runs and their neighbours, so that a single move is one.
    bool near_run = false;
    for (const auto& [a, b] : m.runs) near_run = near_run || (i + 1 >= a && i <= b + 1);
    if (near_run || m.moved[i] || (i > 0 && m.moved[i - 1]) || (i + 1 < n && m.moved[i + 1])) continue;
    singles += move(i, offset());
  }
  return m;
}

std::vector<Document> LoadDocuments(const std::string& directory) {
  std::vector<Document> documents;
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".djvu" && !stem.ends_with("-scan")) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  for (const auto& path : found) {
    Document d;
    d.name = path.stem().string();
    d.path = path.string();
    PrivateDirectory exchange;
    ListedPages listed;
    const ReadOutline opened = ReadDocumentOutlineAndPages(d.path, exchange.path(), listed);
    if (!listed.ok() || !opened.ok() || opened->text.empty()) {
      std::fprintf(stderr, "%s: no pages or no outline\n", d.path.c_str());
      continue;
    }
    d.pages = *listed;
    const std::string text = Utf16ToUtf8(opened->text);
    // Each line's head and page.
    DestinationCarry carry;
    for (size_t at = 0; at <= text.size();) {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      const std::string_view raw(text.data() + at, end - at);
      at = end + 2;
      const LineParts parts = SplitLine(raw);
      const LineDestination read = ReadLineDestination(raw, carry);
      const Resolution r = ResolveDestination(read.destination, &d.pages);
      d.lines.push_back({std::string(parts.head), r.kind == Resolution::Kind::kPage ? r.page : 0});
    }
    const Outcome<DocumentHeadings> headings = ReadDocumentHeadings(d.path, d.pages);
    if (!headings.ok()) {
      std::fprintf(stderr, "%s: %s\n", d.path.c_str(), headings.failure().message.c_str());
      continue;
    }
    d.headings = headings->headings;
    documents.push_back(std::move(d));
  }
  return documents;
}

void BM_ShiftedCheck(benchmark::State& state, const Document* d) {
  const Moves m = MoveSome(*d);
  const std::string text = OutlineText(*d, m.pages);
  PageCheck check;
  for (auto _ : state) {
    check = CheckOutlineText(text, d->pages, *d->headings);
    benchmark::DoNotOptimize(check.findings.data());
  }
  // Findings by line: the check lists only lines that lead to a page.
  std::vector<const PageFinding*> by_line(d->lines.size(), nullptr);
  for (const PageFinding& f : check.findings) by_line[f.bookmark.line - 1] = &f;
  // What the check cannot judge: titles that are no heading of their own
  // page in the true outline.
  const PageCheck truth = CheckOutlineText(OutlineText(*d, [&] {
    std::vector<size_t> p;
    for (const Line& l : d->lines) p.push_back(l.page);
    return p;
  }()), d->pages, *d->headings);
  std::set<size_t> unjudged;
  for (const PageFinding& f : truth.findings) {
    if (f.kind != PageFinding::Kind::kFound) unjudged.insert(f.bookmark.line - 1);
  }
  const bool list = std::getenv("CHECK_BENCH_LIST") != nullptr;
  size_t moved = 0, found = 0, exact = 0, kept = 0, reported = 0, with_page = 0;
  for (size_t i = 0; i < d->lines.size(); ++i) {
    if (d->lines[i].page == 0) continue;
    ++with_page;
    const PageFinding* f = by_line[i];
    if (m.moved[i]) {
      ++moved;
      found += f != nullptr && f->wrong();
      exact += f != nullptr && f->kind == PageFinding::Kind::kFoundElsewhere && f->found_page == d->lines[i].page;
      if (list && (f == nullptr || !f->wrong())) {
        std::fprintf(stderr, "%s: missed line %zu: %s\n", d->name.c_str(), i + 1, d->lines[i].head.c_str());
      }
    } else {
      ++kept;
      const bool wrong = f != nullptr && f->wrong();
      reported += wrong;
      if (list && wrong) {
        std::fprintf(stderr, "%s: false report line %zu: %s (page %zu, found %zu)\n", d->name.c_str(), i + 1,
                     d->lines[i].head.c_str(), d->lines[i].page, f->found_page);
      }
    }
  }
  size_t named = 0;
  for (size_t r = 0; r < m.runs.size(); ++r) {
    bool found_run = false;
    for (const PageRun& run : check.runs) {
      const size_t a = check.findings[run.first].bookmark.line - 1, b = check.findings[run.last].bookmark.line - 1;
      if (run.offset == -m.run_offsets[r] && a <= m.runs[r].first + 1 && b + 1 >= m.runs[r].second) {
        found_run = true;
        break;
      }
    }
    named += found_run;
    if (list && !found_run) {
      std::fprintf(stderr, "%s: run of lines %zu-%zu moved %lld not named\n", d->name.c_str(), m.runs[r].first + 1,
                   m.runs[r].second + 1, static_cast<long long>(m.run_offsets[r]));
    }
  }
  auto percent = [](size_t n, size_t of) { return of == 0 ? 0.0 : 100.0 * n / of; };
  state.counters["bookmarks"] = static_cast<double>(with_page);
  state.counters["moved"] = static_cast<double>(moved);
  state.counters["found%"] = percent(found, moved);
  state.counters["exact%"] = percent(exact, moved);
  state.counters["false%"] = percent(reported, kept);
  state.counters["runs"] = static_cast<double>(named);
  state.counters["runs_moved"] = static_cast<double>(m.runs.size());
  state.counters["unfound%"] = percent(unjudged.size(), with_page);
}

// djvused printing every page's text, and the headings taken from it: what
// the first check of an open document waits for.
void BM_ReadHeadings(benchmark::State& state, const Document* d) {
  for (auto _ : state) {
    Outcome<DocumentHeadings> h = ReadDocumentHeadings(d->path, d->pages);
    benchmark::DoNotOptimize(h.ok() ? h->headings.get() : nullptr);
  }
  state.counters["pages"] = static_cast<double>(d->pages.size());
}

// The check of 2,000 bookmarks: the document's outline repeated.
void BM_Check2000(benchmark::State& state, const Document* d) {
  std::vector<size_t> pages;
  for (const Line& l : d->lines) pages.push_back(l.page);
  const std::string once = OutlineText(*d, pages);
  std::string text = once;
  size_t lines = d->lines.size();
  while (lines + d->lines.size() <= 2000) {
    text += "\r\n" + once;
    lines += d->lines.size();
  }
  for (auto _ : state) {
    PageCheck check = CheckOutlineText(text, d->pages, *d->headings);
    benchmark::DoNotOptimize(check.findings.data());
  }
  state.counters["bookmarks"] = static_cast<double>(lines);
}

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string directory = argc > 1 ? argv[1] : "build/unseen-documents";
  if (!std::filesystem::is_directory(directory)) {
    std::fprintf(stderr, "no documents in %s: make them with bench/make_unseen_documents.sh --ocr %s\n",
                 directory.c_str(), directory.c_str());
    return 2;
  }
  static std::vector<quirandelle::Document> documents = quirandelle::LoadDocuments(directory);
  for (const quirandelle::Document& d : documents) {
    benchmark::RegisterBenchmark(("ShiftedCheck/" + d.name).c_str(), quirandelle::BM_ShiftedCheck, &d)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ReadHeadings/" + d.name).c_str(), quirandelle::BM_ReadHeadings, &d)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark(("Check2000/" + d.name).c_str(), quirandelle::BM_Check2000, &d)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
