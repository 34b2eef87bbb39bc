#include "document/page_texts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "contents/text_layer.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// How long a reading that was asked to stop may take to stop before it is
// left to run out alone.
constexpr auto kGraceToStop = std::chrono::seconds(2);

// A reading of page `page` by `read` (given whether to go on) on a thread of
// its own, as OcrWaiting reads.
OcrOutcome WaitForReading(std::function<OcrOutcome(const KeepWaiting&)> read, size_t page,
                          const KeepWaiting& keep_waiting, double seconds) {
  // Shared with the reading's thread, which may outlive this call.
  struct Reading {
    std::atomic<bool> stop{false}, done{false};
    OcrOutcome out;
  };
  const auto reading = std::make_shared<Reading>();
  std::thread reader([reading, read = std::move(read)] {
    reading->out = read([&reading] { return !reading->stop.load(); });
    reading->done = true;
  });
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::optional<Clock::time_point> stopped_at;
  bool timed_out = false;
  while (!reading->done) {
    if (!stopped_at && StopAsked(keep_waiting)) stopped_at = Clock::now();
    if (!stopped_at && Clock::now() >= deadline) stopped_at = Clock::now(), timed_out = true;
    if (stopped_at) reading->stop = true;
    if (stopped_at && Clock::now() - *stopped_at >= kGraceToStop) {
      // Tesseract does not listen while it finds the page's layout: the
      // reading goes on alone and ends in its own time.
      CountOcrReadingLeftRunning(1);
      std::thread([reader = std::move(reader)]() mutable {
        reader.join();
        CountOcrReadingLeftRunning(-1);
      }).detach();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (reader.joinable()) reader.join();
  if (!timed_out) {
    if (stopped_at && !reading->done) return OcrOutcome{.cancelled = true};
    return std::move(reading->out);
  }
  OcrOutcome out;
  out.timed_out = true;
  out.error = Arg(Arg(translate("quirandelle", "OCR did not finish page %1 in %2 seconds: it was left out"),
                      static_cast<long long>(page)),
                  static_cast<long long>(std::lround(seconds)));
  return out;
}

}  // namespace

bool MostPagesWithoutText(size_t with_text, size_t looked_at) { return 2 * with_text < looked_at; }

std::vector<ContentsPage> PageTexts::Of(const std::vector<size_t>& asked) const {
  std::vector<ContentsPage> of;
  for (const size_t page : asked) {
    if (page >= 1 && page <= pages.size() && pages[page - 1]) of.push_back({page, *pages[page - 1]});
  }
  return of;
}

std::string ReadingByOcr(size_t page) {
  return Arg(translate("quirandelle", "Reading page %1 by OCR"), static_cast<long long>(page));
}

OcrOutcome OcrWaiting(const std::string& document, size_t page, const std::string& languages,
                      const KeepWaiting& keep_waiting, OcrLayout layout, double seconds) {
  return WaitForReading(
      [document, page, languages, layout](const KeepWaiting& go_on) {
        return ReadPageByOcr(document, page, languages, go_on, layout);
      },
      page, keep_waiting, seconds);
}

std::optional<Failure> ReadPagesByOcr(const std::string& document, const std::vector<size_t>& unread,
                                      const std::string& languages, OcrLayout layout, const std::string& doing,
                                      const KeepWaiting& keep_waiting, const WorkProgress& progress,
                                      std::vector<std::optional<TextZone>>& pages) {
  if (const std::string missing = OcrUnavailable(languages); !missing.empty()) {
    return Failure{Failure::Kind::kOcrFailed, missing};
  }
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 2);
  std::atomic<size_t> next{0}, done{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::optional<Failure> failed;  // the first page that could not be read
  std::vector<std::thread> threads;
  for (size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      for (size_t i; !stop && (i = next++) < unread.size();) {
        // A reading that runs past the time a page may take is given up:
        // the page reads as printing nothing.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(kOcrSecondsPerPage));
        OcrOutcome ocr = ReadPageByOcr(
            document, unread[i], languages,
            [&] { return !stop.load() && std::chrono::steady_clock::now() <= deadline; }, layout);
        std::lock_guard<std::mutex> lock(mutex);
        if (ocr.cancelled && !stop) ocr = {};  // out of time, not stopped
        if (!ocr.error.empty() && !failed) failed = FailureOf(ocr, unread[i]);
        if (ocr.page) pages[unread[i] - 1] = std::move(ocr.page);
        ++done;
      }
    });
  }
  bool cancelled = false;
  while (done < unread.size() && !stop) {
    if (StopAsked(keep_waiting)) cancelled = stop = true;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (failed) stop = true;
    }
    if (progress) {
      progress(doing, done.load(), unread.size());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& t : threads) t.join();
  if (cancelled) return Cancelled();
  return failed;
}

PageTextSource::PageTextSource(std::string document, size_t page_count, OcrChoice choice)
    : document_(std::move(document)), page_count_(page_count), choice_(std::move(choice)) {}

std::optional<Failure> PageTextSource::TextLayers(const std::vector<size_t>& pages, std::vector<ContentsPage>& read) {
  // Each page's text layer is printed once in a command, in one run of
  // djvused for all that are not known yet.
  std::vector<size_t> unknown;
  for (const size_t page : pages) {
    if (!kinds_.contains(page) && std::find(unknown.begin(), unknown.end(), page) == unknown.end())
      unknown.push_back(page);
  }
  if (!unknown.empty()) {
    std::vector<std::string> texts;
    text_layer_outcome_ = PrintPageTexts(document_, unknown, texts, choice_.keep_waiting);
    if (!text_layer_outcome_.ok()) return FailureOf(text_layer_outcome_);
    for (size_t i = 0; i < unknown.size(); ++i) {
      ParsedTextLayer parsed = ParseTextLayer(texts[i]);
      if (!parsed.ok()) {
        const Failure failed{Failure::Kind::kDjvusedFailed,
                             Arg(Arg(translate("quirandelle", "the text of page %1 is not understood: %2"),
                                     static_cast<long long>(unknown[i])),
                                 parsed.failure().message),
                             0, unknown[i]};
        text_layer_outcome_ = {DjvusedOutcome::Kind::kFailed, failed.message};
        return failed;
      }
      kinds_[unknown[i]] = *parsed ? Kind::kTextLayer : Kind::kNoTextLayer;
      if (*parsed) layers_[unknown[i]] = std::move(**parsed);
    }
  }
  last_read_ = pages;
  size_t with_text = 0;
  for (const size_t page : pages) {
    if (const auto it = layers_.find(page); it != layers_.end()) {
      read.push_back({page, it->second});
      ++with_text;
    }
  }
  if (!scan_) scan_ = MostPagesWithoutText(with_text, pages.size());
  return std::nullopt;
}

std::optional<Failure> PageTextSource::Texts(const std::vector<size_t>& pages, PageTexts& texts, OcrLayout layout,
                                             const std::string& doing) {
  std::vector<ContentsPage> read;
  if (auto failed = TextLayers(pages, read)) return failed;
  texts.pages.assign(page_count_, std::nullopt);
  texts.by_ocr = 0;
  for (ContentsPage& page : read) texts.pages[page.page - 1] = std::move(page.text);
  if (!*scan_ || !choice_.allowed) return std::nullopt;
  std::vector<size_t> unread;
  for (const size_t page : pages) {
    if (!texts.pages[page - 1]) unread.push_back(page);
  }
  if (unread.empty()) return std::nullopt;
  const std::string languages = Languages();
  if (auto failed = ReadPagesByOcr(document_, unread, languages, layout, doing, choice_.keep_waiting,
                                   choice_.progress, texts.pages)) {
    return failed;
  }
  for (const size_t page : unread) kinds_[page] = Kind::kOcr;
  texts.by_ocr = unread.size();
  return std::nullopt;
}

OcrOutcome PageTextSource::Read(size_t page, OcrLayout layout, double seconds) {
  if (!kinds_.contains(page)) {
    std::vector<ContentsPage> read;
    if (auto failed = TextLayers({page}, read)) {
      return failed->kind == Failure::Kind::kCancelled ? OcrOutcome{.cancelled = true}
                                                       : OcrOutcome{.error = failed->message};
    }
  }
  if (const auto it = layers_.find(page); it != layers_.end()) return OcrOutcome{.page = it->second};
  if (!choice_.allowed) return {};
  return ReadByOcr(page, layout, seconds);
}

bool PageTextSource::Scan() const {
  return scan_.value_or(false) ||
         std::any_of(kinds_.begin(), kinds_.end(), [](const auto& k) { return k.second == Kind::kOcr; });
}

const std::string& PageTextSource::Languages() {
  if (languages_) return *languages_;
  if (!choice_.languages.empty()) return *(languages_ = choice_.languages);
  std::string text;
  for (const size_t page : last_read_) {
    const auto it = layers_.find(page);
    if (it == layers_.end()) continue;
    for (const std::string& line : PageLines(it->second)) text += line + "\n";
  }
  if (std::string languages = OcrLanguagesForText(text); !languages.empty()) return *(languages_ = languages);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) return *(languages_ = OcrLanguagesForLocale(value));
  }
  return *(languages_ = "eng");
}

std::string PageTextSource::OcrMissing() { return OcrUnavailable(Languages()); }

OcrOutcome PageTextSource::ReadByOcr(size_t page, OcrLayout layout, double seconds) {
  using Part = OcrReading::Part;
  const std::string languages = Languages();
  kinds_[page] = Kind::kOcr;
  const auto kept = [&](OcrLayout how) -> const OcrOutcome* {
    const auto it = read_.find(Key{page, how, Part::kAsLaidOut, 0, languages});
    return it == read_.end() ? nullptr : &it->second;
  };
  if (const OcrOutcome* before = kept(layout)) return *before;
  if (layout == OcrLayout::kFirstAndLastLines) {
    for (const OcrLayout whole : {OcrLayout::kAuto, OcrLayout::kOneBlock}) {
      if (const OcrOutcome* before = kept(whole)) return *before;
    }
  }
  const OcrOutcome* lines = layout == OcrLayout::kAuto ? kept(OcrLayout::kFirstAndLastLines) : nullptr;
  if (lines == nullptr) {
    readings_.push_back({page, layout, Part::kAsLaidOut});
    return Remember(Key{page, layout, Part::kAsLaidOut, 0, languages},
                    OcrWaiting(document_, page, languages, choice_.keep_waiting, layout, seconds));
  }
  readings_.push_back({page, layout, Part::kBetweenFirstAndLastLines});
  const std::optional<TextZone> first_and_last = lines->page;
  // Kept as the page read whole: it holds the same lines.
  return Remember(Key{page, layout, Part::kAsLaidOut, 0, languages},
                  WaitForReading(
                      [document = document_, page, languages, first_and_last](const KeepWaiting& go_on) {
                        return ReadPageBetweenFirstAndLastLines(document, page, languages, first_and_last, go_on);
                      },
                      page, choice_.keep_waiting, seconds));
}

OcrOutcome PageTextSource::ReadColumnByOcr(size_t page, int left, double seconds) {
  const std::string languages = Languages();
  const Key key{page, OcrLayout::kOneBlock, OcrReading::Part::kRightColumn, left, languages};
  if (const auto it = read_.find(key); it != read_.end()) return it->second;
  readings_.push_back({page, OcrLayout::kOneBlock, OcrReading::Part::kRightColumn});
  return Remember(key, WaitForReading(
                           [document = document_, page, languages, left](const KeepWaiting& go_on) {
                             return quirandelle::ReadColumnByOcr(document, page, languages, left, go_on);
                           },
                           page, choice_.keep_waiting, seconds));
}

OcrOutcome PageTextSource::LayOut(size_t page) { return LayOutPage(document_, page); }

OcrOutcome PageTextSource::ReadLine(size_t page, double top, double bottom) {
  kinds_[page] = Kind::kOcr;
  return ReadLineByOcr(document_, page, Languages(), top, bottom);
}

bool PageTextSource::HoldsOcrReading(size_t page) {
  return read_.contains(Key{page, OcrLayout::kAuto, OcrReading::Part::kAsLaidOut, 0, Languages()});
}

OcrOutcome PageTextSource::Remember(const Key& key, OcrOutcome out) {
  // A reading stopped or given up on tells nothing about the page.
  if (!out.cancelled && !out.timed_out) read_[key] = out;
  return out;
}

void PageTextSource::Keep(size_t page, const std::string& languages, const TextZone& read) {
  read_[Key{page, OcrLayout::kAuto, OcrReading::Part::kAsLaidOut, 0, languages}] = OcrOutcome{.page = read};
}

void PageTextSource::TakeKept(size_t page) { kinds_[page] = Kind::kOcr; }

}  // namespace quirandelle
