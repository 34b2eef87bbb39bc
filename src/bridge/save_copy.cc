// Save As: a copy of the document with the exchange file's outline, made the
// way the document itself is stored. djvused writes the copy bundled into a
// file of its own beside the target, the copy must read back whole, and only
// then does it take the target's name; the document is not touched.
#include "bridge/djvused.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "bridge/djvused_internal.h"
#include "bridge/run_files.h"
#include "bridge/store_files.h"
#include "outline/translation.h"

namespace quirandelle {

DjvusedOutcome SaveCopyWithOutline(const std::string& document, const std::string& copy,
                                   const std::string& exchange_directory, const KeepWaiting& keep_waiting) {
  const std::string target = DocumentArgument(copy);
  const std::string folder = FolderOf(target);
  // A name of plain characters: djvused writes a name that is not UTF-8
  // under another.
  std::string temporary = folder + "/.quirandelle-save-" + RunOwner() + "-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return DocumentError(Arg(translate("quirandelle", "cannot write into %1"), folder), errno);
  close(fd);
  const int slot = RemoveAtExit(temporary);
  struct Cleanup {
    const std::string& path;
    int slot;
    bool keep = false;
    ~Cleanup() {
      ForgetAtExit(slot);
      if (!keep) unlink(path.c_str());
    }
  } cleanup{temporary, slot};
  const std::string name = temporary.substr(folder.size() + 1);
  const ProcessResult saved = RunProcess(
      {kDjvused, DocumentArgument(document), "-e", SaveCopyCommands(ExchangeFilePath(exchange_directory), name)},
      {.working_directory = folder, .keep_waiting = keep_waiting});
  if (DjvusedOutcome o = DjvusedOutcomeOf(saved); !o.ok()) return o;
  const ProcessOptions options{.working_directory = exchange_directory, .keep_waiting = keep_waiting};
  if (DjvusedOutcome o = CheckWhole(temporary, PageCount(saved.output), false, options); !o.ok()) return o;
  // As any new file: the user's mask decides who may read it.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(temporary.c_str(), 0666 & ~mask);
  if (const int error = FlushFile(temporary); error != 0) {
    return DocumentError(Arg(translate("quirandelle", "cannot write %1"), target), error);
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    return DocumentError(Arg(translate("quirandelle", "cannot write %1"), target), errno);
  }
  cleanup.keep = true;
  SyncFolder(folder);
  return {};
}

}  // namespace quirandelle
