// How an outline drafted from a document's pages is scored against the
// outline the document came with, as a reader compares them.
#include "bench_scoring.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "contents/unicode_text.h"
#include "destinations/line_destinations.h"
#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"

namespace quirandelle {
namespace {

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

}  // namespace

// The lines of outline text with their depth and the page they lead to.
std::vector<Bookmark> ReadBookmarks(const std::string& utf8_text, const PageMap& pages) {
  std::vector<Bookmark> out;
  DestinationCarry carry;
  const TitledPages printed(&pages);  // "■p5": the page that prints 5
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
    const LineDestination d = ReadLineDestination(line, carry, &printed);
    b.title = std::string(d.title);
    // The page DjVuLibre's viewer opens.
    if (d.destination.starts_with('#')) b.page = ViewerLanding(Viewer::kDjview, d.destination.substr(1), pages);
    out.push_back(std::move(b));
  }
  return out;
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


// Each bookmark against the entries, one to one, looking on from the last
// entry matched first. Depths count from the shallowest entry of each side.
Score ScoreEntries(const std::vector<Bookmark>& truth, const std::vector<Bookmark>& found) {
  Score s{truth.size(), found.size()};
  s.right.assign(found.size(), false);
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
        if (count && (std::getenv("CONTENTS_BENCH_MISSES") || std::getenv("HEADINGS_BENCH_MISSES"))) std::fprintf(stderr, "missed: %s\n", b.title.c_str());
        continue;
      }
      used[match] = true;
      next = match + 1;
      ++matched;
      if (!count) continue;
      if (found[match].page == b.page && b.page != 0) {
        ++s.pages;
        s.right[match] = true;
      } else if (std::getenv("CONTENTS_BENCH_MISSES") || std::getenv("HEADINGS_BENCH_MISSES")) {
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

namespace {

struct BookScore {
  std::string name;
  double titles = 0, pages = 0, depths = 0;
};

std::vector<BookScore>& BookScores() {
  static std::vector<BookScore> scores;
  return scores;
}

}  // namespace

void KeepBookScore(const std::string& name, const Score& s) {
  const BookScore book{name, FMeasure(s.titles, s.bookmarks, s.entries), FMeasure(s.pages, s.bookmarks, s.entries),
                       FMeasure(s.depths, s.bookmarks, s.entries)};
  auto& scores = BookScores();
  const auto same = std::find_if(scores.begin(), scores.end(), [&](const BookScore& b) { return b.name == name; });
  if (same == scores.end()) scores.push_back(book);
  else *same = book;
}

void PrintBookScores() {
  const auto& scores = BookScores();
  if (scores.empty()) return;
  double t = 0, p = 0, d = 0;
  for (const auto& b : scores) {
    std::fprintf(stderr, "F %-24s titles %.3f pages %.3f depths %.3f\n", b.name.c_str(), b.titles, b.pages, b.depths);
    t += b.titles;
    p += b.pages;
    d += b.depths;
  }
  const double n = static_cast<double>(scores.size());
  std::fprintf(stderr, "F averaged over %zu books: titles %.3f pages %.3f depths %.3f\n", scores.size(), t / n, p / n,
               d / n);
}

}  // namespace quirandelle
