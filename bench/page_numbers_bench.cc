// How fast and how well the book's own page numbers are found, on the
// manuals that the contents benchmark uses (their text layers, and the
// scan-like copies, whose heads and feet are read by OCR on two threads).
// The PDF page labels that pdf2djvu kept as page titles are the key: a
// scan-like copy NAME-scan is scored against NAME's titles, a corpus's copy
// NAME-scan-KIND against its NAME-scan-KIND.labels; the copies' figures are
// printed per damage and half at the end.
//
//   bench/make_contents_documents.sh build/contents-documents
//   bench/make_unseen_documents.sh build/unseen-documents
//   build/bench/page_numbers_bench [DIRECTORY...]
//
// Counters: pages, "labelled" the pages whose key is a number, "right%" of
// those the share given that number, "wrong" the pages given a number the
// key does not have; "doubtful" the pages listed as numbered without their
// number read, "wrong_unlisted" the pages given a wrong number and not
// listed so. A scan is read once (its time is the OCR's, on two
// threads), and RenderForOcr/NAME times its rendering alone, on one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "contents/contents_extractor.h"
#include "damage_figures.h"
#include "preparation_steps.h"
#include "document/book_page_numbers.h"
#include "document/outline_document.h"
#include "ocr/page_ocr.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

struct Book {
  std::string name, path;
  std::vector<std::string> key;  // each page's title in the document the copy was made from
  bool scan = false;
  std::string half;  // of the corpus: build or measure; empty outside it
};

// NAME.labels: a copy's page TAB the book's titles it shows, a page a line.
std::optional<std::vector<std::string>> ReadLabels(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::vector<std::string> key;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const size_t page = std::stoul(line.substr(0, tab));
    if (page == 0) continue;
    if (key.size() < page) key.resize(page);
    key[page - 1] = line.substr(tab + 1);
  }
  return key;
}

bool IsNumber(const std::string& label) { return ArabicLabelValue(label) > 0 || RomanLabelValue(label) > 0; }

void BM_PageNumbers(benchmark::State& state, const Book* book) {
  PageNumbers numbers;
  for (auto _ : state) {
    const Outcome<PageNumbers> found = ReadBookPageNumbers(book->path, book->key.size());
    if (!found.ok()) {
      state.SkipWithError(found.failure().message.c_str());
      return;
    }
    numbers = *found;
  }
  size_t labelled = 0, right = 0, wrong = 0, wrong_unlisted = 0;
  const std::set<size_t> doubtful(numbers.doubtful.begin(), numbers.doubtful.end());
  for (size_t p = 1; p <= book->key.size(); ++p) {
    const std::string& key = book->key[p - 1];
    const std::string ours = numbers.NumberOf(p);
    if (IsNumber(key)) {
      ++labelled;
      right += ours == key;
    }
    wrong += !ours.empty() && ours != key;
    wrong_unlisted += !ours.empty() && ours != key && !doubtful.contains(p);
  }
  state.counters["doubtful"] = static_cast<double>(doubtful.size());
  state.counters["wrong_unlisted"] = static_cast<double>(wrong_unlisted);
  state.counters["pages"] = static_cast<double>(book->key.size());
  state.counters["labelled"] = static_cast<double>(labelled);
  state.counters["right%"] = labelled == 0 ? 0 : 100.0 * static_cast<double>(right) / static_cast<double>(labelled);
  state.counters["wrong"] = static_cast<double>(wrong);
  state.SetLabel(RangesText(numbers).substr(0, 80));
  KeepDamageFigure(book->name, book->half, "right%", state.counters["right%"]);
  KeepDamageFigure(book->name, book->half, "wrong", static_cast<double>(wrong), true);
}

// A scan's pages rendered as OCR renders them, and nothing else: what the
// reading costs besides Tesseract's own work, on one thread.
void BM_RenderForOcr(benchmark::State& state, const Book* book) {
  for (auto _ : state) {
    for (size_t p = 1; p <= book->key.size(); ++p) {
      benchmark::DoNotOptimize(RenderPageAtResolution(book->path, p, 300, true, PixelFormat::kGrey).grey.size());
    }
  }
}

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  // As the tool does: Tesseract one thread a reading, two readings at once.
  quirandelle::StartWithOneOcrThread(argv);
  benchmark::Initialize(&argc, argv);
  if (!quirandelle::UseStepsFromEnvironment()) {
    std::fprintf(stderr, "PREPARATION_STEPS: none, all, binarise, bands, despeckle, deskew, finer or all-STEP\n");
    return 2;
  }
  std::vector<std::string> directories(argv + 1, argv + argc);
  if (directories.empty()) directories = {"build/contents-documents", "build/unseen-documents"};
  static std::vector<quirandelle::Book> books;
  for (const std::string& directory : directories) {
    if (!std::filesystem::is_directory(directory)) {
      std::fprintf(stderr, "no documents in %s: make them with bench/make_contents_documents.sh or "
                           "bench/make_unseen_documents.sh\n", directory.c_str());
      continue;
    }
    const std::map<std::string, std::string> halves = quirandelle::ReadHalves(directory);
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string path = entry.path().string();
      if (entry.path().extension() != ".djvu") continue;
      std::string name = entry.path().stem().string();
      const bool scan = !quirandelle::DamageOf(name).empty();
      if (name.ends_with("-ocr")) continue;  // the same pages as NAME, with OCR text
      const std::string half = halves.contains(quirandelle::BookOf(name)) ? halves.at(quirandelle::BookOf(name)) : "";
      // A corpus's copy has its book's titles as its pages show them.
      if (auto labels = quirandelle::ReadLabels(directory + "/" + name + ".labels")) {
        books.push_back({name, path, std::move(*labels), scan, half});
        continue;
      }
      const std::string key_path = name.ends_with("-scan") ? directory + "/" + quirandelle::BookOf(name) + ".djvu" : path;
      const quirandelle::ListedPages key = quirandelle::ListDocumentPages(key_path);
      if (!key.ok()) continue;
      std::vector<std::string> titles;
      for (size_t p = 1; p <= key->size(); ++p) titles.push_back(key->page(p).title);
      books.push_back({name, path, std::move(titles), scan, half});
    }
  }
  if (books.empty()) return 2;
  for (const quirandelle::Book& b : books) {
    auto* bm = benchmark::RegisterBenchmark(("PageNumbers/" + b.name).c_str(), quirandelle::BM_PageNumbers, &b)
                   ->Unit(benchmark::kMillisecond)
                   ->UseRealTime();
    if (!b.scan) continue;
    bm->Iterations(1);
    benchmark::RegisterBenchmark(("RenderForOcr/" + b.name).c_str(), quirandelle::BM_RenderForOcr, &b)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  quirandelle::PrintDamageFigures();
  return 0;
}
