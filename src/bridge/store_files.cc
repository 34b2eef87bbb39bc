// What a store leaves besides the document, and what the runs after it do
// with that: a dead run's copies beside a document are swept when the
// document is next opened, and a copy kept while a document was written in
// place is named to the user.
#include "bridge/store_files.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "bridge/djvused_internal.h"
#include "bridge/djvused_script.h"
#include "bridge/run_files.h"
#include "outline/translation.h"

namespace quirandelle {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string SideCopyPrefix(const std::string& target) { return "." + NameOf(target) + ".save-"; }

std::string KeptFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string folder = data != nullptr && *data == '/' ? std::string(data)
                             : home != nullptr && *home != 0  ? std::string(home) + "/.local/share"
                                                              : std::string();
  return folder.empty() ? folder : folder + "/quirandelle/kept";
}

bool MarkWriting(const std::string& kept, const std::string& target) {
  const std::string marker = kept + kWritingSuffix;
  const int fd = open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string text = RunOwner() + "\n" + target + "\n";
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  close(fd);
  if (!written) unlink(marker.c_str());
  return written;
}

void RemoveLeftoverCopies(const std::string& document) {
  std::vector<char> resolved(PATH_MAX + 1);
  if (realpath(DocumentArgument(document).c_str(), resolved.data()) == nullptr) return;
  const std::string target(resolved.data());
  const std::string prefix = SideCopyPrefix(target);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), error)) {
    const std::string name = entry.path().filename();
    if (!name.starts_with(prefix)) continue;
    const size_t dash = name.rfind('-');
    if (dash == std::string::npos || dash < prefix.size()) continue;
    const std::string owner = name.substr(prefix.size(), dash - prefix.size());
    // Only what reads as a run's own, of a run that is gone: a live run may
    // be storing into it now.
    if (owner.find('.') == std::string::npos || RunIsAlive(owner)) continue;
    struct stat st;
    if (lstat(entry.path().c_str(), &st) != 0 || st.st_uid != geteuid()) continue;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
    RemoveFileOrFlatFolder(entry.path().c_str());
  }
}

std::vector<std::string> InterruptedWritesInPlace() {
  std::vector<std::string> said;
  const std::string folder = KeptFolder();
  if (folder.empty()) return said;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string marker = entry.path();
    if (!marker.ends_with(kWritingSuffix)) continue;
    std::ifstream file(marker, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t line = text.find('\n');
    if (line == std::string::npos || RunIsAlive(text.substr(0, line))) continue;
    std::string target = text.substr(line + 1);
    if (target.ends_with('\n')) target.pop_back();
    const std::string kept = marker.substr(0, marker.size() - std::strlen(kWritingSuffix));
    said.push_back(Arg(Arg(translate("quirandelle", "An earlier run was stopped while it wrote %1 in place, as its "
                                                    "folder takes no new file; the document may be damaged. The "
                                                    "document as it should be, with the outline, is kept in %2."),
                           target),
                       kept));
    unlink(marker.c_str());
  }
  return said;
}

void SyncFolder(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

int FlushFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error;
}

// Copies the bytes of `from` over those of `to` (opened for writing) from
// the start, and cuts `to` to their length; 0 or the error.
int CopyBytes(int from, int to) {
  struct stat st;
  if (fstat(from, &st) != 0) return errno;
  off_t offset = 0;
  if (lseek(to, 0, SEEK_SET) < 0) return errno;
  while (offset < st.st_size) {
    const ssize_t n = sendfile(to, from, &offset, static_cast<size_t>(std::min<off_t>(st.st_size - offset, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
  }
  if (ftruncate(to, st.st_size) != 0) return errno;
  return 0;
}

// The page count (which the check after the store compares), the page
// titles, and the outline from `exchange_file`, as one djvused script.
std::string StoreCommands(const std::string& exchange_file, const PageTitles& titles) {
  std::string commands = "n; ";
  for (const auto& [page, title] : titles) {
    commands += "select " + std::to_string(page) + "; set-page-title " + DjvusedString(title) + "; ";
  }
  if (!titles.empty()) commands += "select; ";
  return commands + "set-outline " + DjvusedString(exchange_file) + "\n";
}

std::string SaveCopyCommands(const std::string& exchange_file, const std::string& name) {
  return "n; set-outline " + DjvusedString(exchange_file) + "; save-bundled " + DjvusedString(name) + "\n";
}

}  // namespace quirandelle
