// Readings by OCR run on a few threads kept for the whole run, not on a
// thread made for each page: a worker keeps its document open and its
// rendering buffer from one page to the next, and takes an engine already
// set up. Whoever waits for a reading may stop waiting (a Cancel, a quit, a
// page that takes too long) while Tesseract still reads: the reading owns
// what it needs, and the worker finishes it alone.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "ocr/page_ocr.h"

namespace quirandelle {

// One reading handed to the workers, shared by the worker and the one who
// waits for it, so that either may be the last to hold it.
class OcrJob {
 public:
  // The reading; `go_on` says whether to go on.
  using Read = std::function<OcrOutcome(const KeepWaiting& go_on)>;
  explicit OcrJob(Read read) : read_(std::move(read)) {}

  // Waits at most `most` for the reading to end; true once it has.
  bool Wait(std::chrono::milliseconds most);
  // What the reading gave, once it has ended.
  OcrOutcome Take();
  // Nobody waits for it any more: it is asked to stop, and counts among the
  // readings left running (OcrReadingsLeftRunning) until it ends.
  void Abandon();

 private:
  friend class OcrWorkers;
  void Run();

  Read read_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false, abandoned_ = false;
  std::atomic<bool> stop_{false};
  OcrOutcome out_;
};

// Starts `read` on a worker: an idle one, else a new one.
std::shared_ptr<OcrJob> StartOcrJob(OcrJob::Read read);

// How many pages to read at once: one for each core this process may run
// on, two at most (Tesseract reads with one thread each).
size_t OcrReadingsAtOnce();

}  // namespace quirandelle
