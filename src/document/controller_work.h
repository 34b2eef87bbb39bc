// One djvused run seen from the commands: busy, the view waiting.
#pragma once

#include <chrono>
#include <string>

#include "bridge/process.h"
#include "document/seams.h"

namespace quirandelle {

// Holds the document busy and the view in its wait state for one run, and
// gives djvused the view's answer to "still wanted?".
class Work {
 public:
  Work(WorkView& view, bool& busy, std::string name)
      : view_(view), busy_(busy), name_(std::move(name)), start_(std::chrono::steady_clock::now()) {
    busy_ = true;
    view_.BeginWork(name_);
  }
  ~Work() {
    view_.EndWork();
    busy_ = false;
  }
  KeepWaiting keep_waiting() {
    return [this] {
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
      return view_.KeepWorking(name_, elapsed.count());
    };
  }
  WorkProgress progress() {
    return [this](const std::string& what, size_t done, size_t of) { view_.ShowWorkProgress(what, done, of); };
  }

 private:
  WorkView& view_;
  bool& busy_;
  std::string name_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace quirandelle
