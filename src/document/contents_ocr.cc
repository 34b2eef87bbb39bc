#include "document/contents_ocr.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "contents/contents_extractor.h"
#include "contents/contents_pages.h"
#include "contents/page_range.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Of a scan's pages laid out as contents, at most this many are read by OCR
// to find the contents among them.
constexpr size_t kMostPagesReadToFindContents = 16;

// How long a reading that was asked to stop may take to stop before it is
// left to run out alone.
constexpr auto kGraceToStop = std::chrono::seconds(2);

// Between the end of the longest title and a column of page numbers, in
// page units: a little more than the rounding of Tesseract's boxes.
constexpr int kColumnGap = 10;

bool IsLabel(const std::string& text) { return ArabicLabelValue(text) > 0 || RomanLabelValue(text) > 0; }

bool EndsWithLabel(const TextZone& line) { return !line.children.empty() && IsLabel(line.children.back().text); }

// The right end of the lines of `page` that end without a page number; 0
// where none does.
int RightOfUnnumberedLines(const TextZone& page) {
  int right = 0;
  for (const TextZone& line : page.children) {
    if (!EndsWithLabel(line)) right = std::max(right, line.right);
  }
  return right;
}

// The page numbers read in `column` put at the ends of the lines of `page`
// beside them that end without one (in place of a lone number Tesseract
// read there on its own); the others as lines of their own.
TextZone WithNumbersOf(TextZone page, const TextZone& column) {
  for (const TextZone& column_line : column.children) {
    for (const TextZone& word : column_line.children) {
      if (!IsLabel(word.text)) continue;
      const int middle = (word.top + word.bottom) / 2;
      std::erase_if(page.children, [&](const TextZone& line) {
        return line.children.size() == 1 && EndsWithLabel(line) && line.left < word.right && word.left < line.right &&
               line.bottom < word.top && word.bottom < line.top;
      });
      const auto beside = std::find_if(page.children.begin(), page.children.end(), [&](const TextZone& line) {
        return !EndsWithLabel(line) && line.bottom <= middle && middle <= line.top && line.right < word.left;
      });
      if (beside == page.children.end()) {
        TextZone alone = column_line;
        alone.children = {word};
        page.children.push_back(std::move(alone));
        continue;
      }
      beside->children.push_back(word);
      beside->right = std::max(beside->right, word.right);
    }
  }
  return page;
}

// A reading of page `page` by `read` (given when to stop) on a thread of
// its own, as OcrWaiting reads.
OcrOutcome WaitForReading(std::function<OcrOutcome(const std::function<bool()>&)> read, size_t page,
                          const KeepWaiting& keep_waiting, double seconds) {
  // Shared with the reading's thread, which may outlive this call.
  struct Reading {
    std::atomic<bool> stop{false}, done{false};
    OcrOutcome out;
  };
  const auto reading = std::make_shared<Reading>();
  std::thread reader([reading, read = std::move(read)] {
    reading->out = read([&reading] { return reading->stop.load(); });
    reading->done = true;
  });
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::optional<Clock::time_point> stopped_at;
  bool timed_out = false;
  while (!reading->done) {
    if (!stopped_at && keep_waiting && !keep_waiting()) stopped_at = Clock::now();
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

OcrOutcome OcrWaiting(const std::string& document, size_t page, const std::string& languages,
                      const KeepWaiting& keep_waiting, OcrLayout layout, double seconds) {
  return WaitForReading(
      [document, page, languages, layout](const std::function<bool()>& stop) {
        return ReadPageByOcr(document, page, languages, stop, layout);
      },
      page, keep_waiting, seconds);
}

OcrOutcome OcrMemory::Read(const std::string& document, size_t page, const std::string& languages,
                           const KeepWaiting& keep_waiting, OcrLayout layout, double seconds) {
  using Part = OcrReading::Part;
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
                    OcrWaiting(document, page, languages, keep_waiting, layout, seconds));
  }
  readings_.push_back({page, layout, Part::kBetweenFirstAndLastLines});
  const std::optional<TextZone> first_and_last = lines->page;
  // Kept as the page read whole: it holds the same lines.
  return Remember(Key{page, layout, Part::kAsLaidOut, 0, languages},
                  WaitForReading(
                      [document, page, languages, first_and_last](const std::function<bool()>& stop) {
                        return ReadPageBetweenFirstAndLastLines(document, page, languages, first_and_last, stop);
                      },
                      page, keep_waiting, seconds));
}

OcrOutcome OcrMemory::ReadColumn(const std::string& document, size_t page, const std::string& languages,
                                 const KeepWaiting& keep_waiting, int left, double seconds) {
  const Key key{page, OcrLayout::kOneBlock, OcrReading::Part::kRightColumn, left, languages};
  if (const auto it = read_.find(key); it != read_.end()) return it->second;
  readings_.push_back({page, OcrLayout::kOneBlock, OcrReading::Part::kRightColumn});
  return Remember(key, WaitForReading(
                           [document, page, languages, left](const std::function<bool()>& stop) {
                             return ReadColumnByOcr(document, page, languages, left, stop);
                           },
                           page, keep_waiting, seconds));
}

OcrOutcome OcrMemory::Remember(const Key& key, OcrOutcome out) {
  // A reading stopped or given up on tells nothing about the page.
  if (!out.cancelled && !out.timed_out) read_[key] = out;
  return out;
}

void OcrMemory::Keep(size_t page, const std::string& languages, OcrLayout layout, const TextZone& read) {
  read_[Key{page, layout, OcrReading::Part::kAsLaidOut, 0, languages}] = OcrOutcome{.page = read};
}

std::string OcrLanguagesFor(const std::string& asked, const std::vector<ContentsPage>& sample) {
  if (!asked.empty()) return asked;
  std::string text;
  for (const ContentsPage& page : sample) {
    for (const std::string& line : PageLines(page.text)) text += line + "\n";
  }
  if (std::string languages = OcrLanguagesForText(text); !languages.empty()) return languages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) return OcrLanguagesForLocale(value);
  }
  return "eng";
}

// A contents page read by OCR. Where most lines came without a page number,
// Tesseract may have dropped the column of numbers: the column is read on
// its own, and where that does not give most lines their numbers, the page
// is read again as one block; the reading with more entries is kept.
OcrOutcome OcrContentsPage(const std::string& document, size_t page, const std::string& languages,
                           const KeepWaiting& keep_waiting, OcrMemory& memory, double seconds) {
  OcrOutcome ocr = memory.Read(document, page, languages, keep_waiting, OcrLayout::kAuto, seconds);
  if (ocr.cancelled || !ocr.error.empty() || !ocr.page) return ocr;
  const ContentsSigns signs = ReadContentsSigns(*ocr.page);
  if (signs.lines < 3 || 2 * signs.labels.size() >= signs.lines) return ocr;
  // The column right of the titles is read as one block first: it holds the
  // numbers, and it is all that need be read again.
  size_t labels = signs.labels.size();
  if (const int left = RightOfUnnumberedLines(*ocr.page); left > 0) {
    OcrOutcome column = memory.ReadColumn(document, page, languages, keep_waiting, left + kColumnGap, seconds);
    if (column.cancelled) return column;
    if (column.page) {
      TextZone joined = WithNumbersOf(*ocr.page, *column.page);
      const ContentsSigns joined_signs = ReadContentsSigns(joined);
      if (joined_signs.labels.size() > labels) {
        ocr.page = std::move(joined);
        labels = joined_signs.labels.size();
        if (2 * labels >= joined_signs.lines) return ocr;
      }
    }
  }
  OcrOutcome block = memory.Read(document, page, languages, keep_waiting, OcrLayout::kOneBlock, seconds);
  if (block.cancelled) return block;
  if (block.page && ReadContentsSigns(*block.page).labels.size() > labels) ocr = std::move(block);
  return ocr;
}

std::string ReadingByOcr(size_t page) {
  return Arg(translate("quirandelle", "Reading page %1 by OCR"), static_cast<long long>(page));
}

std::optional<Failure> OcrContentsPages(const std::string& document, const ContentsRequest& request,
                                        const std::string& languages, const KeepWaiting& keep_waiting,
                                        const WorkProgress& progress, OcrMemory& memory, ContentsText& text) {
  if (const std::string missing = OcrUnavailable(languages); !missing.empty()) {
    return Failure{Failure::Kind::kOcrFailed,
                   Arg(Arg(request.pages.size() == 1
                               ? translate("quirandelle", "page %1 has no text layer, and %2")
                               : translate("quirandelle", "pages %1 have no text layer, and %2"),
                           PageRangeText(request.pages)),
                       missing)};
  }
  std::vector<ContentsPage>& contents = text.contents;
  const auto find = [](std::vector<ContentsPage>& in, size_t page) {
    return std::find_if(in.begin(), in.end(),
                        [&](const ContentsPage& c) { return c.page == page; });
  };
  std::vector<ContentsPage> read, earlier = request.read_by_ocr;
  for (const size_t page : request.pages) {
    if (const auto has = find(contents, page); has != contents.end() && !request.ocr_always) {
      read.push_back(std::move(*has));
      continue;
    }
    ++text.ocr_pages;
    if (const auto before = find(earlier, page);
        before != earlier.end() && request.read_languages == languages) {
      read.push_back(std::move(*before));
      continue;
    }
    if (progress) progress(ReadingByOcr(page), read.size(), request.pages.size());
    OcrOutcome ocr = OcrContentsPage(document, page, languages, keep_waiting, memory, request.ocr_seconds_per_page);
    if (ocr.cancelled) return Cancelled();
    if (ocr.timed_out) {
      text.ocr_left_out.push_back(page);
      continue;
    }
    if (!ocr.error.empty()) return Failure{Failure::Kind::kOcrFailed, ocr.error, 0, page};
    if (ocr.page) read.push_back({page, std::move(*ocr.page)});
  }
  contents = std::move(read);
  text.ocr_languages = languages;
  return std::nullopt;
}

std::optional<Failure> FindScannedContentsPages(const std::string& document, size_t page_count,
                                                const std::vector<size_t>& searched,
                                                const std::vector<ContentsPage>& read,
                                                const KeepWaiting& keep_waiting, const WorkProgress& progress,
                                                OcrMemory& memory, ContentsPagesRead& scanned,
                                                std::vector<size_t>& found) {
  // A scan: the pages without text whose picture is laid out as contents
  // (and the page after each run of them, which may end the contents with
  // a few entries) are read by OCR, and looked at as text.
  const auto has_text = [&](size_t page) {
    return std::any_of(read.begin(), read.end(),
                       [&](const ContentsPage& c) { return c.page == page; });
  };
  std::vector<size_t> candidates;
  for (size_t i = 0; i < searched.size(); ++i) {
    const size_t page = searched[i];
    if (keep_waiting && !keep_waiting()) return Cancelled();
    if (has_text(page)) continue;
    if (progress) {
      progress(Arg(translate("quirandelle", "Looking for the contents on page %1"),
                   static_cast<long long>(page)),
               i, searched.size());
    }
    const OcrOutcome layout = LayOutPage(document, page);
    if (!layout.error.empty()) return Failure{Failure::Kind::kOcrFailed, layout.error, 0, page};
    if (!layout.page || !LaidOutAsContents(*layout.page)) continue;
    if (!candidates.empty() && candidates.back() == page)
      candidates.pop_back();  // already in, as a page after
    candidates.push_back(page);
    if (page < page_count && !has_text(page + 1)) candidates.push_back(page + 1);
    if (candidates.size() >= kMostPagesReadToFindContents) break;
  }
  if (candidates.empty()) {
    found = FindContentsPages(read);
    return std::nullopt;
  }
  const std::string languages = OcrLanguagesFor(scanned.languages, read);
  if (const std::string missing = OcrUnavailable(languages); !missing.empty()) {
    return Failure{Failure::Kind::kOcrFailed,
                   Arg(translate("quirandelle", "the pages that look like contents have no text layer, and %1"),
                       missing)};
  }
  std::vector<ContentsPage> ocr_read;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const size_t page = candidates[i];
    if (progress) progress(ReadingByOcr(page), i, candidates.size());
    OcrOutcome ocr = OcrContentsPage(document, page, languages, keep_waiting, memory);
    if (ocr.cancelled) return Cancelled();
    if (ocr.timed_out) {
      scanned.left_out.push_back(page);
      continue;
    }
    if (!ocr.error.empty()) return Failure{Failure::Kind::kOcrFailed, ocr.error, 0, page};
    if (ocr.page) ocr_read.push_back({page, std::move(*ocr.page)});
  }
  scanned.languages = languages;
  std::vector<ContentsPage> all = read;
  all.insert(all.end(), ocr_read.begin(), ocr_read.end());
  std::sort(all.begin(), all.end(),
            [](const ContentsPage& a, const ContentsPage& b) { return a.page < b.page; });
  found = FindContentsPages(all);
  for (ContentsPage& page : ocr_read) {
    if (std::find(found.begin(), found.end(), page.page) != found.end())
      scanned.pages.push_back(std::move(page));
  }
  return std::nullopt;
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
  std::string error;
  size_t error_page = 0;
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
            [&] { return stop.load() || std::chrono::steady_clock::now() > deadline; }, layout);
        std::lock_guard<std::mutex> lock(mutex);
        if (ocr.cancelled && !stop) ocr = {};  // out of time, not stopped
        if (!ocr.error.empty() && error.empty()) error = ocr.error, error_page = unread[i];
        if (ocr.page) pages[unread[i] - 1] = std::move(ocr.page);
        ++done;
      }
    });
  }
  bool cancelled = false;
  while (done < unread.size() && !stop) {
    if (keep_waiting && !keep_waiting()) cancelled = stop = true;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (!error.empty()) stop = true;
    }
    if (progress) {
      progress(doing, done.load(), unread.size());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& t : threads) t.join();
  if (cancelled) return Cancelled();
  if (!error.empty()) return Failure{Failure::Kind::kOcrFailed, error, 0, error_page};
  return std::nullopt;
}

}  // namespace quirandelle
