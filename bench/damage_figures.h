// The figures of scan-like copies, per damage: a copy NAME-scan-KIND
// (bench/make_corpus.sh, bench/make_damaged_corpus.sh) is KIND's, and a
// corpus's corpus.tsv names NAME's half, build or measure. Each benchmark
// keeps its figures per copy and prints them at the end per damage and
// half, averaged over the copies, with the worst copy of each named.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench_calibration.h"  // ReadHalves, the corpus's halves
#include "bench_scoring.h"

namespace quirandelle {

// KIND of NAME-scan-KIND, "scan" of NAME-scan; empty for a book itself.
std::string DamageOf(const std::string& name);
// NAME of NAME-scan-KIND or NAME-scan; the name itself for a book.
std::string BookOf(const std::string& name);

// NAME.bookmarks: depth TAB page TAB title, a bookmark a line; none without the file.
std::optional<std::vector<Bookmark>> ReadBookmarksFile(const std::filesystem::path& file);

// A figure of a copy (again under the same name: in its place). With
// `lower_is_better` the worst copy is the one with the most.
void KeepDamageFigure(const std::string& copy, const std::string& half, const std::string& figure, double value,
                      bool lower_is_better = false);
// The figures per damage and half, to standard error; nothing where no
// copy was kept.
void PrintDamageFigures();

}  // namespace quirandelle
