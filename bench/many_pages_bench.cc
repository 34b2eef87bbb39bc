// A book of 10,000 pages, each a heading and running text: what the tool
// takes for `labels`, `labels --set`, `headings`, `check --pages` and a Save
// (`import`), each beside djvused's own runs of the scripts the tool gives
// it, on the same document in the same run. djvused alone takes time that
// grows with the square of the pages to open such a document, at each run.
// (An indirect document of 10,000 pages is left out: djvused's store of one
// takes time that grows faster than the square of its pages, a minute at
// 1,000.)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "bridge/djvused.h"
#include "bridge/process.h"
#include "bridge/store_files.h"
#include "support/many_pages.h"

namespace quirandelle {
namespace {

constexpr int kPages = 10000;

// A heading in 70-pixel type, then six lines of running text in 40-pixel
// type, each word's box as its letters' ink makes it.
std::string PageText() {
  struct Word {
    const char* text;
    int left, right, below, above;  // from the baseline
  };
  static const Word kLine[] = {
      {"the", 300, 360, 0, 30},   {"words", 373, 473, 0, 30},    {"of", 486, 526, 0, 30},
      {"a", 539, 559, 0, 20},     {"line", 572, 652, 0, 30},     {"of", 665, 705, 0, 30},
      {"running", 718, 858, -10, 30}, {"text", 871, 951, 0, 30}, {"go", 964, 1004, -10, 20},
      {"on", 1017, 1057, 0, 20},  {"and", 1070, 1130, 0, 30},    {"on", 1143, 1183, 0, 20},
      {"in", 1196, 1236, 0, 30},  {"the", 1249, 1309, 0, 30},    {"body", 1322, 1402, -10, 30},
      {"type", 1415, 1495, -10, 30}, {"of", 1508, 1548, 0, 30},  {"the", 1561, 1621, 0, 30},
      {"book", 1634, 1714, 0, 30}};
  std::string text = "(page 0 0 2550 3300 (line 300 3000 556 3052 (word 300 3000 335 3052 \"1\")"
                     " (word 358 3000 533 3052 \"Lines\"))";
  for (int baseline = 2860; baseline > 2500; baseline -= 60) {
    text += " (line 300 " + std::to_string(baseline - 10) + " 1727 " + std::to_string(baseline + 30);
    for (const Word& w : kLine) {
      text += " (word " + std::to_string(w.left) + " " + std::to_string(baseline + w.below) + " " +
              std::to_string(w.right) + " " + std::to_string(baseline + w.above) + " \"" + w.text + "\")";
    }
    text += ")";
  }
  return text + ")";
}

struct Book {
  std::string directory, document, work, tool = QUIRANDELLE_OUTLINE_TOOL;
  std::string texts_script, titles_script, outline_text, ranges = "1-2: none; 3-10000: 1-9998";
  PageTitles titles;

  Book() {
    directory = MakeScratchDirectory();
    document = directory + "/book.djvu";
    work = directory + "/work.djvu";
    WriteFile(directory + "/page.pbm", "P1\n8 8\n" + std::string(64, '1'));
    Run({"cjb2", directory + "/page.pbm", directory + "/page.djvu"});
    WriteFile(directory + "/text", PageText());
    Run({"djvused", directory + "/page.djvu", "-e", "select 1; set-txt text", "-s"}, {.working_directory = directory});
    const std::string why = testing::MakeManyPageDocument(document, directory + "/page.djvu", kPages);
    if (!why.empty()) Fail(why);
    for (int page = 1; page <= kPages; ++page) {
      texts_script += "select " + std::to_string(page) + "; size; print-txt\n";
      if (page > 2) titles.emplace_back(page, std::to_string(page - 2));
    }
    WriteFile(directory + "/texts", texts_script);
    WriteFile(directory + "/titles", StoreCommands("content", titles));
    WriteFile(directory + "/store", StoreCommands("content", {}));
    WriteFile(directory + "/content", "(bookmarks (\"First\" \"#1\") (\"Last\" \"#10000\"))");
    outline_text = directory + "/outline.txt";
    WriteFile(outline_text, "Lines\xE2\x96\xA0" "1\nLines\xE2\x96\xA0" "9999\nFirst\xE2\x96\xA0" "1\n");
  }
  ~Book() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  // A fresh copy to store into, outside the time measured.
  void FreshCopy(benchmark::State& state) {
    state.PauseTiming();
    std::filesystem::copy_file(document, work, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
  }
  void Tool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{tool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const ProcessResult r = RunProcess(argv);
    // check --pages says 1 when a title is not on its page.
    if (!r.started || (r.exit_status != 0 && r.exit_status != 1)) Fail(arguments[0] + ": " + r.error_output);
  }
  void Djvused(const std::vector<std::string>& arguments) { Run(arguments, {.working_directory = directory}); }
};

Book& TheBook() {
  static Book book;
  return book;
}

// The pages' text, as labels, headings and check --pages read it.
void BM_DjvusedListAndTexts(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) {
    b.Djvused({"djvused", b.document, "-e", "n; ls"});
    b.Djvused({"djvused", "-u", b.document, "-f", "texts"});
  }
}

void BM_Labels(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) b.Tool({"labels", b.document});
}

void BM_Headings(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) b.Tool({"headings", b.document});
}

void BM_CheckPages(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) b.Tool({"check", "--pages", b.document, b.outline_text});
}

// The store and the check after it: the titles of 9,998 pages and the
// outline, or the outline alone (a Save).
void BM_DjvusedStoreTitles(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) {
    b.FreshCopy(state);
    b.Djvused({"djvused", b.work, "-f", "titles", "-s"});
    b.Djvused({"djvused", b.work, "-e", "n; dump"});
  }
}

void BM_LabelsSet(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) {
    b.FreshCopy(state);
    b.Tool({"labels", "--set", b.ranges, b.work});
  }
}

void BM_DjvusedStore(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) {
    b.FreshCopy(state);
    b.Djvused({"djvused", b.work, "-f", "store", "-s"});
    b.Djvused({"djvused", b.work, "-e", "n; dump"});
  }
}

void BM_Save(benchmark::State& state) {
  Book& b = TheBook();
  for (auto _ : state) {
    b.FreshCopy(state);
    b.Tool({"import", b.work, b.outline_text});
  }
}

// One run each: a run is tens of seconds.
#define MANY_PAGES_BENCHMARK(name) \
  BENCHMARK(name)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()
MANY_PAGES_BENCHMARK(BM_DjvusedListAndTexts);
MANY_PAGES_BENCHMARK(BM_Labels);
MANY_PAGES_BENCHMARK(BM_Headings);
MANY_PAGES_BENCHMARK(BM_CheckPages);
MANY_PAGES_BENCHMARK(BM_DjvusedStoreTitles);
MANY_PAGES_BENCHMARK(BM_LabelsSet);
MANY_PAGES_BENCHMARK(BM_DjvusedStore);
MANY_PAGES_BENCHMARK(BM_Save);

}  // namespace
}  // namespace quirandelle

BENCHMARK_MAIN();
