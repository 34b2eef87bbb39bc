#include "document/book_page_numbers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <numeric>
#include <thread>
#include <optional>
#include <vector>

#include "document/contents_ocr.h"
#include "document/contents_stages.h"
#include "ocr/page_ocr.h"
#include "document/open_outline.h"
#include "document/outline_document.h"
#include "editing/editing_commands.h"
#include "outline/translation.h"

namespace quirandelle {

namespace {

// A scan's heads and feet read by OCR, a line each, on as many threads as
// there are cores (two at most: Tesseract runs one thread each), while this
// thread answers the caller's wait and shows how far it has come.
std::optional<Failure> ReadHeadsAndFeetByOcr(const std::string& document, const std::vector<size_t>& unread,
                                             const std::string& languages, const KeepWaiting& keep_waiting,
                                             const WorkProgress& progress,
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
        // the page reads as printing nothing, and its range covers it.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(kOcrSecondsPerPage));
        OcrOutcome ocr = ReadPageByOcr(
            document, unread[i], languages,
            [&] { return stop.load() || std::chrono::steady_clock::now() > deadline; }, OcrLayout::kFirstAndLastLines);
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
      progress(translate("quirandelle", "Reading the page numbers by OCR"), done.load(), unread.size());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& t : threads) t.join();
  if (cancelled) return Cancelled();
  if (!error.empty()) return Failure{Failure::Kind::kOcrFailed, error, 0, error_page};
  return std::nullopt;
}

}  // namespace

Outcome<PageNumbers> ReadBookPageNumbers(const std::string& document, size_t page_count,
                                         const KeepWaiting& keep_waiting, const WorkProgress& progress) {
  std::vector<size_t> all(page_count);
  std::iota(all.begin(), all.end(), size_t{1});
  std::vector<ContentsPage> read;
  if (auto failed = ReadPages(document, all, keep_waiting, read)) return *failed;
  std::vector<std::optional<TextZone>> pages(page_count);
  for (ContentsPage& page : read) pages[page.page - 1] = std::move(page.text);
  // A scan has no text at all, or on a few pages: its heads and feet are
  // read by OCR. Pages without text in a document that has it are blank.
  if (2 * read.size() < page_count) {
    std::vector<size_t> unread;
    for (size_t p = 1; p <= page_count; ++p) {
      if (!pages[p - 1]) unread.push_back(p);
    }
    const std::string languages = OcrLanguagesFor({}, read);
    if (auto failed = ReadHeadsAndFeetByOcr(document, unread, languages, keep_waiting, progress, pages)) {
      return *failed;
    }
  }
  return NumberPages(pages);
}

TitleChange TitlesFor(const PageNumbers& numbers, const PageMap& pages) {
  TitleChange change;
  std::vector<PageEntry> entries = pages.pages();
  for (size_t p = 1; p <= entries.size(); ++p) {
    const std::string number = numbers.NumberOf(p);
    if (number == entries[p - 1].title) continue;
    change.titles.emplace_back(p, number.empty() ? entries[p - 1].id : number);
    entries[p - 1].title = number;
  }
  change.after = PageMap(std::move(entries));
  return change;
}

Outcome<StoredPageNumbers> StoreBookPageNumbers(const std::string& document, const PageNumbers& numbers,
                                                const KeepWaiting& keep_waiting) {
  const auto djvused_failed = [](const DjvusedOutcome& o) {
    return Failure{o.kind == DjvusedOutcome::Kind::kCancelled ? Failure::Kind::kCancelled
                                                              : Failure::Kind::kDjvusedFailed,
                   o.detail};
  };
  PrivateDirectory exchange;
  if (exchange.path().empty()) return Failure{Failure::Kind::kDjvusedFailed, exchange.error()};
  ListedPages listed;
  const OpenedOutline opened = ReadDocumentOutlineAndPages(document, exchange.path(), listed, keep_waiting);
  if (!opened.outcome.ok()) return djvused_failed(opened.outcome);
  if (!listed.pages) {
    return Failure{Failure::Kind::kDjvusedFailed, translate("quirandelle", "cannot list the pages: ") + listed.why};
  }
  const PageMap& before = *listed.pages;
  const TitleChange change = TitlesFor(numbers, before);
  StoredPageNumbers stored;
  stored.titles_changed = change.titles.size();
  std::u16string text = opened.text;
  if (const auto kept = KeepPagesUnderNewTitles(PlainTextLines(text), before, change.after)) {
    text = ApplySplices(text, kept->change.splices);
    stored.rewritten = kept->lines;
  }
  const ComposedOutline composed = ComposeEditorText(text);
  if (composed.malformed()) {
    return Failure{Failure::Kind::kMalformed, DescribeFault(composed.fault), composed.fault.line};
  }
  const DjvusedOutcome outcome =
      StoreOutlineExpression(document, composed.expression, exchange.path(), keep_waiting, change.titles);
  if (!outcome.ok()) return djvused_failed(outcome);
  return stored;
}

}  // namespace quirandelle
