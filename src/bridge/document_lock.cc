/*
 * Keeps stores into one document apart, across processes by flock and within this process by a
 * count per resolved path. Take either joins a lock already held here or polls for it until it is
 * had, cancelled or timed out. LockReplacement adds the new file's lock to the same entry, and the
 * last Release closes all its descriptors together. The shared map is touched only under
 * HeldMutex.
 */
#include "bridge/document_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "bridge/djvused_internal.h"
#include "bridge/file_stamp.h"
#include "bridge/store_files.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

struct Held {
  std::vector<int> files;  // the document's, and any replacement's since
  int count = 0;
};

std::mutex& HeldMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Held>& HeldLocks() {
  static std::map<std::string, Held> held;
  return held;
}

// Resolves symlinks, so that different names of one file share one entry; empty when the path
// cannot be resolved.
std::string Resolved(const std::string& document) {
  std::vector<char> resolved(PATH_MAX + 1);
  if (realpath(DocumentArgument(document).c_str(), resolved.data()) == nullptr) return {};
  return resolved.data();
}

}  // namespace

DjvusedOutcome DocumentLock::Take(const std::string& document, const KeepWaiting& keep_waiting) {
  // An object holds one lock at most, so an earlier one is given up first, even if it was on the
  // same document.
  Release();
  const std::string target = Resolved(document);
  if (target.empty()) return {};
  {
    std::lock_guard guard(HeldMutex());
    if (auto it = HeldLocks().find(target); it != HeldLocks().end()) {
      // A second flock through a new descriptor would conflict with this process's own, so a
      // nested Take only raises the count.
      ++it->second.count;
      target_ = target;
      return {};
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLockWaitSeconds);
  for (;;) {
    // O_NONBLOCK keeps the open from hanging should the name be a FIFO. The name is opened afresh
    // in each round, since it may lead to another file by then.
    const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        close(fd);  // a file system without locks: stores as before
        return {};
      }
      if (StopAsked(keep_waiting)) {
        close(fd);
        return {DjvusedOutcome::Kind::kCancelled, {}};
      }
      if (std::chrono::steady_clock::now() > deadline) {
        close(fd);
        return {DjvusedOutcome::Kind::kDocumentError,
                Arg(Arg(translate("quirandelle", "another program has been storing into %1 for more than %2 "
                                                 "seconds; nothing was stored. Try again once it is done."),
                        target),
                    static_cast<long long>(kLockWaitSeconds)) +
                    " " + translate("quirandelle", "The document was left as it was.")};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Locked; but the store that held it may have put another file in
    // the document's place, and that one is the document now.
    struct stat locked, named;
    // Device and inode together tell whether the name still leads to the locked file. If not, this
    // descriptor is closed and the new file is tried, under the same deadline.
    if (fstat(fd, &locked) == 0 && stat(target.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      std::lock_guard guard(HeldMutex());
      HeldLocks()[target] = {{fd}, 1};
      target_ = target;
      return {};
    }
    close(fd);
  }
}

void DocumentLock::Release() {
  if (target_.empty()) return;
  std::lock_guard guard(HeldMutex());
  // With two holders the first release takes the count from 2 to 1 and closes nothing; the second
  // reaches 0 and lets every file go.
  if (auto it = HeldLocks().find(target_); it != HeldLocks().end() && --it->second.count == 0) {
    for (const int fd : it->second.files) close(fd);
    HeldLocks().erase(it);
  }
  target_.clear();
}

void LockReplacement(const std::string& target, int fd) {
  std::lock_guard guard(HeldMutex());
  const auto it = HeldLocks().find(target);
  if (it == HeldLocks().end()) return;
  // The duplicate shares the open file description, and with it the flock, so the lock lasts after
  // the caller closes fd.
  const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return;
  // No one else knows the file yet: the lock is had at once.
  if (flock(own, LOCK_EX | LOCK_NB) != 0) {
    close(own);
    return;
  }
  it->second.files.push_back(own);
}

std::string DocumentVersion(const std::string& document) {
  const std::optional<FileStamp> stamp = StampOf(DocumentArgument(document));
  return stamp ? StampText(*stamp) : std::string();
}

}  // namespace quirandelle
