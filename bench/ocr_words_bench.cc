// How many of a page's words OCR reads right on scan-like copies, with each
// step of the pages' preparation for OCR (ocr/page_preparation.h) alone,
// all of them, and none: which steps help, on which damage. A copy
// NAME-scan-KIND (bench/make_damaged_corpus.sh, bench/make_corpus.sh) is
// read against the text layer of the book it was made from (NAME.djvu in
// its directory, or where damaged.tsv's "original" column says), through
// its page map; a spread's page against both of its book pages.
//
//   build/bench/ocr_words_bench [DIRECTORY...]        (default build/damaged)
//
// OCR_WORDS_PAGES (default 6) pages of each copy are read: its first
// contents page and pages spread over the rest. OCR_WORDS_STEPS picks the
// settings, a comma-separated list of none, binarise, bands, despeckle,
// deskew, finer, all, and all-STEP (all but one), default "none,binarise,bands,deskew,finer,all".
// Words are compared with punctuation at their ends taken off, one to one
// as a multiset: "read%" is the share of the book's words read, "extra%"
// the words read that the book does not have, over the book's words.
// Four readings run at once, Tesseract one thread each.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/djvused.h"
#include "contents/text_layer.h"
#include "ocr/page_ocr.h"
#include "ocr/page_preparation.h"
#include "preparation_steps.h"

namespace quirandelle {
namespace {

struct Page {
  std::string copy;  // the copy's name
  std::string path;
  size_t page = 0;
  std::string languages;
  std::map<std::string, int> truth;  // the book's words on it, how many of each
  size_t truth_words = 0;
};

struct Copy {
  std::string name, damage, half;
  std::vector<Page> pages;
};

std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, by);) fields.push_back(f);
  return fields;
}

// A word without the punctuation at its ends; empty where nothing is left.
std::string Bare(std::string w) {
  const auto punctuation = [](unsigned char c) { return c < 0x80 && !std::isalnum(c); };
  while (!w.empty() && punctuation(w.back())) w.pop_back();
  size_t from = 0;
  while (from < w.size() && punctuation(w[from])) ++from;
  return w.substr(from);
}

void Words(const TextZone& zone, std::map<std::string, int>& out, size_t& count) {
  if (zone.children.empty()) {
    std::stringstream in(zone.text);
    for (std::string w; in >> w;) {
      const std::string b = Bare(w);
      if (!b.empty()) ++out[b], ++count;
    }
  }
  for (const TextZone& child : zone.children) Words(child, out, count);
}

std::map<std::string, std::string> ReadTable(const std::filesystem::path& file, size_t key, size_t value) {
  std::map<std::string, std::string> table;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() > std::max(key, value)) table[f[key]] = f[value];
  }
  return table;
}

std::vector<Copy> LoadCopies(const std::filesystem::path& directory, size_t per_copy) {
  const auto halves = ReadTable(directory / "corpus.tsv", 0, 4);
  const auto originals = ReadTable(directory / "damaged.tsv", 0, 5);
  std::vector<std::filesystem::path> listed;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() == ".pagemap") listed.push_back(entry.path());
  }
  std::sort(listed.begin(), listed.end());
  std::vector<Copy> copies;
  for (const auto& map_file : listed) {
    const std::string name = map_file.stem().string();
    const size_t cut = name.rfind("-scan-");
    if (cut == std::string::npos) continue;
    const std::string book = name.substr(0, cut);
    Copy copy{name, name.substr(cut + 6), halves.contains(book) ? halves.at(book) : "-"};
    std::string original = (directory / (book + ".djvu")).string();
    if (originals.contains(name)) original = originals.at(name);
    if (!std::filesystem::exists(original)) {
      std::fprintf(stderr, "%s: no %s to read it against\n", name.c_str(), original.c_str());
      continue;
    }
    std::map<size_t, std::vector<size_t>> shown;  // copy page -> book pages
    std::ifstream in(map_file);
    for (size_t b = 0, c = 0; in >> b >> c;) shown[c].push_back(b);
    std::string languages = "eng", range;
    if (std::ifstream f(directory / (name + ".languages")); f) std::getline(f, languages);
    if (std::ifstream f(directory / (name + ".pages")); f) std::getline(f, range);
    // The first contents page, and pages spread evenly over the copy.
    std::vector<size_t> picked;
    if (const size_t first = std::strtoul(range.c_str(), nullptr, 10); shown.contains(first)) picked.push_back(first);
    const size_t count = shown.empty() ? 0 : shown.rbegin()->first;
    for (size_t i = 1; picked.size() < per_copy && i <= per_copy; ++i) {
      const size_t p = std::max<size_t>(1, count * i / (per_copy + 1));
      if (shown.contains(p) && std::find(picked.begin(), picked.end(), p) == picked.end()) picked.push_back(p);
    }
    for (size_t p : picked) {
      std::vector<std::string> texts;
      PrintPageTexts(original, shown[p], texts);
      Page page{name, (directory / (name + ".djvu")).string(), p, languages};
      for (const std::string& t : texts) {
        if (const ParsedTextLayer layer = ParseTextLayer(t); layer.ok() && *layer) Words(**layer, page.truth, page.truth_words);
      }
      if (page.truth_words >= 20) copy.pages.push_back(std::move(page));  // a page of print, not a plate or a blank
    }
    copies.push_back(std::move(copy));
  }
  return copies;
}

struct Tally {
  size_t truth = 0, right = 0, extra = 0;
};

// Reads every page with the steps in use, four at once; per copy.
std::map<std::string, Tally> ReadAll(const std::vector<Copy>& copies) {
  std::vector<const Page*> pages;
  for (const Copy& c : copies) {
    for (const Page& p : c.pages) pages.push_back(&p);
  }
  std::map<std::string, Tally> tallies;
  std::mutex mutex;
  std::atomic<size_t> next{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      for (size_t i; (i = next++) < pages.size();) {
        const Page& p = *pages[i];
        const OcrOutcome read = ReadPageByOcr(p.path, p.page, p.languages);
        std::map<std::string, int> words;
        size_t count = 0;
        if (read.page) Words(*read.page, words, count);
        size_t right = 0;
        for (const auto& [w, n] : words) {
          if (const auto it = p.truth.find(w); it != p.truth.end()) right += std::min(n, it->second);
        }
        std::lock_guard<std::mutex> lock(mutex);
        Tally& t = tallies[p.copy];
        t.truth += p.truth_words;
        t.right += right;
        t.extra += count - right;
      }
    });
  }
  for (std::thread& t : readers) t.join();
  return tallies;
}

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  using namespace quirandelle;
  StartWithOneOcrThread(argv);
  std::vector<std::string> directories(argv + 1, argv + argc);
  if (directories.empty()) directories = {"build/damaged"};
  const size_t per_copy = std::getenv("OCR_WORDS_PAGES") ? std::strtoul(std::getenv("OCR_WORDS_PAGES"), nullptr, 10) : 6;
  const std::string settings =
      std::getenv("OCR_WORDS_STEPS") ? std::getenv("OCR_WORDS_STEPS") : "none,binarise,bands,deskew,finer,all";
  std::vector<Copy> copies;
  for (const std::string& d : directories) {
    if (!std::filesystem::is_directory(d)) {
      std::fprintf(stderr, "no copies in %s: make them with bench/make_damaged_corpus.sh\n", d.c_str());
      continue;
    }
    for (Copy& c : LoadCopies(d, per_copy)) copies.push_back(std::move(c));
  }
  if (copies.empty()) return 2;
  std::vector<std::string> names = Split(settings, ',');
  // damage -> half -> setting -> tally
  std::map<std::string, std::map<std::string, std::map<std::string, Tally>>> table;
  std::map<std::string, std::map<std::string, Tally>> by_copy;  // copy -> setting
  for (const std::string& name : names) {
    PreparationSteps steps;
    if (!StepsNamed(name, steps)) {
      std::fprintf(stderr, "unknown setting %s\n", name.c_str());
      return 2;
    }
    UsePreparationSteps(steps);
    const auto tallies = ReadAll(copies);
    for (const Copy& c : copies) {
      if (!tallies.contains(c.name)) continue;
      const Tally& t = tallies.at(c.name);
      by_copy[c.name][name] = t;
      for (const std::string& half : {c.half, std::string("both")}) {
        Tally& into = table[c.damage][half][name];
        into.truth += t.truth, into.right += t.right, into.extra += t.extra;
      }
    }
    std::fprintf(stderr, "read with %s\n", name.c_str());
  }
  const auto share = [](size_t n, size_t of) { return of == 0 ? 0.0 : 100.0 * static_cast<double>(n) / of; };
  std::printf("%-10s %-8s", "damage", "half");
  for (const std::string& name : names) std::printf(" %16s", name.c_str());
  std::printf("   (read%% / extra%%)\n");
  for (const auto& [damage, halves] : table) {
    for (const auto& [half, settings_read] : halves) {
      std::printf("%-10s %-8s", damage.c_str(), half.c_str());
      for (const std::string& name : names) {
        const Tally& t = settings_read.contains(name) ? settings_read.at(name) : Tally{};
        std::printf("      %5.1f / %4.1f", share(t.right, t.truth), share(t.extra, t.truth));
      }
      std::printf("\n");
    }
  }
  std::printf("\n%-34s", "copy");
  for (const std::string& name : names) std::printf(" %9s", name.c_str());
  std::printf("   (read%%)\n");
  for (const auto& [copy, settings_read] : by_copy) {
    std::printf("%-34s", copy.c_str());
    for (const std::string& name : names) {
      const Tally& t = settings_read.contains(name) ? settings_read.at(name) : Tally{};
      std::printf(" %9.1f", share(t.right, t.truth));
    }
    std::printf("\n");
  }
  return 0;
}
