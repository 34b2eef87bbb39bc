// What reading a scan by OCR costs beside Tesseract's own work on the same
// pictures: `quirandelle-outline labels` on a scan-like copy (NAME-scan.djvu
// as bench/make_unseen_documents.sh makes it) beside bare Tesseract reading
// the heads and feet that the tool reads (the first and last line of print
// of each page, one line each), and `contents --anyway NAME-scan.djvu PAGES`
// (the pages of NAME-scan.pages; a draft the tool finds in doubt costs the
// same) beside bare Tesseract reading those pages whole.
// Bare Tesseract is set up once and reads on one thread in this process; the
// pictures are rendered before it is timed. The tool is a whole process, its
// CPU time (user and system, every thread) is what counts; "ratio" at the end
// is the tool's CPU over Tesseract's. With QUIRANDELLE_OTHER_TOOL naming
// another build of the tool (an older one, say), that one runs too.
//
//   bench/make_unseen_documents.sh build/unseen-documents
//   build/bench/ocr_bench [DIRECTORY...]
#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "contents/page_range.h"
#include "document/outline_document.h"
#include "ocr/page_ocr.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

struct Scan {
  std::string name, path;
  size_t page_count = 0;
  std::string pages;  // the contents pages, as the tool takes them ("3-5")
};

// A grey picture for bare Tesseract: a page, or a strip of one.
struct Picture {
  std::vector<unsigned char> grey;
  int width = 0, height = 0, dpi = 0;
};

// CPU seconds of this process (every thread) so far.
double OwnCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Runs the tool with its output thrown away; its CPU seconds. Each run
// gets an empty OCR cache of its own: the tool keeps what it read, and a run
// that found the last run's readings would measure nothing.
double RunTool(const std::vector<std::string>& argv) {
  char cache[] = "/tmp/ocr-bench-cache-XXXXXX";
  if (!mkdtemp(cache)) Fail("no folder for the OCR cache");
  setenv("XDG_CACHE_HOME", cache, 1);
  const double cpu = RunWholeProcess(argv);
  std::filesystem::remove_all(cache);
  return cpu;
}

// Page `page` rendered as the tool renders it for OCR.
Picture PageForOcr(const std::string& document, size_t page) {
  RenderedPage image = RenderPageAtResolution(document, page, 300, true, PixelFormat::kGrey);
  if (!image.error.empty()) Fail(document + ": " + image.error);
  return {std::move(image.grey), image.width, image.height, image.dpi};
}

// The first and the last line of print of `page`, each with a twentieth of
// an inch around it, as the tool finds them.
std::vector<Picture> HeadAndFoot(const Picture& page) {
  std::vector<std::pair<int, int>> rows;
  const auto inked = [&](int y) {
    const unsigned char* p = page.grey.data() + static_cast<size_t>(y) * page.width;
    return std::any_of(p, p + page.width, [](unsigned char c) { return c < 128; });
  };
  for (int y = 0; y < page.height;) {
    if (!inked(y)) {
      ++y;
      continue;
    }
    const int top = y;
    while (y < page.height && inked(y)) ++y;
    if (y - top >= std::max(1, page.dpi / 50)) rows.emplace_back(top, y);
  }
  std::vector<std::pair<int, int>> lines;
  if (!rows.empty()) lines.push_back(rows.front());
  if (rows.size() >= 2) lines.push_back(rows.back());
  std::vector<Picture> strips;
  const int margin = page.dpi / 20;
  for (auto [top, bottom] : lines) {
    top = std::max(0, top - margin);
    bottom = std::min(page.height, bottom + margin);
    Picture strip{{}, page.width, bottom - top, page.dpi};
    strip.grey.assign(page.grey.begin() + static_cast<ptrdiff_t>(top) * page.width,
                      page.grey.begin() + static_cast<ptrdiff_t>(bottom) * page.width);
    strips.push_back(std::move(strip));
  }
  return strips;
}

// Bare Tesseract, set up once, reading each picture with `layout`; its CPU
// seconds, the pictures' making left out.
double ReadBare(const std::vector<Picture>& pictures, tesseract::PageSegMode layout) {
  setMsgSeverity(L_SEVERITY_NONE);
  const double start = OwnCpuSeconds();
  tesseract::TessBaseAPI api;
  if (api.Init(nullptr, "eng", tesseract::OEM_DEFAULT) != 0) Fail("Tesseract has no eng data");
  api.SetVariable("debug_file", "/dev/null");
  api.SetPageSegMode(layout);
  for (const Picture& p : pictures) {
    api.SetImage(p.grey.data(), p.width, p.height, 1, p.width);
    api.SetSourceResolution(p.dpi);
    std::unique_ptr<char[]> text(api.GetUTF8Text());
    benchmark::DoNotOptimize(text.get());
  }
  api.End();
  return OwnCpuSeconds() - start;
}

// CPU seconds by benchmark name, for the ratios at the end.
std::map<std::string, double>& Seconds() {
  static std::map<std::string, double> seconds;
  return seconds;
}

// Measures `cpu` (CPU seconds of one run) under `name`.
void Measure(benchmark::State& state, const std::string& name, const std::function<double()>& cpu) {
  double seconds = 0;
  for (auto _ : state) seconds = cpu();
  state.counters["cpu_s"] = seconds;
  Seconds()[name] = seconds;
}

// The heads and feet of every page of `scan`, as the tool reads them.
std::vector<Picture> HeadsAndFeet(const Scan& scan) {
  std::vector<Picture> strips;
  for (size_t p = 1; p <= scan.page_count; ++p) {
    for (Picture& strip : HeadAndFoot(PageForOcr(scan.path, p))) strips.push_back(std::move(strip));
  }
  return strips;
}

std::vector<Picture> ContentsPages(const Scan& scan) {
  std::vector<Picture> pages;
  const PageRange range = ParsePageRange(scan.pages, scan.page_count);
  if (!range.ok()) return pages;
  for (const size_t p : *range) pages.push_back(PageForOcr(scan.path, p));
  return pages;
}

void Register(const Scan& scan, const std::vector<std::pair<std::string, std::string>>& tools) {
  const auto add = [](const std::string& name, std::function<double()> cpu) {
    benchmark::RegisterBenchmark(name.c_str(), [name, cpu](benchmark::State& state) { Measure(state, name, cpu); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  };
  add("LabelsTesseract/" + scan.name, [&scan] { return ReadBare(HeadsAndFeet(scan), tesseract::PSM_SINGLE_LINE); });
  add("ContentsTesseract/" + scan.name, [&scan] { return ReadBare(ContentsPages(scan), tesseract::PSM_AUTO); });
  for (const auto& [prefix, tool] : tools) {
    add(prefix + "Labels/" + scan.name, [&scan, tool] { return RunTool({tool, "labels", scan.path}); });
    add(prefix + "Contents/" + scan.name,
        [&scan, tool] { return RunTool({tool, "contents", "--anyway", scan.path, scan.pages}); });
  }
}

}  // namespace
}  // namespace quirandelle

int main(int argc, char** argv) {
  // Bare Tesseract on one thread, as the tool reads.
  quirandelle::StartWithOneOcrThread(argv);
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> directories(argv + 1, argv + argc);
  if (directories.empty()) directories = {"build/unseen-documents"};
  static std::vector<quirandelle::Scan> scans;
  for (const std::string& directory : directories) {
    if (!std::filesystem::is_directory(directory)) {
      std::fprintf(stderr, "no documents in %s: make them with bench/make_unseen_documents.sh\n", directory.c_str());
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().stem().string();
      if (entry.path().extension() != ".djvu" || !name.ends_with("-scan")) continue;
      std::ifstream in(directory + "/" + name + ".pages");
      std::string pages;
      std::getline(in, pages);
      const quirandelle::ListedPages listed = quirandelle::ListDocumentPages(entry.path().string());
      if (!listed.ok() || pages.empty()) continue;
      scans.push_back({name, entry.path().string(), listed->size(), pages});
    }
  }
  if (scans.empty()) return 2;
  std::vector<std::pair<std::string, std::string>> tools = {{"", QUIRANDELLE_OUTLINE_TOOL}};
  if (const char* other = std::getenv("QUIRANDELLE_OTHER_TOOL")) tools.emplace_back("Other", other);
  for (const quirandelle::Scan& s : scans) quirandelle::Register(s, tools);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::map<std::string, double>& seconds = quirandelle::Seconds();
  for (const quirandelle::Scan& s : scans) {
    for (const auto& [prefix, tool] : tools) {
      for (const std::string command : {"Labels", "Contents"}) {
        const double floor = seconds[command + "Tesseract/" + s.name], ours = seconds[prefix + command + "/" + s.name];
        if (floor > 0 && ours > 0) {
          std::printf("ratio %s%s/%s: %.2f (%.2f s CPU beside Tesseract's %.2f s)\n", prefix.c_str(),
                      command.c_str(), s.name.c_str(), ours / floor, ours, floor);
        }
      }
    }
  }
  return 0;
}
