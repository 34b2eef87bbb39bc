/*
 * Keeps benchmark figures in one process-wide list and prints them as a table of means. The suffix
 * of a copy's name decides its damage, and a name without one is taken for a book and never enters
 * the list. Keeping comes first, since printing reads whatever the list holds at that moment and
 * leaves it unchanged.
 */
#include "damage_figures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <tuple>

namespace quirandelle {
namespace {

struct Figure {
  std::string copy, half, figure;
  double value = 0;
  bool lower_is_better = false;
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> kept;
  return kept;
}

}  // namespace

std::string DamageOf(const std::string& name) {
  const size_t cut = name.rfind("-scan");
  if (cut == std::string::npos) return {};
  // For "atlas-scan-blur" cut is 5, the character at 10 is '-', and "blur" is returned.
  // "atlas-scanner" has 'n' there and counts as a book.
  if (cut + 5 == name.size()) return "scan";
  return name[cut + 5] == '-' ? name.substr(cut + 6) : std::string();
}

std::string BookOf(const std::string& name) {
  return DamageOf(name).empty() ? name : name.substr(0, name.rfind("-scan"));
}

std::optional<std::vector<Bookmark>> ReadBookmarksFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // An empty file gives an empty list instead, so callers can tell the two apart.
  if (!in) return std::nullopt;
  std::vector<Bookmark> read;
  for (std::string line; std::getline(in, line);) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    // With "2\t15\tIntro" a is 1 and b is 3: depth 2, page 15, title "Intro". Later tabs stay in
    // the title.
    read.push_back({line.substr(b + 1), static_cast<size_t>(std::stoul(line.substr(a + 1, b - a - 1))),
                    std::stoi(line.substr(0, a))});
  }
  return read;
}

void KeepDamageFigure(const std::string& copy, const std::string& half, const std::string& figure, double value,
                      bool lower_is_better) {
  if (DamageOf(copy).empty()) return;
  for (Figure& f : Figures()) {
    // The half is not compared; a repeat changes the value alone.
    if (f.copy == copy && f.figure == figure) {
      f.value = value;
      return;
    }
  }
  Figures().push_back({copy, half.empty() ? "-" : half, figure, value, lower_is_better});
}

void PrintDamageFigures() {
  if (Figures().empty()) return;
  // damage, half, figure -> the copies' figures
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<const Figure*>> groups;
  std::vector<std::string> order;  // the figures as first kept
  for (const Figure& f : Figures()) {
    // The pointers hold only while nothing is added to the list.
    groups[{DamageOf(f.copy), f.half, f.figure}].push_back(&f);
    if (std::find(order.begin(), order.end(), f.figure) == order.end()) order.push_back(f.figure);
  }
  std::fprintf(stderr, "\n%-10s %-8s %-16s %6s %9s  %s\n", "damage", "half", "figure", "copies", "mean", "worst copy");
  for (const auto& [key, figures] : groups) {
    const auto& [damage, half, figure] = key;
    double sum = 0;
    const Figure* worst = figures.front();
    for (const Figure* f : figures) {
      sum += f->value;
      // Strict comparisons leave the first kept copy named on a tie.
      if (f->lower_is_better ? f->value > worst->value : f->value < worst->value) worst = f;
    }
    std::fprintf(stderr, "%-10s %-8s %-16s %6zu %9.2f  %s (%.2f)\n", damage.c_str(), half.c_str(), figure.c_str(),
                 figures.size(), sum / static_cast<double>(figures.size()), worst->copy.c_str(), worst->value);
  }
}

}  // namespace quirandelle
