// Storing an outline so that the document is never left damaged: djvused
// changes a copy (of every file, for an indirect document), the copy must
// read back whole, and only then does it take the document's place.
#include "bridge/djvused.h"
#include "outline/translation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/djvused_internal.h"
#include "bridge/djvused_script.h"
#include "bridge/why_not_writable.h"
#include "bridge/document_directory.h"
#include "bridge/document_lock.h"
#include "bridge/file_stamp.h"
#include "bridge/process.h"
#include "bridge/run_files.h"
#include "bridge/store_files.h"

namespace quirandelle {

DjvusedOutcome DocumentError(const std::string& what, int error) {
  std::string text = what + ": " + std::strerror(error);
  if (error == ENOSPC || error == EDQUOT) {
    text = what + translate("quirandelle", ": there is no room left on the disk");
  }
  return {DjvusedOutcome::Kind::kDocumentError, text};
}

// The number that `djvused -e n` printed first.
long PageCount(const std::string& output) {
  char* end = nullptr;
  const long n = std::strtol(output.c_str(), &end, 10);
  return end == output.c_str() ? -1 : n;
}

// djvused walks the document: "n" counts its pages, "dump" walks every
// chunk of the file, and for an indirect document every page file is
// selected and walked too, so that a file cut short fails it.
DjvusedOutcome CheckWhole(const std::string& document, long pages, bool every_page,
                          const ProcessOptions& options) {
  std::string script = "n; dump";
  if (every_page) {
    for (long page = 1; page <= pages; ++page) script += "; select " + std::to_string(page) + "; dump";
  }
  const ProcessResult check = RunDjvusedScript({document}, script, options);
  if (DjvusedOutcome o = DjvusedOutcomeOf(check); !o.ok()) return o;
  if (pages <= 0 || PageCount(check.output) != pages) {
    return {DjvusedOutcome::Kind::kFailed, translate("quirandelle", "the stored copy could not be read back with all its pages")};
  }
  return {};
}

uint64_t HashOfFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ULL;
  }
  close(fd);
  return hash;
}

FileBefore StateOf(const std::string& path) {
  FileBefore state{path, StampOf(path)};
  if (state.stamp) state.content = HashOfFile(path);
  return state;
}

namespace {

bool Unchanged(const std::vector<FileBefore>& before) {
  for (const FileBefore& b : before) {
    const FileBefore now = StateOf(b.path);
    if (now.stamp.has_value() != b.stamp.has_value() || (now.stamp && now.stamp->inode != b.stamp->inode) ||
        now.size() != b.size() || now.content != b.content) {
      return false;
    }
  }
  return true;
}

}  // namespace

// "Left as it was" only when it is so.
void SayWhatBecameOfTheDocument(DjvusedOutcome& o, const std::vector<FileBefore>& before) {
  o.detail += Unchanged(before)
                  ? "\n" + translate("quirandelle", "The document was left as it was.")
                  : "\n" + translate("quirandelle",
                                     "The document's files changed while the outline was stored; check the document.");
}

namespace {

// The copy that djvused changes, removed unless kept: beside the document
// where its folder takes a new file, so that it can be renamed into place.
class SideCopy {
 public:
  ~SideCopy() { Forget(); }
  // Creates the copy exclusively in `folder`, with the document's mode, and
  // fills it; error() says why it could not. A copy beside the document,
  // which is to replace it, gets its owner, ACL and attributes as well, or
  // is not made.
  DjvusedOutcome Make(const std::string& target, const std::string& folder) {
    error_ = 0;
    const int in = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail(Arg(translate("quirandelle", "cannot read %1"), target), errno);
    struct stat st;
    if (fstat(in, &st) != 0) {
      const int error = errno;
      close(in);
      return Fail(Arg(translate("quirandelle", "cannot read %1"), target), error);
    }
    std::string pattern = folder + "/" + SideCopyPrefix(target) + RunOwner() + "-XXXXXX";
    const int out = mkostemp(pattern.data(), O_CLOEXEC);
    if (out < 0) {
      const int error = errno;
      close(in);
      return Fail(Arg(translate("quirandelle", "cannot make a copy of %1 beside it"), target), error);
    }
    path_ = pattern;
    slot_ = RemoveAtExit(path_);
    const int error = CopyBytes(in, out);
    std::string lost;
    if (folder != FolderOf(target)) {
      fchmod(out, st.st_mode & 07777);  // only read back and written over the document
    } else if (error == 0) {
      lost = CopyMetadata(in, out, target);
    }
    close(in);
    close(out);  // djvused rewrites the copy; Replace flushes what it wrote
    if (error != 0) return Fail(Arg(translate("quirandelle", "cannot make a copy of %1 beside it"), target), error);
    if (!lost.empty()) return {DjvusedOutcome::Kind::kDocumentError, lost};
    return {};
  }
  // Flushes the copy as djvused left it and puts it in the document's place.
  DjvusedOutcome Replace(const std::string& target) {
    if (const int error = FlushFile(path_); error != 0) {
      return DocumentError(Arg(translate("quirandelle", "cannot write %1"), path_), error);
    }
    if (const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
      LockReplacement(target, fd);
      close(fd);
    }
    if (rename(path_.c_str(), target.c_str()) != 0) return DocumentError(Arg(translate("quirandelle", "cannot replace %1"), target), errno);
    ForgetAtExit(slot_);
    path_.clear();
    SyncFolder(FolderOf(target));
    return {};
  }
  // Writes the bytes of `from_path` (the kept copy) over the document
  // itself, for a document whose folder takes no new file.
  static DjvusedOutcome WriteInPlace(const std::string& from_path, const std::string& target) {
    const int from = open(from_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return DocumentError(Arg(translate("quirandelle", "cannot read %1"), from_path), errno);
    const int to = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (to < 0) {
      const int error = errno;
      close(from);
      return DocumentError(Arg(translate("quirandelle", "cannot write %1"), target), error);
    }
    int error = CopyBytes(from, to);
    if (error == 0 && fsync(to) != 0) error = errno;
    close(from);
    if (close(to) != 0 && error == 0) error = errno;
    if (error != 0) return DocumentError(Arg(translate("quirandelle", "cannot write %1 in place"), target), error);
    return {};
  }
  // Copies the copy to where the user finds it and no run sweeps it (the
  // kept folder), flushed; its path there, or empty when it cannot be kept.
  std::string Keep(const std::string& target) const {
    const std::string folder = KeptFolder();
    if (folder.empty()) return {};
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string kept = folder + "/" + NameOf(target) + "-XXXXXX";
    const int fd = mkostemp(kept.data(), O_CLOEXEC);
    if (fd < 0) return {};
    const int from = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    const int error = from < 0 ? errno : CopyBytes(from, fd);
    if (from >= 0) close(from);
    if (error != 0 || fsync(fd) != 0) {
      close(fd);
      unlink(kept.c_str());
      return {};
    }
    close(fd);
    SyncFolder(folder);
    return kept;
  }
  void Forget() {
    ForgetAtExit(slot_);
    slot_ = -1;
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
  }
  const std::string& path() const { return path_; }
  int error() const { return error_; }

 private:
  DjvusedOutcome Fail(const std::string& what, int error) {
    error_ = error;
    return DocumentError(what, error);
  }
  std::string path_;
  int error_ = 0;
  int slot_ = -1;  // where it is registered for removal at a signal
};


// The checked copy written over the document itself. The copy is kept
// first where no run sweeps it, so that whatever stops this write (a kill, a
// power cut), the document as it should be is not lost; and the growth must
// fit on the document's disk, since a write that runs out of room leaves
// the document damaged.
DjvusedOutcome WriteInPlaceFromKeptCopy(SideCopy& copy, const std::string& target, long pages,
                                        const std::vector<FileBefore>& before, const ProcessOptions& options) {
  const std::string kept = copy.Keep(target);
  if (kept.empty() || !MarkWriting(kept, target)) {
    if (!kept.empty()) unlink(kept.c_str());
    DjvusedOutcome o{DjvusedOutcome::Kind::kDocumentError,
                     Arg(Arg(translate("quirandelle", "%1 would have to be written in place, as its folder takes no "
                                                      "new file, but no copy of it could be kept first in %2; nothing "
                                                      "was stored"),
                             target),
                         KeptFolder().empty() ? std::string("~/.local/share/quirandelle/kept") : KeptFolder())};
    SayWhatBecameOfTheDocument(o, before);
    return o;
  }
  const std::string marker = kept + kWritingSuffix;
  struct stat document_st, kept_st;
  struct statvfs fs;
  if (stat(target.c_str(), &document_st) == 0 && stat(kept.c_str(), &kept_st) == 0 &&
      statvfs(target.c_str(), &fs) == 0) {
    const unsigned long long block = std::max<unsigned long long>(fs.f_frsize, 4096);
    const unsigned long long free_bytes = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    const unsigned long long growth =
        kept_st.st_size > document_st.st_size ? static_cast<unsigned long long>(kept_st.st_size - document_st.st_size) : 0;
    // A block to spare: the last one may have to be allocated whole.
    if (growth > 0 && growth + block > free_bytes) {
      // The kept copy before its note: a note without its copy is known
      // to be done with, a copy without its note would be found by no one.
      unlink(kept.c_str());
      unlink(marker.c_str());
      DjvusedOutcome o{DjvusedOutcome::Kind::kDocumentError,
                       Arg(Arg(Arg(translate("quirandelle", "%1 would have to be written in place, as its folder takes "
                                                            "no new file, and grows by %2 bytes, but its disk has only "
                                                            "%3 bytes free; nothing was stored"),
                                   target),
                               std::to_string(growth)),
                           std::to_string(free_bytes))};
      SayWhatBecameOfTheDocument(o, before);
      return o;
    }
  }
  DjvusedOutcome written = SideCopy::WriteInPlace(kept, target);
  if (written.ok()) written = CheckWhole(target, pages, false, options);
  if (!written.ok()) {
    unlink(marker.c_str());  // the message names the kept copy now
    // The document may be half written now: the kept copy is what it should
    // be, and it is the user's outline.
    written.kind = DjvusedOutcome::Kind::kDocumentError;
    written.detail += "\n" + Arg(Arg(translate("quirandelle", "%1 was being written in place, as its folder takes no "
                                                               "new file, and may be damaged. The document as it should "
                                                               "be, with the outline, is kept in %2."),
                                      target),
                                  kept);
    return written;
  }
  unlink(kept.c_str());
  unlink(marker.c_str());
  copy.Forget();
  written.detail = translate("quirandelle", "its folder takes no new file, so the document was written in place");
  return written;
}

}  // namespace


DjvusedOutcome SetOutline(const std::string& document, const std::string& exchange_directory,
                          const KeepWaiting& keep_waiting, const PageTitles& titles) {
  // Through any symlinks: the file they point to is replaced, the links stay.
  const std::string argument = DocumentArgument(document);
  std::vector<char> resolved(PATH_MAX + 1);
  if (realpath(argument.c_str(), resolved.data()) == nullptr) {
    return DocumentError(Arg(translate("quirandelle", "cannot open %1"), argument), errno);
  }
  const std::string target(resolved.data());
  const ProcessOptions options{.working_directory = exchange_directory, .keep_waiting = keep_waiting};
  // One store of a document at a time; a caller that checked the document
  // holds the lock already.
  DocumentLock lock;
  if (DjvusedOutcome o = lock.Take(target, keep_waiting); !o.ok()) return o;
  // A document that may not be written is refused by its own name, with
  // the reason that holds, also where the file system would let this user
  // (root) write it.
  if (const std::string why = WhyNotWritable(target); !why.empty()) {
    return {DjvusedOutcome::Kind::kDocumentError, why};
  }
  RemoveLeftoverCopies(target);
  if (IsIndirectDocument(target)) return SetIndirectOutline(target, titles, options);
  const std::vector<FileBefore> before{StateOf(target)};
  SideCopy copy;
  bool in_place = false;
  if (DjvusedOutcome o = copy.Make(target, FolderOf(target)); !o.ok()) {
    // A folder that takes no new file, around a document that may be
    // written: the copy goes into this run's own folder, and the document is
    // written in place from it.
    const bool folder_refused = copy.error() == EACCES || copy.error() == EPERM || copy.error() == EROFS;
    if (!folder_refused || access(target.c_str(), W_OK) != 0) {
      if (copy.error() == 0) SayWhatBecameOfTheDocument(o, before);  // its owner or attributes cannot be kept
      return o;
    }
    if (DjvusedOutcome p = copy.Make(target, exchange_directory); !p.ok()) return p;
    in_place = true;
  }
  const ProcessResult set = RunDjvusedScript({copy.path()}, StoreCommands(kExchangeFileName, titles), options, {"-s"});
  if (DjvusedOutcome o = DjvusedOutcomeOf(set); !o.ok()) {
    // djvused does not always say why a write failed; a full disk is the
    // usual reason, and the one the user can act on.
    struct stat st;
    struct statvfs fs;
    if (o.kind == DjvusedOutcome::Kind::kFailed && stat(target.c_str(), &st) == 0 &&
        statvfs(copy.path().c_str(), &fs) == 0 &&
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < static_cast<unsigned long long>(st.st_size)) {
      o.detail += (o.detail.empty() ? "" : "\n") + translate("quirandelle", "There is no room left on the disk for the stored copy.");
    }
    SayWhatBecameOfTheDocument(o, before);
    return o;
  }
  const long pages = PageCount(set.output);
  if (DjvusedOutcome o = CheckWhole(copy.path(), pages, false, options); !o.ok()) {
    SayWhatBecameOfTheDocument(o, before);
    return o;
  }
  if (!in_place) return copy.Replace(target);
  return WriteInPlaceFromKeptCopy(copy, target, pages, before, options);
}

}  // namespace quirandelle
