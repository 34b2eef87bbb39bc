/*
 * Supplies the text of a document's pages, from their text layers where they have one and by OCR
 * otherwise. PageTextSource first asks djvused for layers it does not know yet, decides from the
 * first such batch whether the document is a scan, and only then turns to OCR if the user's choice
 * allows it. An OCR reading is looked for in read_, then in kept_, and is run on a worker only
 * when neither holds it. The calling thread polls that worker, so that it can answer a stop or a
 * deadline at once and abandon the job. Jobs therefore own copies of what they read from, as they
 * may outlive the call.
 */
#include "document/page_texts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "contents/text_layer.h"
#include "document/kept_readings.h"
#include "ocr/ocr_workers.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

using Clock = std::chrono::steady_clock;

// On the steady clock, so that setting the system's time neither shortens nor extends a deadline.
Clock::time_point After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// How often the waiting thread answers its caller while a reading runs.
constexpr auto kAnswerEvery = std::chrono::milliseconds(20);

// "OCR did not finish page 3 in 90 seconds".
OcrOutcome TimedOut(size_t page, double seconds) {
  OcrOutcome out;
  out.timed_out = true;
  out.error = Arg(Arg(translate("quirandelle", "OCR did not finish page %1 in %2 seconds: it was left out"),
                      static_cast<long long>(page)),
                  static_cast<long long>(std::lround(seconds)));
  return out;
}

// A reading of page `page` by `read` (given whether to go on) on a worker,
// as OcrWaiting reads. Stopped or out of time, it is left to the worker at
// once: Tesseract does not listen while it finds the page's layout, and
// nobody waits for that.
OcrOutcome WaitForReading(OcrJob::Read read, size_t page, const KeepWaiting& keep_waiting, double seconds) {
  const std::shared_ptr<OcrJob> job = StartOcrJob(std::move(read));
  const Clock::time_point deadline = After(seconds);
  // The job is asked first in each round, so a reading that is done is taken even if a stop or the
  // deadline falls in the same 20 ms. Both are noticed only between waits, so up to about 20 ms
  // late.
  while (!job->Wait(kAnswerEvery)) {
    if (StopAsked(keep_waiting)) {
      job->Abandon();
      return OcrOutcome{.cancelled = true};
    }
    if (Clock::now() >= deadline) {
      job->Abandon();
      return TimedOut(page, seconds);
    }
  }
  return job->Take();
}

// What OCR read of page `page`, as the source hands it on: the one place
// where a reading's outcome is looked at.
PageRead PageReadOf(OcrOutcome read, size_t page) {
  // A reading without a failure may still hold no zone: the page was read and printed nothing,
  // which is success to the caller.
  if (auto failed = FailureOf(read, page)) return *failed;
  return std::move(read.page);
}

}  // namespace

// Strictly fewer than half: 1 page with text of 3 gives 2 < 3, true; 2 of 4 gives 4 < 4, false.
// With no pages looked at it is false.
bool MostPagesWithoutText(size_t with_text, size_t looked_at) { return 2 * with_text < looked_at; }

// Keeps the order asked for and leaves out pages without text, as well as numbers outside the
// document, such as 0, which would otherwise index before the start.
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
  // The job holds copies, not references: after a stop or a timeout this call returns while the
  // worker may still be reading.
  return WaitForReading(
      [document, page, languages, layout](const KeepWaiting& go_on) {
        return ReadPageByOcr(document, page, languages, go_on, layout);
      },
      page, keep_waiting, seconds);
}

// Page numbers count from 1 and `pages` must already have room for each number in `unread`, since
// results go to pages[page - 1]. A page that runs out of time is no failure: it stays without text
// and is listed in `out_of_time` if that is given. An error or a stop ends the whole run, but
// pages filled before it stay filled.
std::optional<Failure> ReadPagesByOcr(const std::string& document, const std::vector<size_t>& unread,
                                      const std::string& languages, OcrLayout layout, const std::string& doing,
                                      const KeepWaiting& keep_waiting, const WorkProgress& progress,
                                      std::vector<std::optional<TextZone>>& pages,
                                      const std::shared_ptr<DocumentReadings>& kept, size_t workers,
                                      std::vector<size_t>* out_of_time, double seconds_per_page) {
  if (const std::string missing = OcrUnavailable(languages); !missing.empty()) {
    return Failure{Failure::Kind::kOcrFailed, missing};
  }
  // Each reading in flight on a worker of its own; only this thread
  // touches `pages`, so that a reading given up on may run on alone. A page
  // read before is taken from the cache instead.
  struct InFlight {
    size_t page;
    std::shared_ptr<OcrJob> job;
  };
  std::vector<InFlight> in_flight;
  const auto abandon_all = [&] {
    for (InFlight& reading : in_flight) reading.job->Abandon();
  };
  const size_t at_once = workers != 0 ? workers : OcrReadingsAtOnce();
  const std::string reading = ReadingName(layout);
  size_t next = 0, done = 0;
  // `next` counts the pages handed out and `done` those settled, from the cache or by a worker;
  // the loop ends when all are settled, not when all are handed out.
  while (done < unread.size()) {
    while (in_flight.size() < at_once && next < unread.size()) {
      const size_t page = unread[next++];
      // A page found in the cache takes no place among the readings in flight, so a run of such
      // pages is passed in one go. One that printed nothing counts as done too.
      if (std::optional<OcrOutcome> before = kept ? kept->Find(page, languages, reading) : std::nullopt) {
        if (before->page) pages[page - 1] = std::move(before->page);
        ++done;
        continue;
      }
      in_flight.push_back(
          {page, StartOcrJob([document, page, languages, layout, kept, reading, seconds_per_page](const KeepWaiting& go_on) {
             // A reading that runs past the time a page may take is given
             // up: the page reads as printing nothing.
             const Clock::time_point deadline = After(seconds_per_page);
             // The deadline is set inside the job, so a page's time counts from when its job runs.
             // WaitForReading counts from when the job was started.
             OcrOutcome ocr = ReadPageByOcr(
                 document, page, languages, [&] { return go_on() && Clock::now() <= deadline; }, layout);
             // Kept as soon as it is read, so that a run stopped later
             // loses none of it.
             if (kept) kept->Keep(page, languages, reading, ocr);
             // The reader reports a stop and a passed deadline alike as cancelled. If `go_on`
             // still says yes, nobody asked to stop, so the deadline was the cause and the run
             // carries on with the other pages.
             if (ocr.cancelled && go_on()) ocr = {.timed_out = true};  // out of time, not stopped
             return ocr;
           })});
    }
    // Reached when the remaining pages all came from the cache: there is no front job to wait for,
    // and the loop's condition ends the run.
    if (in_flight.empty()) continue;
    if (StopAsked(keep_waiting)) {
      abandon_all();
      return Cancelled();
    }
    if (progress) progress(doing, done, unread.size());
    // The oldest reading is waited for a while; the others are looked at.
    in_flight.front().job->Wait(kAnswerEvery);
    for (auto it = in_flight.begin(); it != in_flight.end();) {
      // A wait of zero only asks whether the job is done. Jobs may finish in any order, so a slow
      // page at the front does not hold up collecting the others.
      if (!it->job->Wait(std::chrono::milliseconds(0))) {
        ++it;
        continue;
      }
      OcrOutcome ocr = it->job->Take();
      const size_t page = it->page;
      // Erased before the error is looked at, so that abandon_all below touches only jobs whose
      // outcome has not been taken.
      it = in_flight.erase(it);
      ++done;
      if (!ocr.error.empty()) {
        abandon_all();
        return FailureOf(ocr, page);
      }
      if (ocr.timed_out && out_of_time) out_of_time->push_back(page);
      if (ocr.page) pages[page - 1] = std::move(ocr.page);
    }
  }
  // Pages were added as their jobs finished, not in page order.
  if (out_of_time) std::sort(out_of_time->begin(), out_of_time->end());
  return std::nullopt;
}

// kept_ is made from document_, as the parameter was already moved from. Members are initialised
// in the order they are declared, so document_ has to be declared before kept_.
PageTextSource::PageTextSource(std::string document, size_t page_count, OcrChoice choice)
    : document_(std::move(document)),
      page_count_(page_count),
      choice_(std::move(choice)),
      kept_(std::make_shared<DocumentReadings>(document_)) {}

// Appends to `read` the pages that have a text layer, in the order asked for; a page without one
// is simply absent. What is learnt stays in kinds_ and layers_, so a later call asks djvused only
// about new pages.
std::optional<Failure> PageTextSource::TextLayers(const std::vector<size_t>& pages, std::vector<ContentsPage>& read) {
  // Each page's text layer is printed once in a command, in one run of
  // djvused for all that are not known yet.
  std::vector<size_t> unknown;
  // A page already marked as read by OCR counts as known and is not asked about here. Duplicates
  // are dropped because texts[i] below has to belong to unknown[i].
  for (const size_t page : pages) {
    if (!kinds_.contains(page) && std::find(unknown.begin(), unknown.end(), page) == unknown.end())
      unknown.push_back(page);
  }
  if (!unknown.empty()) {
    std::vector<std::string> texts;
    if (auto failed = FailureOf(PrintPageTexts(document_, unknown, texts, choice_.keep_waiting))) return failed;
    for (size_t i = 0; i < unknown.size(); ++i) {
      ParsedTextLayer parsed = ParseTextLayer(texts[i]);
      // Pages parsed before the failing one stay known, so another call starts from the failing
      // page on.
      if (!parsed.ok()) {
        const Failure failed{Failure::Kind::kDjvusedFailed,
                             Arg(Arg(translate("quirandelle", "the text of page %1 is not understood: %2"),
                                     static_cast<long long>(unknown[i])),
                                 parsed.failure().message),
                             0, unknown[i]};
        return failed;
      }
      kinds_[unknown[i]] = *parsed ? Kind::kTextLayer : Kind::kNoTextLayer;
      if (*parsed) layers_[unknown[i]] = std::move(**parsed);
    }
  }
  // Languages() later judges the language from the layers of these pages.
  last_read_ = pages;
  size_t with_text = 0;
  for (const size_t page : pages) {
    if (const auto it = layers_.find(page); it != layers_.end()) {
      read.push_back({page, it->second});
      ++with_text;
    }
  }
  // Settled by the first call that succeeds and left alone after it. A first call for a single
  // page without text gives 0 < 1, so the document is taken for a scan.
  if (!scan_) scan_ = MostPagesWithoutText(with_text, pages.size());
  return std::nullopt;
}

// Overwrites `texts`: one entry for each page of the document, at page - 1, with those not asked
// for left empty.
std::optional<Failure> PageTextSource::Texts(const std::vector<size_t>& pages, PageTexts& texts, OcrLayout layout,
                                             const std::string& doing) {
  std::vector<ContentsPage> read;
  if (auto failed = TextLayers(pages, read)) return failed;
  texts.pages.assign(page_count_, std::nullopt);
  texts.by_ocr = 0;
  for (ContentsPage& page : read) texts.pages[page.page - 1] = std::move(page.text);
  // TextLayers has set scan_ whenever it succeeds, so it can be dereferenced here. In a document
  // whose pages mostly have text, the few without it are left empty rather than read by OCR.
  if (!*scan_ || !choice_.allowed) return std::nullopt;
  std::vector<size_t> unread;
  for (const size_t page : pages) {
    if (!texts.pages[page - 1]) unread.push_back(page);
  }
  if (unread.empty()) return std::nullopt;
  const std::string languages = Languages();
  if (auto failed = ReadPagesByOcr(document_, unread, languages, layout, doing, choice_.keep_waiting,
                                   choice_.progress, texts.pages, kept_)) {
    return failed;
  }
  for (const size_t page : unread) kinds_[page] = Kind::kOcr;
  // Counts the pages given to OCR, including those that printed nothing or ran out of time.
  texts.by_ocr = unread.size();
  return std::nullopt;
}

// A text layer wins over OCR even if the page was also read by OCR. With OCR not allowed, a page
// without a layer is a success holding no text, not a failure.
PageRead PageTextSource::Read(size_t page, OcrLayout layout, double seconds) {
  if (!kinds_.contains(page)) {
    std::vector<ContentsPage> read;
    // To a feature that wants this one page, a text layer that cannot be
    // had is a page that could not be read.
    if (auto failed = TextLayers({page}, read)) {
      // Cancelling keeps its own kind, so that callers can end quietly instead of reporting an
      // unreadable page.
      if (failed->kind == Failure::Kind::kCancelled) return Cancelled();
      return Failure{Failure::Kind::kOcrFailed, failed->message, 0, page};
    }
  }
  if (const auto it = layers_.find(page); it != layers_.end()) return std::optional<TextZone>(it->second);
  if (!choice_.allowed) return std::optional<TextZone>();
  return ReadByOcr(page, layout, seconds);
}

// Failure, cancelling and a page without text all come back as none; callers that must tell them
// apart use Read.
std::optional<TextZone> PageTextSource::PageText(size_t page) {
  PageRead read = Read(page);
  if (!read.ok()) return std::nullopt;
  return std::move(*read);
}

// True as well once any page is marked as read by OCR, whatever the first batch of text layers
// showed.
bool PageTextSource::Scan() const {
  return scan_.value_or(false) ||
         std::any_of(kinds_.begin(), kinds_.end(), [](const auto& k) { return k.second == Kind::kOcr; });
}

// Tries the user's choice, then the text of the layers read last, then the locale, then English.
// The first answer is stored and returned from then on: it is part of the keys of read_, and a
// change would hide the readings made before.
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
  // The first variable that is set and not empty decides: with LC_ALL empty, LC_MESSAGES unset and
  // LANG "fr_FR.UTF-8", the last is used.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) return *(languages_ = OcrLanguagesForLocale(value));
  }
  return *(languages_ = "eng");
}

std::string PageTextSource::OcrMissing() { return OcrUnavailable(Languages()); }

PageRead PageTextSource::ReadByOcr(size_t page, OcrLayout layout, double seconds) {
  return PageReadOf(ReadingOf(page, layout, seconds), page);
}

// Reuses as much as was read before: the same layout, then a whole reading that includes the lines
// wanted, then the first and last lines, to which only the part between them is added.
OcrOutcome PageTextSource::ReadingOf(size_t page, OcrLayout layout, double seconds) {
  using Part = OcrReading::Part;
  const std::string languages = Languages();
  // Marked before reading, so a page whose reading fails or is stopped still counts in Scan(), and
  // Read does not ask for its text layer again.
  kinds_[page] = Kind::kOcr;
  const auto kept = [&](OcrLayout how) -> const OcrOutcome* {
    const auto it = read_.find(Key{page, how, Part::kAsLaidOut, 0, languages});
    return it == read_.end() ? nullptr : &it->second;
  };
  if (const OcrOutcome* before = kept(layout)) return *before;
  // A page read whole already holds its first and last lines, so either whole layout answers,
  // kAuto before kOneBlock.
  if (layout == OcrLayout::kFirstAndLastLines) {
    for (const OcrLayout whole : {OcrLayout::kAuto, OcrLayout::kOneBlock}) {
      if (const OcrOutcome* before = kept(whole)) return *before;
    }
  }
  // Only kAuto builds on the first and last lines; kOneBlock reads the page anew.
  const OcrOutcome* lines = layout == OcrLayout::kAuto ? kept(OcrLayout::kFirstAndLastLines) : nullptr;
  if (lines == nullptr) {
    // Noted before kept_ is looked at, so the list also holds readings that kept_ then supplies.
    readings_.push_back({page, layout, Part::kAsLaidOut});
    return Remember(Key{page, layout, Part::kAsLaidOut, 0, languages},
                    KeptOr(page, languages, ReadingName(layout), [&] {
                      return OcrWaiting(document_, page, languages, choice_.keep_waiting, layout, seconds);
                    }));
  }
  readings_.push_back({page, layout, Part::kBetweenFirstAndLastLines});
  // Copied out of read_, because the job takes its own copy along and may run on after this call.
  const std::optional<TextZone> first_and_last = lines->page;
  // Kept as the page read whole: it holds the same lines.
  return Remember(Key{page, layout, Part::kAsLaidOut, 0, languages},
                  KeptOr(page, languages, "between first and last lines", [&] {
                    return WaitForReading(
                        [document = document_, page, languages, first_and_last](const KeepWaiting& go_on) {
                          return ReadPageBetweenFirstAndLastLines(document, page, languages, first_and_last, go_on);
                        },
                        page, choice_.keep_waiting, seconds);
                  }));
}

// The name in `reading` is what tells kept readings of a page apart, so two ways of reading that
// give different results need different names.
OcrOutcome PageTextSource::KeptOr(size_t page, const std::string& languages, const std::string& reading,
                                  const std::function<OcrOutcome()>& read) {
  if (std::optional<OcrOutcome> before = kept_->Find(page, languages, reading)) return std::move(*before);
  OcrOutcome out = read();
  kept_->Keep(page, languages, reading, out);
  return out;
}

// `left` is part of both the key and the kept name: columns right of 400 and of 410 are two
// readings. The page's entry in kinds_ is not touched.
PageRead PageTextSource::ReadColumnByOcr(size_t page, int left, double seconds) {
  const std::string languages = Languages();
  const Key key{page, OcrLayout::kOneBlock, OcrReading::Part::kRightColumn, left, languages};
  if (const auto it = read_.find(key); it != read_.end()) return PageReadOf(it->second, page);
  readings_.push_back({page, OcrLayout::kOneBlock, OcrReading::Part::kRightColumn});
  return PageReadOf(Remember(key, KeptOr(page, languages, "column right of " + std::to_string(left), [&] {
                               return WaitForReading(
                                   [document = document_, page, languages, left](const KeepWaiting& go_on) {
                                     // Qualified, because the member of the same name hides the
                                     // free function.
                                     return quirandelle::ReadColumnByOcr(document, page, languages, left, go_on);
                                   },
                                   page, choice_.keep_waiting, seconds);
                             })),
                    page);
}

PageRead PageTextSource::ReadTallLines(size_t page, double seconds) {
  using Part = OcrReading::Part;
  const std::string languages = Languages();
  kinds_[page] = Kind::kOcr;
  // A whole reading in memory is returned as it is, so the caller may get more than the tall
  // lines.
  if (const auto whole = read_.find(Key{page, OcrLayout::kAuto, Part::kAsLaidOut, 0, languages}); whole != read_.end()) {
    return PageReadOf(whole->second, page);
  }
  const Key key{page, OcrLayout::kFirstAndLastLines, Part::kTallLines, 0, languages};
  if (const auto it = read_.find(key); it != read_.end()) return PageReadOf(it->second, page);
  std::optional<TextZone> first_and_last;
  if (const auto lines = read_.find(Key{page, OcrLayout::kFirstAndLastLines, Part::kAsLaidOut, 0, languages});
      lines != read_.end()) {
    first_and_last = lines->second.page;
  }
  readings_.push_back({page, OcrLayout::kFirstAndLastLines, Part::kTallLines});
  // What it reads depends on whether the first and last lines were read before.
  const char* reading = first_and_last ? "tall lines after first and last" : "tall lines";
  return PageReadOf(Remember(key, KeptOr(page, languages, reading, [&] {
                               return WaitForReading(
                                   [document = document_, page, languages, first_and_last](const KeepWaiting& go_on) {
                                     return ReadTallLinesByOcr(document, page, languages, first_and_last, go_on);
                                   },
                                   page, choice_.keep_waiting, seconds);
                             })),
                    page);
}

// Leaves kinds_ and read_ alone, so laying out a page neither makes the document a scan nor passes
// for a reading of its text. It runs on the calling thread, without a deadline.
PageRead PageTextSource::LayOut(size_t page) {
  // Boxes only: no language, but the cost of rendering the page, which a
  // search through a scan's pages for its contents pays for each.
  return PageReadOf(KeptOr(page, "", "lines laid out", [&] { return LayOutPage(document_, page); }), page);
}

// Neither looked up nor stored: each call reads the line again, on the calling thread.
PageRead PageTextSource::ReadLine(size_t page, double top, double bottom) {
  kinds_[page] = Kind::kOcr;
  return PageReadOf(ReadLineByOcr(document_, page, Languages(), top, bottom), page);
}

// Asks read_ alone, for kAuto and the current languages; a reading that only kept_ holds does not
// count. The call may settle the languages.
bool PageTextSource::HoldsOcrReading(size_t page) {
  return read_.contains(Key{page, OcrLayout::kAuto, OcrReading::Part::kAsLaidOut, 0, Languages()});
}

// A reading that failed with an error is stored too, so asking again returns the same error
// without another run; only stopped and timed-out readings are tried again.
OcrOutcome PageTextSource::Remember(const Key& key, OcrOutcome out) {
  // A reading stopped or given up on tells nothing about the page.
  if (!out.cancelled && !out.timed_out) read_[key] = out;
  return out;
}

// Stored as a whole reading, so ReadingOf and ReadTallLines answer from it, provided `languages`
// equals what Languages() gives. It replaces an earlier one and does not reach kept_.
void PageTextSource::Keep(size_t page, const std::string& languages, const TextZone& read) {
  read_[Key{page, OcrLayout::kAuto, OcrReading::Part::kAsLaidOut, 0, languages}] = OcrOutcome{.page = read};
}

// Read then skips looking for the page's text layer, though a layer already in layers_ still comes
// first.
void PageTextSource::TakeKept(size_t page) { kinds_[page] = Kind::kOcr; }

}  // namespace quirandelle
