// Storing the outline of an indirect document (an index and a file per
// page): djvused rewrites every one of its files, so it works on copies of
// them all, and each that changed replaces its original once all read back.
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

// A document of several files: djvused rewrites every one of them in place,
// so it works on copies of them all, in a folder of their own beside the
// index. Only once the copies read back whole does each file that changed
// take its original's place, the index last.
DjvusedOutcome SetIndirectOutline(const std::string& index, const PageTitles& titles, const ProcessOptions& options) {
  std::string why;
  const auto files = ReadComponentFiles(index, why);
  if (!files) {
    return {DjvusedOutcome::Kind::kDocumentError, Arg(Arg(translate("quirandelle", "cannot read the files of %1: %2"), index), why)};
  }
  const std::string folder = FolderOf(index);
  std::vector<std::string> names;
  for (const std::string& file : *files) {
    if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..") {
      return {DjvusedOutcome::Kind::kDocumentError,
              Arg(Arg(translate("quirandelle", "cannot store the outline of %1 safely: its file \"%2\" lies outside its "
                                               "folder. The document was left as it was."),
                      index),
                  file)};
    }
    names.push_back(file);
  }
  names.push_back(NameOf(index));  // the index last
  std::vector<FileBefore> before;
  for (const std::string& name : names) before.push_back(StateOf(folder + "/" + name));

  std::string mirror = folder + "/" + SideCopyPrefix(index) + RunOwner() + "-XXXXXX";
  if (mkdtemp(mirror.data()) == nullptr) {
    const int error = errno;
    return DocumentError(Arg(Arg(translate("quirandelle", "cannot make a folder for the copies of %1's files beside it "
                                                          "(%2); nothing was stored"),
                                 index),
                             std::strerror(error)),
                         error);
  }
  struct Cleanup {
    std::string path;
    int slot = RemoveAtExit(path);
    ~Cleanup() {
      ForgetAtExit(slot);
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } cleanup{mirror};
  for (const std::string& name : names) {
    const std::string from = folder + "/" + name, to = mirror + "/" + name;
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return DocumentError(Arg(translate("quirandelle", "cannot read %1"), from), errno);
    struct stat st;
    fstat(in, &st);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    const int error = out < 0 ? errno : CopyBytes(in, out);
    close(in);
    if (out >= 0) close(out);
    if (error != 0) return DocumentError(Arg(translate("quirandelle", "cannot copy %1"), from), error);
  }
  const std::string copy = mirror + "/" + NameOf(index);
  const ProcessResult set = RunDjvusedScript({copy}, StoreCommands(kExchangeFileName, titles), options, {"-s"});
  if (DjvusedOutcome o = DjvusedOutcomeOf(set); !o.ok()) {
    SayWhatBecameOfTheDocument(o, before);
    return o;
  }
  const long pages = PageCount(set.output);
  if (DjvusedOutcome o = CheckWhole(copy, pages, true, options); !o.ok()) {
    SayWhatBecameOfTheDocument(o, before);
    return o;
  }
  // Flushed first, so that no renamed file can come up empty after a crash.
  for (const std::string& name : names) {
    if (const int error = FlushFile(mirror + "/" + name); error != 0) {
      DjvusedOutcome o = DocumentError(Arg(translate("quirandelle", "cannot write %1"), mirror + "/" + name), error);
      SayWhatBecameOfTheDocument(o, before);
      return o;
    }
  }
  // Each file that changed is given its original's owner, mode, ACL and
  // attributes before any takes its original's place.
  std::vector<bool> changed(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string from = mirror + "/" + names[i], to = folder + "/" + names[i];
    const std::optional<FileStamp> copied_stamp = StampOf(from);
    changed[i] = HashOfFile(from) != before[i].content || (copied_stamp ? copied_stamp->size : 0) != before[i].size();
    if (!changed[i]) continue;
    const int original = open(to.c_str(), O_RDONLY | O_CLOEXEC), copied = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const std::string lost = original < 0 || copied < 0 ? Arg(translate("quirandelle", "cannot read %1"), to)
                                                        : CopyMetadata(original, copied, to);
    if (original >= 0) close(original);
    if (copied >= 0) close(copied);
    if (!lost.empty()) {
      DjvusedOutcome o{DjvusedOutcome::Kind::kDocumentError, lost};
      SayWhatBecameOfTheDocument(o, before);
      return o;
    }
  }
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string from = mirror + "/" + names[i], to = folder + "/" + names[i];
    if (!changed[i]) continue;  // as it was
    if (i + 1 == names.size()) {
      if (const int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        LockReplacement(to, fd);
        close(fd);
      }
    }
    if (rename(from.c_str(), to.c_str()) != 0) {
      DjvusedOutcome o = DocumentError(Arg(translate("quirandelle", "cannot replace %1"), to), errno);
      o.detail += i + 1 == names.size() ? "\n" + translate("quirandelle", "The outline was not stored.") : "";
      SayWhatBecameOfTheDocument(o, before);
      return o;
    }
  }
  SyncFolder(folder);
  return {};
}

}  // namespace quirandelle
