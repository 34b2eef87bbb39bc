// Work that could not be done, in the one shape in which a failure travels
// above the bridge (the document's commands, the contents, the tool and the
// window): what kind of failure (callers decide by it: an exit
// status, a question, nothing said at all for a cancellation), the message
// for the user, and the place, where there is one to name.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace quirandelle {

struct Failure {
  enum class Kind {
    kMalformed,      // the text read is not what it should be
    kNoText,         // pages without a text layer, nor text that OCR could read
    kNoEntries,      // nothing reads as an entry of a contents
    kNoNumbering,    // printed page numbers that cannot be turned into pages
    kDjvusedMissing,  // no djvused on the search path
    kDjvusedFailed,   // djvused failed, or printed what is not understood
    kExchangeFile,    // the exchange file could not be created, written or read
    kDocumentFile,    // the document or its copy could not be read, written or replaced
    kOcrFailed,       // OCR could not read a page (language data, the picture)
    kOcrTooLong,      // OCR did not finish a page in the time a page may take
    kCancelled,       // the user stopped the work
  };
  Kind kind = Kind::kMalformed;
  std::string message;
  size_t line = 0;  // the line of the text the failure is at, from 1; 0: none
  size_t page = 0;  // the document's page, from 1; 0: none
  bool operator==(const Failure&) const = default;
};

// A result, or the failure that stands in its place.
template <class T>
class Outcome {
 public:
  Outcome() = default;  // nothing had yet: a failure without a message
  Outcome(T value) : value_(std::move(value)) {}
  Outcome(Failure failure) : failure_(std::move(failure)) {}
  bool ok() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const Failure& failure() const { return failure_; }
  // Whether the user stopped the work that was to give it.
  bool cancelled() const { return !ok() && failure_.kind == Failure::Kind::kCancelled; }

 private:
  std::optional<T> value_;
  Failure failure_;
};

// The one failure for work the user stopped.
Failure Cancelled();

// The one way to stop work that takes a while (djvused's run, a page read by
// OCR, a page rendered): asked now and then, by whoever does the work, whether
// to keep waiting for it; false stops it, and it ends as Cancelled(). Empty:
// the work runs to its end.
using KeepWaiting = std::function<bool()>;
// Whether `keep_waiting` says to stop now.
inline bool StopAsked(const KeepWaiting& keep_waiting) { return keep_waiting && !keep_waiting(); }

// Deeper than this no book's outline goes; an outline that does is refused
// before its text (a TAB for each level on each line) is made.
inline constexpr size_t kMaxOutlineDepth = 100;
// The one failure for an outline nested deeper, at `line`.
Failure NestedTooDeep(size_t line);

}  // namespace quirandelle
