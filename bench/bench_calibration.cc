// How far a draft's confidence can be trusted, book by book.
#include "bench_calibration.h"

#include <iconv.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace quirandelle {

// corpus.tsv: a header, then name TAB languages TAB maker TAB pages TAB half ...
std::map<std::string, std::string> ReadHalves(const std::filesystem::path& directory) {
  std::map<std::string, std::string> halves;
  std::ifstream in(directory / "corpus.tsv");
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    for (size_t p = 0;;) {
      const size_t tab = line.find('\t', p);
      fields.push_back(line.substr(p, tab - p));
      if (tab == std::string::npos) break;
      p = tab + 1;
    }
    if (fields.size() > 4 && fields[0] != "name") halves[fields[0]] = fields[4];
  }
  return halves;
}

// A title in plain letters: accents transliterated (where every letter has
// a plain form), a final full stop dropped. PDF outlines in PDFDocEncoding
// often lose the accents and keep the stop the printed contents do not.
std::string PlainTitle(const std::string& title) {
  std::string t = title;
  while (!t.empty() && (t.back() == '.' || t.back() == ' ')) t.pop_back();
  if (std::all_of(t.begin(), t.end(), [](unsigned char c) { return c < 0x80; })) return t;
  const std::string was = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::string out;
  if (iconv_t cd = iconv_open("ASCII//TRANSLIT", "UTF-8"); cd != reinterpret_cast<iconv_t>(-1)) {
    std::string in = t;
    std::vector<char> buffer(in.size() * 4 + 16);
    char* from = in.data();
    char* to = buffer.data();
    size_t from_left = in.size(), to_left = buffer.size();
    if (iconv(cd, &from, &from_left, &to, &to_left) != static_cast<size_t>(-1)) out.assign(buffer.data(), to);
    iconv_close(cd);
  }
  std::setlocale(LC_CTYPE, was.c_str());
  // Letters without a plain form (CJK, Greek, Cyrillic) stay as they are.
  if (out.empty() || out.find('?') != std::string::npos) return t;
  return out;
}

std::vector<Bookmark> PlainTitles(std::vector<Bookmark> bookmarks) {
  for (Bookmark& b : bookmarks) b.title = PlainTitle(b.title);
  return bookmarks;
}

namespace {

std::vector<Calibration>& Calibrations() {
  static std::vector<Calibration> kept;
  return kept;
}

}  // namespace

void KeepCalibration(const Calibration& c) {
  for (Calibration& kept : Calibrations()) {
    if (kept.name == c.name) {
      kept = c;
      return;
    }
  }
  Calibrations().push_back(c);
}

// The table, each half apart, then the books whose confirmed share is
// farthest from the true one.
void PrintCalibration() {
  std::vector<Calibration> rows = Calibrations();
  if (rows.empty()) return;
  std::stable_sort(rows.begin(), rows.end(), [](const Calibration& a, const Calibration& b) { return a.half < b.half; });
  std::fprintf(stderr, "\n%-30s %-8s %7s %10s %7s %6s %-6s %s\n", "book", "half", "entries", "confirmed%", "right%",
               "diff", "warned", "right%_as_stored");
  std::map<std::string, std::vector<const Calibration*>> by_half;
  for (const Calibration& c : rows) {
    const double diff = c.confirmed - c.right;
    const bool off = std::abs(diff) > 10;
    const bool unwarned = c.right < 80 && !c.warned;
    std::fprintf(stderr, "%-30s %-8s %7zu %10.1f %7.1f %+6.1f %-6s %7.1f%s%s\n", c.name.c_str(),
                 c.half.empty() ? "-" : c.half.c_str(), c.entries, c.confirmed, c.right, diff, c.warned ? "yes" : "no",
                 c.right_as_stored, off ? "  OFF BY >10" : "", unwarned ? "  UNDER 80% UNWARNED" : "");
    by_half[c.half].push_back(&c);
  }
  for (auto& [half, books] : by_half) {
    size_t off = 0, unwarned = 0;
    for (const Calibration* c : books) {
      off += std::abs(c->confirmed - c->right) > 10;
      unwarned += c->right < 80 && !c->warned;
    }
    std::sort(books.begin(), books.end(), [](const Calibration* a, const Calibration* b) {
      return std::abs(a->confirmed - a->right) > std::abs(b->confirmed - b->right);
    });
    std::fprintf(stderr, "%s: %zu books, %zu more than 10 points off, %zu under 80%% right without the warning; worst:",
                 half.empty() ? "outside the corpus" : half.c_str(), books.size(), off, unwarned);
    for (size_t i = 0; i < books.size() && i < std::max<size_t>(3, books.size() / 10); ++i) {
      std::fprintf(stderr, " %s (%+.1f)", books[i]->name.c_str(), books[i]->confirmed - books[i]->right);
    }
    std::fprintf(stderr, "\n");
  }
}

}  // namespace quirandelle
