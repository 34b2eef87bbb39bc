// Make Searchable on a scan, against the `tesseract` command on the same
// pictures: the pages rendered as the program renders them for OCR (its
// share, timed apart), read by `tesseract PAGE hocr` with as many processes
// as the cores this run is bound to, and by `quirandelle-outline ocr` (a
// reading on each of those cores) with an empty cache; the tool again on a
// fresh copy with the cache full (its own share: listing, the cache, the
// store); its peak memory; the words it stored against Tesseract's hOCR
// (identical words, in order, and how far their boxes lie apart in pixels);
// and the second run of headings, labels and contents on the scan.
//
//   taskset -c 8-11 build/bench/searchable_bench SCAN.djvu LANGUAGES WORKDIR
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "contents/text_layer.h"
#include "ocr/leader_dots.h"
#include "preview/page_renderer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Run {
  double seconds = 0;
  long peak_kib = 0;
  int status = -1;
};

// `argv` run to its end, its standard output and error into `log`.
Run RunTimed(const std::vector<std::string>& argv, const std::string& log) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const auto start = Clock::now();
  pid_t pid = -1;
  Run run;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = Seconds(start);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Word {
  std::string text;
  int x0, y0, x1, y1;  // pixels, y down
};

std::string Unescaped(std::string s) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&#39;", "'"},
                                                          {"&apos;", "'"},  {"&amp;", "&"}};
  for (const auto& [from, to] : entities) {
    for (size_t at; (at = s.find(from)) != std::string::npos;)
      s.replace(at, std::string(from).size(), to);
  }
  return s;
}

std::vector<Word> HocrWords(const std::string& path) {
  std::ifstream in(path);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex word(
      "class='ocrx_word'[^>]*title='bbox (\\d+) (\\d+) (\\d+) (\\d+)[^']*'[^>]*>(.*?)</span>");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
       ++it) {
    std::string text = std::regex_replace((*it)[5].str(), std::regex("<[^>]*>"), "");
    words.push_back({Unescaped(text), std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]),
                     std::stoi((*it)[4])});
  }
  return words;
}

void StoredWords(const quirandelle::TextZone& zone, int page_height, std::vector<Word>& out) {
  if (zone.children.empty()) {
    if (zone.kind == "word")
      out.push_back(
          {zone.text, zone.left, page_height - zone.top, zone.right, page_height - zone.bottom});
    return;
  }
  for (const auto& child : zone.children) StoredWords(child, page_height, out);
}

// The words of `a` and `b` that stand in both, in order (their longest
// common run), as pairs of indices.
std::vector<std::pair<size_t, size_t>> Aligned(const std::vector<Word>& a,
                                               const std::vector<Word>& b) {
  std::vector<std::vector<int>> best(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      best[i][j] = a[i].text == b[j].text ? best[i + 1][j + 1] + 1
                                          : std::max(best[i + 1][j], best[i][j + 1]);
    }
  }
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i].text == b[j].text) {
      pairs.emplace_back(i++, j++);
    } else if (best[i + 1][j] >= best[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t CoresAvailable() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: searchable_bench SCAN.djvu LANGUAGES WORKDIR\n";
    return 2;
  }
  const std::string scan = fs::absolute(argv[1]), languages = argv[2], work = fs::absolute(argv[3]);
  const std::string tool =
      fs::path(argv[0]).parent_path().parent_path() / "src/cli/quirandelle-outline";
  const std::string log = work + "/log.txt";
  fs::remove_all(work);
  fs::create_directories(work + "/pages");
  setenv("OMP_THREAD_LIMIT", "1", 1);
  std::string listing;
  quirandelle::ListPages(scan, listing);
  const size_t pages = std::strtoul(listing.c_str(), nullptr, 10);
  const size_t processes = CoresAvailable();
  std::cout << "scan " << scan << ": " << pages << " pages, " << processes << " cores\n";

  // The pictures as the program renders them for OCR, and as it gives them
  // to Tesseract: leader dots erased first.
  fs::create_directories(work + "/erased");
  const auto write = [](const std::string& path, const quirandelle::RenderedPage& page) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << page.width << " " << page.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(page.grey.data()),
              static_cast<std::streamsize>(page.grey.size()));
  };
  double rendering = 0;
  std::vector<quirandelle::RenderedPage> sizes;
  for (size_t p = 1; p <= pages; ++p) {
    const auto start = Clock::now();
    quirandelle::RenderedPage page =
        quirandelle::RenderPageAtResolution(scan, p, 300, true, quirandelle::PixelFormat::kGrey);
    rendering += Seconds(start);
    char name[64];
    std::snprintf(name, sizeof name, "/%04zu.pgm", p);
    write(work + "/pages" + name, page);
    quirandelle::EraseLeaderDots(page.grey, page.width, page.height, page.dpi);
    write(work + "/erased" + name, page);
    page.grey = {};
    sizes.push_back(std::move(page));
  }
  std::cout << "rendering (one thread): " << rendering << " s\n";

  // Tesseract's command, one process a page, as many at once as cores.
  const std::string dpi = std::to_string(sizes.front().dpi);
  const auto tesseract_on = [&](const std::string& folder) {
    return RunTimed(
        {"sh", "-c",
         "ls '" + work + "/" + folder + "'/*.pgm | xargs -P " + std::to_string(processes) +
             " -I{} tesseract {} {} -l " + languages + " --dpi " + dpi + " --psm 3 hocr"},
        log);
  };
  const Run tesseract = tesseract_on("pages");
  std::cout << "tesseract hocr, " << processes << " processes: " << tesseract.seconds << " s\n";
  const Run tesseract_erased = tesseract_on("erased");
  std::cout << "  on the pictures with their leaders erased: " << tesseract_erased.seconds << " s\n"
            << std::flush;

  // The tool, with an empty cache, then with it full, each on a fresh copy.
  const std::string copy = work + "/searchable.djvu", again = work + "/again.djvu",
                    drafts = work + "/drafts.djvu";
  fs::copy_file(scan, copy);
  fs::copy_file(scan, again);
  fs::copy_file(scan, drafts);
  setenv("XDG_CACHE_HOME", (work + "/cache").c_str(), 1);
  // Its peak memory as time(1) sees it: a child spawned from here would
  // count this program's own (DjVuLibre's pictures above) as its own.
  const auto measured = [&](const std::string& document) {
    const std::string peak = work + "/peak";
    Run run = RunTimed({"/usr/bin/time", "-f", "%M", "-o", peak, tool, "ocr", document, "--lang", languages}, log);
    std::ifstream in(peak);
    in >> run.peak_kib;
    return run;
  };
  const Run made = measured(copy);
  const Run warm = measured(again);
  std::cout << "quirandelle-outline ocr: " << made.seconds << " s (status " << made.status
            << "), peak " << made.peak_kib / 1024 << " MiB; ratio to tesseract "
            << made.seconds / tesseract.seconds << "\n";
  std::cout << "  again, the cache full (listing, cache, store): " << warm.seconds << " s, peak "
            << warm.peak_kib / 1024 << " MiB\n";

  // Stored against Tesseract's hOCR.
  for (const std::string folder : {"pages", "erased"}) {
    size_t hocr_words = 0, identical = 0, within_2 = 0, stored_words = 0;
    int worst = 0;
    for (size_t p = 1; p <= pages; ++p) {
      std::vector<std::string> texts;
      quirandelle::PrintPageTexts(copy, {p}, texts);
      const quirandelle::ParsedTextLayer parsed =
          quirandelle::ParseTextLayer(texts.empty() ? "" : texts[0]);
      std::vector<Word> ours;
      if (parsed.ok() && *parsed) StoredWords(**parsed, sizes[p - 1].page_height, ours);
      // The page's own pixels are the picture's where it was rendered at its
      // own resolution, as every scan here is.
      const double scale = static_cast<double>(sizes[p - 1].width) / sizes[p - 1].page_width;
      char name[64];
      std::snprintf(name, sizeof name, "/%04zu.pgm.hocr", p);
      const std::vector<Word> theirs = HocrWords(work + "/" + folder + name);
      hocr_words += theirs.size();
      stored_words += ours.size();
      for (const auto& [i, j] : Aligned(theirs, ours)) {
        ++identical;
        const Word& a = theirs[i];
        const Word& b = ours[j];
        const int apart = std::max({std::abs(a.x0 - static_cast<int>(b.x0 * scale)),
                                    std::abs(a.y0 - static_cast<int>(b.y0 * scale)),
                                    std::abs(a.x1 - static_cast<int>(b.x1 * scale)),
                                    std::abs(a.y1 - static_cast<int>(b.y1 * scale))});
        within_2 += apart <= 2;
        worst = std::max(worst, apart);
      }
    }
    std::cout << folder << ": words: tesseract " << hocr_words << ", stored " << stored_words
              << ", identical " << identical << " ("
              << 100.0 * identical / std::max<size_t>(1, hocr_words) << "%); boxes within 2 px "
              << within_2 << " (" << 100.0 * within_2 / std::max<size_t>(1, identical)
              << "%), farthest " << worst << " px\n";
  }

  // The drafts twice on the scan: the second reads no page by OCR.
  for (const char* command : {"headings", "labels", "contents"}) {
    std::vector<std::string> call = {tool, command, drafts};
    if (std::string(command) != "labels")
      call.insert(call.end(), {"--lang", languages});  // labels reads in the locale's
    const Run first = RunTimed(call, log);
    const Run second = RunTimed(call, log);
    std::cout << command << ": first " << first.seconds << " s, second " << second.seconds
              << " s (status " << second.status << ")\n"
              << std::flush;
  }

  // Killed at points spread over a run with the cache full (mostly its
  // store): the document as it was, byte for byte, or as fully stored.
  const std::string before = Bytes(scan), stored = Bytes(again), killed = work + "/killed.djvu";
  size_t as_it_was = 0, whole = 0, broken = 0;
  for (int i = 0; i < 20; ++i) {
    fs::copy_file(scan, killed, fs::copy_options::overwrite_existing);
    const std::string path = killed;
    const char* args[] = {tool.c_str(), "ocr", path.c_str(), "--lang", languages.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, const_cast<char**>(args), environ) != 0) break;
    // From its start to a little past its usual end.
    usleep(static_cast<useconds_t>(warm.seconds * 1e6 * 1.2 * (i + 0.5) / 20));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string now = Bytes(killed);
    now == before ? ++as_it_was : now == stored ? ++whole : ++broken;
  }
  std::cout << "killed 20 times: as it was " << as_it_was << ", fully stored " << whole << ", anything else " << broken
            << "\n";
  return 0;
}
