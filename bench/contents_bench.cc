// How well and how fast the printed contents of real documents become an
// outline. The documents are PDF manuals from Debian's documentation packages
// converted with pdf2djvu, which keeps the PDF's text layer and turns its
// bookmarks into the document's outline: that outline is the answer the
// extracted entries are scored against. Copies come with tesseract's OCR on
// their contents pages (NAME-ocr) or as a scanner gives them, without any
// text (NAME-scan, scored against the original's outline).
//
//   bench/make_contents_documents.sh build/contents-documents
//   bench/make_unseen_documents.sh build/unseen-documents
//   build/bench/contents_bench [DIRECTORY...]
//
// CONTENTS_BENCH_REREAD=1 reads the contents pages of NAME-ocr copies by the
// program's OCR instead of their text layer.
// CONTENTS_BENCH_MISSES=1 lists the bookmarks not found, and those found
// with the wrong page.
//
// For every bookmark, as a reader sees it: is its title among the entries
// (white space collapsed, not removed; case and typographic quotes folded; a
// leading section number allowed on either side), does that entry lead to
// the page DjVuLibre's viewer opens for the bookmark, does it stand at the
// same depth counted from the shallowest entry. The counters give the shares
// in percent, "precision" the share of entries that are bookmarks and
// "near_titles" the titles within a letter or two (OCR). At the end, the
// F-measures of each book and their average over the books.
//
// Then how far the draft's confidence can be trusted: per book, the share of
// entries confirmed on their pages, the share really right (title and page),
// their difference, and whether the draft was put to the user as probably
// wrong; the books where they differ most last. A directory's corpus.tsv
// (name, ..., half) names each book's half, build or measure, reported apart.
// A document's NAME.bookmarks (depth TAB page TAB title a line) is its answer
// where it has one; a scan's copy has one for its own pages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_calibration.h"
#include "bench_scoring.h"
#include "preparation_steps.h"
#include "damage_figures.h"
#include "bridge/djvused.h"
#include "contents/contents_extractor.h"
#include "contents/contents_outline.h"
#include "contents/page_range.h"
#include "contents/text_layer.h"
#include "contents/unicode_text.h"
#include "destinations/line_destinations.h"
#include "destinations/viewer_readings.h"
#include "document/contents_from_pages.h"
#include "document/outline_document.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

struct Document {
  std::string name;
  std::string path;
  std::vector<size_t> contents_pages;
  PageMap pages;
  std::vector<Bookmark> truth;
  std::vector<ContentsPage> parsed;  // the contents pages' text, read once
  // The draft and the contents pages found, made once (a scan's by OCR, which
  // takes seconds), and the seconds the draft took.
  Outcome<ContentsDraft> draft = Failure{};
  std::vector<size_t> found_pages;
  // The draft from the contents pages found, where they are not the ones
  // given (from those, it is `draft`).
  Outcome<ContentsDraft> found_draft = Failure{};
  double draft_seconds = 0;
  std::string half;  // of the corpus: build or measure; empty outside it
  bool scan() const { return name.find("-scan") != std::string::npos; }
};

std::vector<Document> LoadDocuments(const std::string& directory) {
  std::vector<Document> documents;
  std::vector<std::filesystem::path> listed;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() == ".pages") listed.push_back(entry.path());
  }
  std::sort(listed.begin(), listed.end());
  const std::map<std::string, std::string> halves = ReadHalves(directory);
  for (const auto& pages_file : listed) {
    Document d;
    d.name = pages_file.stem().string();
    d.path = (pages_file.parent_path() / (d.name + ".djvu")).string();
    // A scan-like copy has no outline: the answer is its original's.
    std::string truth_path = d.path;
    if (d.name.ends_with("-scan")) {
      truth_path = (pages_file.parent_path() / (d.name.substr(0, d.name.size() - 5) + ".djvu")).string();
    }
    std::ifstream in(pages_file);
    std::string range;
    std::getline(in, range);
    const ListedPages listed_pages = ListDocumentPages(d.path);
    if (!listed_pages.ok()) {
      std::fprintf(stderr, "%s: %s\n", d.path.c_str(), listed_pages.failure().message.c_str());
      continue;
    }
    d.pages = *listed_pages;
    const PageRange contents = ParsePageRange(range, d.pages.size());
    if (contents.ok()) d.contents_pages = *contents;
    PrivateDirectory exchange;
    const ReadOutline opened = ReadDocumentOutline(truth_path, exchange.path());
    d.truth = ReadBookmarks(Utf16ToUtf8(opened.ok() ? opened->text : std::u16string()) + "\r\n", d.pages);
    if (auto file = ReadBookmarksFile(pages_file.parent_path() / (d.name + ".bookmarks"))) d.truth = std::move(*file);
    const auto half = halves.find(BookOf(d.name));
    if (half != halves.end()) d.half = half->second;
    std::vector<std::string> texts;
    PrintPageTexts(d.path, d.contents_pages, texts);
    for (size_t i = 0; i < texts.size(); ++i) {
      ParsedTextLayer layer = ParseTextLayer(texts[i]);
      if (layer.ok() && *layer) d.parsed.push_back({d.contents_pages[i], std::move(**layer)});
    }
    // The OCR languages a user would choose for the book, where they are given.
    std::string languages;
    if (std::ifstream lang_file(pages_file.parent_path() / (d.name + ".languages")); lang_file) {
      std::getline(lang_file, languages);
    }
    const auto start = std::chrono::steady_clock::now();
    // CONTENTS_BENCH_REREAD=1: a copy with an OCR text layer is read again by
    // the program's own OCR, as the dialog's "even where they have text" does.
    const bool reread = d.name.ends_with("-ocr") && std::getenv("CONTENTS_BENCH_REREAD") != nullptr;
    d.draft = DraftContents(d.path, d.pages, {d.contents_pages, std::nullopt, languages, reread});
    d.draft_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A scan's contents are looked for by OCR of the pages laid out as contents.
    ContentsPagesRead scanned{languages, {}};
    const Outcome<std::vector<size_t>> found = FindDocumentContentsPages(d.path, d.pages, {}, &scanned);
    if (found.ok()) d.found_pages = *found;
    std::vector<size_t> asked = d.contents_pages;
    std::sort(asked.begin(), asked.end());
    if (!d.found_pages.empty() && d.found_pages != asked) {
      d.found_draft = DraftContents(d.path, d.pages, {d.found_pages, std::nullopt, languages, reread});
    }
    documents.push_back(std::move(d));
  }
  return documents;
}


// A draft's score; a draft not made scores nothing.
Score DraftScore(const Document& d, const Outcome<ContentsDraft>& draft) {
  if (!draft.ok()) return Score{d.truth.size()};
  const ContentsOutline written = WriteContentsOutline(draft->entries, d.pages, draft->numbering);
  return ScoreEntries(d.truth, ReadBookmarks(written.text + "\r\n", d.pages));
}

// The F-measures of a scan's draft, from the contents pages given or found.
void KeepDraftFigures(const std::string& name, const std::string& half, const std::string& pages, const Score& s) {
  KeepDamageFigure(name, half, pages + " titles F", FMeasure(s.titles, s.bookmarks, s.entries));
  KeepDamageFigure(name, half, pages + " pages F", FMeasure(s.pages, s.bookmarks, s.entries));
  KeepDamageFigure(name, half, pages + " depths F", FMeasure(s.depths, s.bookmarks, s.entries));
}

// Extraction and writing alone, per contents page, with the scores.
void BM_Contents(benchmark::State& state, const Document* d) {
  if (!d->draft.ok()) {
    // No draft is as good as a warned one: nothing is put in unasked.
    KeepCalibration({d->name, d->half, 0, 0, 0, true, 0});
    KeepDraftFigures(d->name, d->half, "given", Score{d->truth.size()});
    KeepDraftFigures(d->name, d->half, "found", DraftScore(*d, d->found_draft));
    state.SkipWithError(d->draft.failure().message.c_str());
    return;
  }
  const ContentsDraft& draft = *d->draft;
  for (auto _ : state) {
    std::vector<ContentsEntry> entries = ExtractContents(d->parsed);
    ContentsOutline outline = WriteContentsOutline(entries, d->pages, draft.numbering);
    benchmark::DoNotOptimize(outline.text.data());
  }
  const ContentsOutline written = WriteContentsOutline(draft.entries, d->pages, draft.numbering);
  const Score s = ScoreEntries(d->truth, ReadBookmarks(written.text + "\r\n", d->pages));
  auto percent = [](size_t n, size_t of) { return of == 0 ? 0.0 : 100.0 * n / of; };
  state.counters["bookmarks"] = static_cast<double>(s.bookmarks);
  state.counters["titles%"] = percent(s.titles, s.bookmarks);
  state.counters["pages%"] = percent(s.pages, s.bookmarks);
  state.counters["depths%"] = percent(s.depths, s.bookmarks);
  state.counters["precision%"] = percent(s.titles, s.entries);
  state.counters["near_titles%"] = percent(s.near_titles, s.bookmarks);
  // Whether the contents pages are found without being named.
  std::vector<size_t> asked = d->contents_pages, found = d->found_pages;
  std::sort(asked.begin(), asked.end());
  state.counters["pages_found"] = found == asked ? 1 : 0;
  if (found != asked) std::fprintf(stderr, "%s: contents found on %s\n", d->name.c_str(), PageRangeText(found).c_str());
  KeepBookScore(d->name, s);
  KeepDraftFigures(d->name, d->half, "given", s);
  KeepDraftFigures(d->name, d->half, "found", found == asked ? s : DraftScore(*d, d->found_draft));
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(d->contents_pages.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["draft_s"] = d->draft_seconds;
  state.counters["ocr_pages"] = static_cast<double>(draft.ocr_pages);
  state.counters["confirmed%"] = percent(written.confirmed, written.entries);
  state.counters["right%"] = percent(s.pages, s.entries);
  const Score plain = ScoreEntries(PlainTitles(d->truth), PlainTitles(ReadBookmarks(written.text + "\r\n", d->pages)));
  KeepCalibration({d->name, d->half, written.entries, percent(written.confirmed, written.entries),
                   percent(plain.pages, plain.entries), DraftInDoubt(written.confirmed, written.entries),
                   percent(s.pages, s.entries)});
  state.SetLabel(draft.numbering.how);
}

// The djvused run that prints the contents pages' text, per page.
void BM_PrintContentsPages(benchmark::State& state, const Document* d) {
  std::vector<std::string> texts;
  for (auto _ : state) {
    PrintPageTexts(d->path, d->contents_pages, texts);
    benchmark::DoNotOptimize(texts.data());
  }
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(d->contents_pages.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// All the user waits for: djvused printing the contents pages (and, without
// page titles that hold the labels, the pages around them), extraction and
// writing.
void BM_Draft(benchmark::State& state, const Document* d) {
  for (auto _ : state) {
    Outcome<ContentsDraft> draft = DraftContents(d->path, d->pages, {d->contents_pages, std::nullopt});
    if (!draft.ok()) continue;
    ContentsOutline outline = WriteContentsOutline(draft->entries, d->pages, draft->numbering);
    benchmark::DoNotOptimize(outline.text.data());
  }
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
                   "bench/make_unseen_documents.sh (needs pdf2djvu, netpbm, tesseract-ocr and the manuals' "
                   "packages, which the scripts name)\n",
                   directory.c_str());
      continue;
    }
    for (auto& d : quirandelle::LoadDocuments(directory)) documents.push_back(std::move(d));
  }
  if (documents.empty()) return 2;
  for (const quirandelle::Document& d : documents) {
    benchmark::RegisterBenchmark(("Contents/" + d.name).c_str(), quirandelle::BM_Contents, &d)
        ->Unit(benchmark::kMillisecond);
    if (d.scan()) continue;  // drafts by OCR are timed once, as draft_s
    benchmark::RegisterBenchmark(("PrintContentsPages/" + d.name).c_str(),
                                 quirandelle::BM_PrintContentsPages, &d)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Draft/" + d.name).c_str(), quirandelle::BM_Draft, &d)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  quirandelle::PrintBookScores();
  quirandelle::PrintCalibration();
  quirandelle::PrintDamageFigures();
  return 0;
}
