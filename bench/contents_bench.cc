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
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "destinations/viewer_readings.h"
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
    // The page DjVuLibre's viewer opens.
    if (d.destination.starts_with('#')) b.page = ViewerLanding(Viewer::kDjview, d.destination.substr(1), pages);
    out.push_back(std::move(b));
  }
  return out;
}

// A title as a reader compares it: white space collapsed (not removed), case
// folded, typographic quotes as plain ones.
std::u32string ReaderForm(std::u32string_view text) {
  std::u32string out;
  bool space = false;
  // TeX's quotes, as PDF bookmarks sometimes keep them: ``like this''.
  std::u32string folded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i + 1 < text.size() && ((text[i] == U'`' && text[i + 1] == U'`') || (text[i] == U'\'' && text[i + 1] == U'\''))) {
      folded += U'"';
      ++i;
    } else {
      folded += text[i];
    }
  }
  for (char32_t c : folded) {
    if (c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F') {
      space = !out.empty();
      continue;
    }
    if (c == U'\u00AD') continue;  // a soft hyphen is not seen
    if (c == U'\u2019' || c == U'\u2018') c = U'\'';
    if (c == U'\u201C' || c == U'\u201D' || c == U'\u00AB' || c == U'\u00BB') c = U'"';
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 32;
    if (c >= 0x410 && c <= 0x42F) c += 32;
    if (c == 0x401) c = 0x451;
    if (space) out += U' ';
    space = false;
    out += c;
  }
  return out;
}

// A leading section number ("2.3", "2.3.", "A.1", "IV", "Chapter 2",
// "Appendix A", "Глава 2"), which a reader may find in the bookmark and not
// in the entry or the other way round.
std::u32string WithoutNumbering(const std::u32string& title) {
  const size_t space = title.find(U' ');
  if (space == std::u32string::npos) return title;
  std::u32string first = title.substr(0, space);
  std::u32string rest = title.substr(space + 1);
  for (std::u32string_view word : {U"appendix", U"chapter", U"part", U"annexe", U"chapitre", U"partie",
                                   U"глава", U"часть", U"приложение"}) {
    if (first == word) {
      const size_t next = rest.find(U' ');
      return next == std::u32string::npos ? title : rest.substr(next + 1);
    }
  }
  if (!first.empty() && (first.back() == U'.' || first.back() == U':')) first.pop_back();
  bool number = !first.empty();
  for (size_t i = 0; i < first.size(); ++i) {
    const char32_t c = first[i];
    const bool digit = c >= U'0' && c <= U'9';
    const bool letter = i == 0 && c >= U'a' && c <= U'z' && (first.size() == 1 || first[1] == U'.');
    if (!digit && !letter && c != U'.') number = false;
  }
  bool roman = !first.empty() && first.size() <= 6;
  for (char32_t c : first) roman = roman && std::u32string_view(U"ivxlc").find(c) != std::u32string_view::npos;
  return number || roman ? rest : title;
}

bool TitlesMatch(const std::string& bookmark, const std::string& entry, double similarity) {
  const std::u32string b = ReaderForm(DecodeUtf8(bookmark)), e = ReaderForm(DecodeUtf8(entry));
  for (const std::u32string& x : {b, WithoutNumbering(b)}) {
    for (const std::u32string& y : {e, WithoutNumbering(e)}) {
      if (x == y || (similarity < 1 && Similarity(x, y) >= similarity)) return true;
    }
  }
  return false;
}

struct Score {
  size_t bookmarks = 0, entries = 0, titles = 0, pages = 0, depths = 0, near_titles = 0;
};

// Each bookmark against the entries, one to one, looking on from the last
// entry matched first. Depths count from the shallowest entry of each side.
Score ScoreEntries(const std::vector<Bookmark>& truth, const std::vector<Bookmark>& found) {
  Score s{truth.size(), found.size()};
  int truth_top = 1 << 30, found_top = 1 << 30;
  for (const Bookmark& b : truth) truth_top = std::min(truth_top, b.depth);
  for (const Bookmark& b : found) found_top = std::min(found_top, b.depth);
  const auto match_all = [&](double similarity, bool count) {
    std::vector<bool> used(found.size());
    size_t next = 0, matched = 0;
    for (const Bookmark& b : truth) {
      size_t match = found.size();
      for (size_t k = 0; k < found.size() && match == found.size(); ++k) {
        const size_t i = (next + k) % found.size();
        if (!used[i] && TitlesMatch(b.title, found[i].title, similarity)) match = i;
      }
      if (match == found.size()) {
        if (count && std::getenv("CONTENTS_BENCH_MISSES")) std::fprintf(stderr, "missed: %s\n", b.title.c_str());
        continue;
      }
      used[match] = true;
      next = match + 1;
      ++matched;
      if (!count) continue;
      if (found[match].page == b.page && b.page != 0) ++s.pages;
      else if (std::getenv("CONTENTS_BENCH_MISSES")) {
        std::fprintf(stderr, "wrong page: %s: %zu, not %zu\n", b.title.c_str(), found[match].page, b.page);
      }
      if (found[match].depth - found_top == b.depth - truth_top) ++s.depths;
    }
    return matched;
  };
  s.titles = match_all(1.0, true);
  s.near_titles = match_all(0.9, false);
  return s;
}

// The F-measure of a count matched among `of` bookmarks and `entries` entries.
double FMeasure(size_t matched, size_t of, size_t entries) {
  if (matched == 0) return 0;
  const double recall = static_cast<double>(matched) / of, precision = static_cast<double>(matched) / entries;
  return 2 * recall * precision / (recall + precision);
}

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
  double draft_seconds = 0;
  bool scan() const { return name.ends_with("-scan"); }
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
    // A scan-like copy has no outline: the answer is its original's.
    std::string truth_path = d.path;
    if (d.name.ends_with("-scan")) {
      truth_path = (pages_file.parent_path() / (d.name.substr(0, d.name.size() - 5) + ".djvu")).string();
    }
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
    const OpenedOutline opened = ReadDocumentOutline(truth_path, exchange.path());
    d.truth = ReadBookmarks(Utf16ToUtf8(opened.text) + "\r\n", d.pages);
    std::vector<std::string> texts;
    PrintPageTexts(d.path, d.contents_pages, texts);
    for (size_t i = 0; i < texts.size(); ++i) {
      ParsedTextLayer layer = ParseTextLayer(texts[i]);
      if (layer.page) d.parsed.push_back({d.contents_pages[i], std::move(*layer.page)});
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
    documents.push_back(std::move(d));
  }
  return documents;
}

// Per document: the F-measures of titles, pages and depths, for the average
// over the books at the end.
struct BookScore {
  std::string name;
  double titles = 0, pages = 0, depths = 0;
};
std::vector<BookScore>& BookScores() {
  static std::vector<BookScore> scores;
  return scores;
}

// Extraction and writing alone, per contents page, with the scores.
void BM_Contents(benchmark::State& state, const Document* d) {
  if (!d->draft.ok()) {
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
  BookScore book{d->name, FMeasure(s.titles, s.bookmarks, s.entries), FMeasure(s.pages, s.bookmarks, s.entries),
                 FMeasure(s.depths, s.bookmarks, s.entries)};
  auto& scores = BookScores();
  const auto same = std::find_if(scores.begin(), scores.end(), [&](const BookScore& b) { return b.name == d->name; });
  if (same == scores.end()) scores.push_back(book);
  else *same = book;
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(d->contents_pages.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["draft_s"] = d->draft_seconds;
  state.counters["ocr_pages"] = static_cast<double>(draft.ocr_pages);
  state.counters["confirmed%"] = percent(draft.confirmed, draft.with_page);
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
  // The F-measures averaged per book, as book-structure competitions report them.
  const auto& scores = quirandelle::BookScores();
  if (!scores.empty()) {
    double t = 0, p = 0, d = 0;
    for (const auto& b : scores) {
      std::fprintf(stderr, "F %-24s titles %.3f pages %.3f depths %.3f\n", b.name.c_str(), b.titles, b.pages,
                   b.depths);
      t += b.titles;
      p += b.pages;
      d += b.depths;
    }
    const double n = static_cast<double>(scores.size());
    std::fprintf(stderr, "F averaged over %zu books: titles %.3f pages %.3f depths %.3f\n", scores.size(), t / n,
                 p / n, d / n);
  }
  return 0;
}
