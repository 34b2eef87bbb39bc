// How well and how fast the printed contents of real documents become an
// outline. The documents are PDF manuals from Debian's documentation packages
// converted with pdf2djvu, which keeps the PDF's text layer and turns its
// bookmarks into the document's outline: that outline is the answer the
// extracted entries are scored against. Each also comes as a copy whose
// contents pages carry tesseract's OCR instead of the PDF's text.
//
//   bench/make_contents_documents.sh build/contents-documents
//   build/bench/contents_bench [build/contents-documents]
//
// CONTENTS_BENCH_MISSES=1 lists the bookmarks not found.
//
// For every bookmark: is its title among the entries (without whitespace and
// case; on OCR'd pages by similarity), does that entry lead to the same page,
// does it stand at the same depth. The counters give the shares in percent,
// and "precision" the share of entries that are bookmarks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "contents/contents_extractor.h"
#include "contents/contents_outline.h"
#include "contents/page_range.h"
#include "contents/text_layer.h"
#include "contents/unicode_text.h"
#include "destinations/line_destinations.h"
#include "document/contents_from_pages.h"
#include "document/outline_document.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

struct Bookmark {
  std::string title;
  size_t page = 0;
  int depth = 0;
};

// The lines of outline text with their depth and the page they lead to.
std::vector<Bookmark> ReadBookmarks(const std::string& utf8_text, const PageMap& pages) {
  std::vector<Bookmark> out;
  DestinationCarry carry;
  size_t pos = 0;
  while (pos < utf8_text.size()) {
    size_t end = utf8_text.find("\r\n", pos);
    if (end == std::string::npos) end = utf8_text.size();
    std::string_view line(utf8_text.data() + pos, end - pos);
    pos = end + 2;
    if (line.empty()) continue;
    Bookmark b;
    while (!line.empty() && line.front() == '\t') {
      ++b.depth;
      line.remove_prefix(1);
    }
    const LineDestination d = ReadLineDestination(line, carry);
    b.title = std::string(d.title);
    const Resolution r = ResolveDestination(d.destination, &pages);
    if (r.kind == Resolution::Kind::kPage) b.page = r.page;
    out.push_back(std::move(b));
  }
  return out;
}

// Characters a text layer may not hold at all, left out of the comparison when
// CONTENTS_BENCH_IGNORE names them (say "_"), to tell such losses apart.
const std::u32string& Ignored() {
  static const std::u32string ignored = DecodeUtf8(std::getenv("CONTENTS_BENCH_IGNORE") ?: "");
  return ignored;
}

// Without whitespace, in lower case, typographic quotes as plain ones.
std::u32string Normal(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text) {
    if (c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u00AD') continue;
    if (Ignored().find(c) != std::u32string::npos) continue;
    if (c == U'\u2019' || c == U'\u2018') c = U'\'';
    if (c == U'\u201C' || c == U'\u201D') c = U'"';
    if (c >= U'A' && c <= U'Z') c += 32;
    out += c;
  }
  return out;
}

// The title without its leading numbering ("2.1 ", "Appendix A ", and on OCR'd
// pages what the numbering was read as: "TAL1.1 "): bookmarks often leave it out.
std::u32string WithoutNumbering(const std::u32string& title, bool ocr) {
  const size_t space = title.find(U' ');
  if (space == std::u32string::npos) return title;
  const std::u32string first = title.substr(0, space);
  for (std::u32string_view word : {U"Appendix", U"Chapter", U"Part"}) {
    if (first == word) {
      const size_t next = title.find(U' ', space + 1);
      return next == std::u32string::npos ? title : title.substr(next + 1);
    }
  }
  bool digit = false, other = false;
  for (size_t i = 0; i < first.size(); ++i) {
    const char32_t c = first[i];
    if (i == 0 && c >= U'A' && c <= U'Z' && first.size() > 1 && first[1] == U'.') continue;  // "A.1"
    if (c >= U'0' && c <= U'9') digit = true;
    else if (c != U'.' && !(ocr && ((c >= U'A' && c <= U'Z') || c == U'l'))) other = true;
  }
  if (first.size() == 1 && first[0] >= U'A' && first[0] <= U'Z') return title.substr(space + 1);
  if ((digit || (ocr && first.size() <= 6)) && !other) return title.substr(space + 1);
  return title;
}

bool TitlesMatch(const std::string& bookmark, const std::string& entry, bool ocr) {
  const std::u32string b = DecodeUtf8(bookmark), e = DecodeUtf8(entry);
  for (const std::u32string& x : {Normal(b), Normal(WithoutNumbering(b, false))}) {
    for (const std::u32string& y : {Normal(e), Normal(WithoutNumbering(e, ocr))}) {
      if (x == y || (ocr && Similarity(x, y) >= 0.8)) return true;
    }
  }
  return false;
}

struct Score {
  size_t bookmarks = 0, entries = 0, titles = 0, pages = 0, depths = 0;
};

// Each bookmark against the entries, one to one, looking on from the last
// entry matched first.
Score ScoreEntries(const std::vector<Bookmark>& truth, const std::vector<Bookmark>& found, bool ocr) {
  Score s{truth.size(), found.size()};
  std::vector<bool> used(found.size());
  size_t next = 0;
  for (const Bookmark& b : truth) {
    size_t match = found.size();
    for (size_t k = 0; k < found.size() && match == found.size(); ++k) {
      const size_t i = (next + k) % found.size();
      if (!used[i] && TitlesMatch(b.title, found[i].title, ocr)) match = i;
    }
    if (match == found.size()) {
      if (std::getenv("CONTENTS_BENCH_MISSES")) std::fprintf(stderr, "missed: %s\n", b.title.c_str());
      continue;
    }
    used[match] = true;
    next = match + 1;
    ++s.titles;
    if (found[match].page == b.page && b.page != 0) ++s.pages;
    if (found[match].depth == b.depth) ++s.depths;
  }
  return s;
}

struct Document {
  std::string name;
  std::string path;
  std::vector<size_t> contents_pages;
  PageMap pages;
  std::vector<Bookmark> truth;
  std::vector<ContentsPage> parsed;  // the contents pages' text, read once
};

std::vector<Document> LoadDocuments(const std::string& directory) {
  std::vector<Document> documents;
  std::vector<std::filesystem::path> listed;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() == ".pages") listed.push_back(entry.path());
  }
  std::sort(listed.begin(), listed.end());
  for (const auto& pages_file : listed) {
    Document d;
    d.name = pages_file.stem().string();
    d.path = (pages_file.parent_path() / (d.name + ".djvu")).string();
    std::ifstream in(pages_file);
    std::string range;
    std::getline(in, range);
    const ListedPages listed_pages = ListDocumentPages(d.path);
    if (!listed_pages.pages) {
      std::fprintf(stderr, "%s: %s\n", d.path.c_str(), listed_pages.why.c_str());
      continue;
    }
    d.pages = *listed_pages.pages;
    d.contents_pages = ParsePageRange(range, d.pages.size()).pages;
    PrivateDirectory exchange;
    const OpenedOutline opened = ReadDocumentOutline(d.path, exchange.path());
    d.truth = ReadBookmarks(Utf16ToUtf8(opened.text) + "\r\n", d.pages);
    std::vector<std::string> texts;
    PrintPageTexts(d.path, d.contents_pages, texts);
    for (size_t i = 0; i < texts.size(); ++i) {
      ParsedTextLayer layer = ParseTextLayer(texts[i]);
      if (layer.page) d.parsed.push_back({d.contents_pages[i], std::move(*layer.page)});
    }
    documents.push_back(std::move(d));
  }
  return documents;
}

// Extraction and writing alone, per contents page, with the scores.
void BM_Contents(benchmark::State& state, const Document* d) {
  const bool ocr = d->name.ends_with("-ocr");
  ContentsDraft draft = DraftContents(d->path, d->pages, {d->contents_pages, std::nullopt});
  if (draft.kind != ContentsDraft::Kind::kDone) {
    state.SkipWithError(draft.message.c_str());
    return;
  }
  for (auto _ : state) {
    std::vector<ContentsEntry> entries = ExtractContents(d->parsed);
    ContentsOutline outline = WriteContentsOutline(entries, d->pages, draft.numbering);
    benchmark::DoNotOptimize(outline.text.data());
  }
  const ContentsOutline written = WriteContentsOutline(draft.entries, d->pages, draft.numbering);
  const Score s = ScoreEntries(d->truth, ReadBookmarks(written.text + "\r\n", d->pages), ocr);
  auto percent = [](size_t n, size_t of) { return of == 0 ? 0.0 : 100.0 * n / of; };
  state.counters["bookmarks"] = static_cast<double>(s.bookmarks);
  state.counters["titles%"] = percent(s.titles, s.bookmarks);
  state.counters["pages%"] = percent(s.pages, s.bookmarks);
  state.counters["depths%"] = percent(s.depths, s.bookmarks);
  state.counters["precision%"] = percent(s.titles, s.entries);
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(d->contents_pages.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    ContentsDraft draft = DraftContents(d->path, d->pages, {d->contents_pages, std::nullopt});
    ContentsOutline outline = WriteContentsOutline(draft.entries, d->pages, draft.numbering);
    benchmark::DoNotOptimize(outline.text.data());
  }
}

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string directory = argc > 1 ? argv[1] : "build/contents-documents";
  if (!std::filesystem::is_directory(directory)) {
    std::fprintf(stderr,
                 "no documents in %s: make them with bench/make_contents_documents.sh %s "
                 "(needs pdf2djvu, tesseract-ocr, tesseract-ocr-eng and the manuals' packages: "
                 "libtasn1-doc, nettle-dev, gnucobol3, glpk-doc)\n",
                 directory.c_str(), directory.c_str());
    return 2;
  }
  static std::vector<quirandelle::Document> documents = quirandelle::LoadDocuments(directory);
  for (const quirandelle::Document& d : documents) {
    benchmark::RegisterBenchmark(("Contents/" + d.name).c_str(), quirandelle::BM_Contents, &d)
        ->Unit(benchmark::kMillisecond);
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
  return 0;
}
