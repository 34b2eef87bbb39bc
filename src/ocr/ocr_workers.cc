#include "ocr/ocr_workers.h"

#include <sched.h>

#include <algorithm>
#include <deque>
#include <thread>

namespace quirandelle {

// The workers and the readings waiting for one. Never destroyed: a worker
// may still read after the program's static objects are gone.
class OcrWorkers {
 public:
  static OcrWorkers& Kept() {
    static OcrWorkers* workers = new OcrWorkers;
    return *workers;
  }

  void Start(std::shared_ptr<OcrJob> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(std::move(job));
    // Each reading waiting has a worker of its own, so that none waits
    // behind a reading given up on that Tesseract is still busy with.
    if (waiting_.size() > idle_) {
      std::thread([this] { Work(); }).detach();
    } else {
      wake_.notify_one();
    }
  }

 private:
  // Idle workers kept for the next readings: as many as read at once.
  static constexpr size_t kMostIdle = 2;

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (!waiting_.empty()) {
        const std::shared_ptr<OcrJob> job = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        job->Run();
        lock.lock();
        continue;
      }
      // More idle workers than readings at once come after readings given
      // up on: those end.
      if (idle_ >= kMostIdle) return;
      ++idle_;
      wake_.wait(lock, [this] { return !waiting_.empty(); });
      --idle_;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<OcrJob>> waiting_;
  size_t idle_ = 0;
};

void OcrJob::Run() {
  OcrOutcome out = read_([this] { return !stop_.load(); });
  std::lock_guard<std::mutex> lock(mutex_);
  out_ = std::move(out);
  done_ = true;
  if (abandoned_) CountOcrReadingLeftRunning(-1);
  ended_.notify_all();
}

bool OcrJob::Wait(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> lock(mutex_);
  return ended_.wait_for(lock, most, [this] { return done_; });
}

OcrOutcome OcrJob::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(out_);
}

void OcrJob::Abandon() {
  stop_ = true;
  std::lock_guard<std::mutex> lock(mutex_);
  if (done_ || abandoned_) return;
  abandoned_ = true;
  CountOcrReadingLeftRunning(1);
}

std::shared_ptr<OcrJob> StartOcrJob(OcrJob::Read read) {
  auto job = std::make_shared<OcrJob>(std::move(read));
  OcrWorkers::Kept().Start(job);
  return job;
}

size_t OcrReadingsAtOnce() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  return std::clamp<size_t>(static_cast<size_t>(std::max(count, 1)), 1, 2);
}

}  // namespace quirandelle
