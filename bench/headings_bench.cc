// How well and how fast the headings of real documents' bodies become an
// outline, for books without a usable printed contents. The documents are
// those of the contents benchmark (Debian's PDF manuals converted with
// pdf2djvu, whose outline is the answer); their contents pages are left out
// by the program itself, as a user gets it. Scan-like copies (NAME-scan, no
// text at all) are read by OCR page after page, which takes minutes; they
// are scored only with HEADINGS_BENCH_SCANS=1. A corpus's copies
// (NAME-scan-KIND, with NAME.bookmarks through their page maps) are scored
// per damage and half too, at the end.
//
//   build/bench/headings_bench [DIRECTORY...]
//
// HEADINGS_BENCH_MISSES=1 lists the bookmarks not found, and those found
// with the wrong page; HEADINGS_BENCH_DUMP=1 each heading drafted (R: right,
// title and page; C: confirmed) with its page, type size, depth and box.
// At the end, each book's share of headings confirmed against the share
// really right, each half of the corpus apart (bench_calibration.h). The counters and the F-measures are as in the
// contents benchmark. OneLineByOcr times one heading of a scan read by OCR
// as the page pane reads a line clicked on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_calibration.h"
#include "bench_scoring.h"
#include "preparation_steps.h"
#include "damage_figures.h"
#include "bridge/djvused.h"
#include "contents/contents_extractor.h"
#include "document/headings_from_pages.h"
#include "ocr/page_ocr.h"
#include "document/outline_document.h"
#include "outline/text_codec.h"
#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

struct Document {
  std::string name, path;
  std::string languages;  // for OCR
  std::string half;       // of the corpus: build or measure; empty outside it
  PageMap pages;
  std::vector<Bookmark> truth;
  Outcome<HeadingsDraft> draft = Failure{};
  double draft_seconds = 0;
  bool scan() const { return !DamageOf(name).empty(); }
};

std::vector<Document> LoadDocuments(const std::string& directory) {
  std::vector<std::filesystem::path> listed;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".djvu" || stem.ends_with("-ocr")) continue;
    if (!DamageOf(stem).empty() && std::getenv("HEADINGS_BENCH_SCANS") == nullptr) continue;
    listed.push_back(entry.path());
  }
  std::sort(listed.begin(), listed.end());
  // The corpus's halves, in the directory or where its books lead.
  std::map<std::string, std::string> halves = ReadHalves(directory);
  if (halves.empty() && !listed.empty()) halves = ReadHalves(std::filesystem::canonical(listed.front()).parent_path());
  std::vector<Document> documents;
  for (const auto& path : listed) {
    Document d;
    d.name = path.stem().string();
    d.path = path.string();
    // A scan-like copy has no outline: the answer is its original's.
    std::string truth_path = d.path;
    if (d.name.ends_with("-scan")) truth_path = (path.parent_path() / (BookOf(d.name) + ".djvu")).string();
    if (const auto half = halves.find(BookOf(d.name)); half != halves.end()) d.half = half->second;
    const ListedPages listed_pages = ListDocumentPages(d.path);
    if (!listed_pages.ok()) {
      std::fprintf(stderr, "%s: %s\n", d.path.c_str(), listed_pages.failure().message.c_str());
      continue;
    }
    d.pages = *listed_pages;
    PrivateDirectory exchange;
    const ReadOutline opened = ReadDocumentOutline(truth_path, exchange.path());
    d.truth = ReadBookmarks(Utf16ToUtf8(opened.ok() ? opened->text : std::u16string()) + "\r\n", d.pages);
    // A copy of a corpus's book has its book's bookmarks through its page map.
    if (auto file = ReadBookmarksFile(path.parent_path() / (d.name + ".bookmarks"))) d.truth = std::move(*file);
    if (d.truth.empty()) continue;  // nothing to score against
    // The OCR languages a user would choose for the book, where they are given.
    if (std::ifstream lang_file(path.parent_path() / (d.name + ".languages")); lang_file) {
      std::getline(lang_file, d.languages);
    }
    const auto start = std::chrono::steady_clock::now();
    d.draft = DraftHeadings(d.path, d.pages, {}, d.languages);
    d.draft_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    documents.push_back(std::move(d));
  }
  return documents;
}


// The draft of a document with text, timed; a scan's, once, as draft_s.
void BM_Headings(benchmark::State& state, const Document* d) {
  if (!d->draft.ok()) {
    for (const char* figure : {"titles F", "pages F", "depths F"}) KeepDamageFigure(d->name, d->half, figure, 0);
    KeepCalibration({d->name, d->half, 0, 0, 0, true, 0});  // nothing put in: the user is told
    state.SkipWithError(d->draft.failure().message.c_str());
    return;
  }
  for (auto _ : state) {
    if (d->scan()) continue;
    Outcome<HeadingsDraft> draft = DraftHeadings(d->path, d->pages, {}, d->languages);
    benchmark::DoNotOptimize(draft.ok());
  }
  std::string text;
  for (char c : d->draft->text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  const Score s = ScoreEntries(d->truth, ReadBookmarks(text + "\r\n", d->pages));
  auto percent = [](size_t n, size_t of) { return of == 0 ? 0.0 : 100.0 * n / of; };
  state.counters["bookmarks"] = static_cast<double>(s.bookmarks);
  state.counters["headings"] = static_cast<double>(s.entries);
  state.counters["titles%"] = percent(s.titles, s.bookmarks);
  state.counters["pages%"] = percent(s.pages, s.bookmarks);
  state.counters["depths%"] = percent(s.depths, s.bookmarks);
  state.counters["precision%"] = percent(s.titles, s.entries);
  state.counters["draft_s"] = d->draft_seconds;
  state.counters["pages"] = static_cast<double>(d->pages.size());
  state.counters["confirmed%"] = percent(d->draft->confirmed, d->draft->headings.size());
  state.counters["right%"] = percent(s.pages, s.entries);
  KeepBookScore(d->name, s);
  KeepDamageFigure(d->name, d->half, "titles F", FMeasure(s.titles, s.bookmarks, s.entries));
  KeepDamageFigure(d->name, d->half, "pages F", FMeasure(s.pages, s.bookmarks, s.entries));
  KeepDamageFigure(d->name, d->half, "depths F", FMeasure(s.depths, s.bookmarks, s.entries));
  const Score plain = ScoreEntries(PlainTitles(d->truth), PlainTitles(ReadBookmarks(text + "\r\n", d->pages)));
  KeepCalibration({d->name, d->half, d->draft->headings.size(), percent(d->draft->confirmed, d->draft->headings.size()),
                   percent(plain.pages, plain.entries), HeadingsInDoubt(*d->draft), percent(s.pages, s.entries)});
  if (std::getenv("HEADINGS_BENCH_DUMP")) {
    for (size_t i = 0; i < d->draft->headings.size() && i < s.right.size(); ++i) {
      const BodyHeading& h = d->draft->headings[i];
      std::fprintf(stderr, "DUMP %s %c%c p%zu s%d d%d l%d w%d | %s\n", d->name.c_str(), s.right[i] ? 'R' : '-',
                   h.confirmed ? 'C' : '-', h.page, h.type_size, h.depth, h.left, h.right - h.left,
                   EncodeUtf8(h.title).c_str());
    }
  }
}

// One line of a scan read by OCR, as a click in the page pane reads it: the
// line's box found in the picture, then that strip alone read. The heading
// of the scan's first page after its first tenth that has one.
void BM_OneLineByOcr(benchmark::State& state, const Document* d) {
  size_t page = 0;
  double top = 0, bottom = 0;
  if (d->draft.ok()) {
    for (const BodyHeading& h : d->draft->headings) {
      if (h.page * 10 < d->pages.size()) continue;
      const OcrOutcome layout = LayOutPage(d->path, h.page);
      if (!layout.page) continue;
      const double height = layout.page->top - layout.page->bottom;
      page = h.page;
      top = (height - h.top) / height;
      bottom = (height - h.bottom) / height;
      break;
    }
  }
  if (page == 0) {
    state.SkipWithError("no heading to read");
    return;
  }
  size_t letters = 0;
  for (auto _ : state) {
    const OcrOutcome read = ReadLineByOcr(d->path, page, d->languages.empty() ? "eng" : d->languages, top, bottom);
    letters = 0;
    if (read.page) {
      for (const BoxedLine& line : PageBoxedLines(*read.page)) letters += line.text.size();
    }
  }
  state.counters["page"] = static_cast<double>(page);
  state.counters["letters"] = static_cast<double>(letters);
}

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!quirandelle::UseStepsFromEnvironment()) {
    std::fprintf(stderr, "PREPARATION_STEPS: none, all, binarise, bands, despeckle, deskew, finer or all-STEP\n");
    return 2;
  }
  std::vector<std::string> directories(argv + 1, argv + argc);
  if (directories.empty()) directories = {"build/contents-documents", "build/unseen-documents"};
  static std::vector<quirandelle::Document> documents;
  for (const std::string& directory : directories) {
    if (!std::filesystem::is_directory(directory)) {
      std::fprintf(stderr,
                   "no documents in %s: make them with bench/make_contents_documents.sh or "
                   "bench/make_unseen_documents.sh\n",
                   directory.c_str());
      continue;
    }
    for (auto& d : quirandelle::LoadDocuments(directory)) documents.push_back(std::move(d));
  }
  if (documents.empty()) return 2;
  for (const quirandelle::Document& d : documents) {
    auto* b = benchmark::RegisterBenchmark(("Headings/" + d.name).c_str(), quirandelle::BM_Headings, &d);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    if (d.scan()) {
      b->Iterations(1);
      benchmark::RegisterBenchmark(("OneLineByOcr/" + d.name).c_str(), quirandelle::BM_OneLineByOcr, &d)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(5);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  quirandelle::PrintBookScores();
  quirandelle::PrintDamageFigures();
  quirandelle::PrintCalibration();
  return 0;
}
