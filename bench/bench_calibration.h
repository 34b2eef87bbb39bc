// How far a draft's confidence can be trusted, book by book: the share of
// its lines confirmed on their pages against the share really right (title
// and page), and whether the draft was put to the user as probably wrong.
// Printed at the end as a table, each half of the corpus apart (its
// corpus.tsv names each book's half, build or measure), then the books
// where the two shares differ most.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_scoring.h"

namespace quirandelle {

// corpus.tsv in `directory`: each book's half, by name.
std::map<std::string, std::string> ReadHalves(const std::filesystem::path& directory);

// A title in plain letters: accents transliterated (where every letter has
// a plain form), a final full stop dropped. PDF outlines in PDFDocEncoding
// often lose the accents and keep the stop the printed contents do not.
std::string PlainTitle(const std::string& title);
std::vector<Bookmark> PlainTitles(std::vector<Bookmark> bookmarks);

struct Calibration {
  std::string name, half;
  size_t entries = 0;
  // Shares of the entries, in percent: confirmed on their pages; right
  // (title and page), the titles compared in plain letters; whether the
  // draft was put as probably wrong; and right as the outline's titles stand.
  double confirmed = 0, right = 0;
  bool warned = false;
  double right_as_stored = 0;
};

// Kept as it is measured (again under the same name: in its place).
void KeepCalibration(const Calibration& c);
void PrintCalibration();

}  // namespace quirandelle
