// Stores of one document, one at a time across processes: each holds an
// advisory lock (flock) on the document's own file (an indirect document's
// index) from its check that the document is as it was read until the
// rename that replaces it. The replacement is locked too before it takes
// the name, so that a store that waited on the old file finds the name
// moved on and waits on the new one. The lock is the process's: taken again
// within it, it is only counted.
#pragma once

#include <string>

#include "bridge/djvused.h"
#include "bridge/process.h"

namespace quirandelle {

// How long a store waits for another process's store of the same document.
inline constexpr int kLockWaitSeconds = 60;

class DocumentLock {
 public:
  DocumentLock() = default;
  ~DocumentLock() { Release(); }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;
  // Waits while another process holds the lock of `document` (asking
  // `keep_waiting` every 50 ms), at most kLockWaitSeconds: then, or when
  // cancelled, nothing is held and the outcome says why. A document that
  // cannot be opened is not locked; its store says why.
  DjvusedOutcome Take(const std::string& document, const KeepWaiting& keep_waiting = {});
  void Release();

 private:
  std::string target_;  // the file locked; empty when none
};

// Locks `fd`, the file about to replace `target`, for as long as this
// process holds the lock of `target`; nothing when it holds none.
void LockReplacement(const std::string& target, int fd);

// What the document's file is now (device, inode, size, times): any store
// into it changes this. Empty when it cannot be read.
std::string DocumentVersion(const std::string& document);

}  // namespace quirandelle
