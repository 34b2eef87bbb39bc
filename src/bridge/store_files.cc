// What a store leaves besides the document, and what the runs after it do
// with that: a dead run's copies beside a document are swept when the
// document is next opened, and a copy kept while a document was written in
// place is named to the user.
#include "bridge/store_files.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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
    // The kept copy goes only once the write is done and checked: without
    // it, the note is all that is left.
    if (struct stat st; lstat(kept.c_str(), &st) != 0 && errno == ENOENT) {
      unlink(marker.c_str());
      continue;
    }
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

namespace {

// The names of a file's extended attributes, its ACL among them
// ("system.posix_acl_access"); none where the file system has none.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
  std::string list;
  for (;;) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>{};
      return std::nullopt;
    }
    list.resize(static_cast<size_t>(size));
    const ssize_t got = size == 0 ? 0 : flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<size_t>(got));
      break;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: one was added meanwhile
  }
  std::vector<std::string> names;
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find('\0', start), list.size());
    if (end > start) names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::optional<std::string> AttributeValue(int fd, const std::string& name) {
  for (;;) {
    const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<size_t>(size), '\0');
    const ssize_t got = size == 0 ? 0 : fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

std::string UserName(uid_t uid) {
  const passwd* user = getpwuid(uid);
  return user != nullptr ? user->pw_name : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* g = getgrgid(gid);
  return g != nullptr ? g->gr_name : std::to_string(gid);
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::string CopyMetadata(int from, int to, const std::string& name) {
  struct stat want, have;
  if (fstat(from, &want) != 0 || fstat(to, &have) != 0) {
    return Arg(Arg(translate("quirandelle", "cannot read the owner and permissions of %1 (%2); nothing was stored"), name),
               std::strerror(errno));
  }
  const auto owner_lost = [&](int error) {
    return Arg(Arg(Arg(Arg(translate("quirandelle", "%1 belongs to %2 (group %3), and the stored copy that would replace "
                                                    "it cannot be given to them (%4), so storing would change its "
                                                    "owner; nothing was stored. Store it as its owner, or into a copy "
                                                    "of your own"),
                           name),
                       UserName(want.st_uid)),
                   GroupName(want.st_gid)),
               std::strerror(error));
  };
  const auto attribute_lost = [&](const std::string& attribute, int error) {
    const std::string what = attribute == "system.posix_acl_access"
                                 ? translate("quirandelle", "its access control list (ACL)")
                                 : Arg(translate("quirandelle", "its extended attribute %1"), attribute);
    return Arg(Arg(Arg(translate("quirandelle", "the stored copy that would replace %1 cannot be given %2 (%3), so "
                                                "storing would lose it; nothing was stored"),
                       name),
                   what),
               std::strerror(error));
  };
  // The owner first: a change of owner drops the set-ID bits and some
  // attributes. Then the ACL and the attributes, and the mode last, which
  // puts the group bits (the ACL's mask) back as they were.
  if ((have.st_uid != want.st_uid || have.st_gid != want.st_gid) && fchown(to, want.st_uid, want.st_gid) != 0) {
    return owner_lost(errno);
  }
  const auto wanted = AttributeNames(from);
  const auto had = AttributeNames(to);
  if (!wanted || !had) {
    return Arg(Arg(translate("quirandelle", "cannot read the extended attributes of %1 (%2); nothing was stored"), name),
               std::strerror(errno));
  }
  for (const std::string& attribute : *had) {
    // Such as an ACL the folder's default ACL gave the new file; the
    // security labels are the system's own.
    if (std::find(wanted->begin(), wanted->end(), attribute) != wanted->end()) continue;
    if (fremovexattr(to, attribute.c_str()) != 0 && errno != ENODATA && !attribute.starts_with("security.")) {
      return attribute_lost(attribute, errno);
    }
  }
  for (const std::string& attribute : *wanted) {
    const std::optional<std::string> value = AttributeValue(from, attribute);
    if (!value) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return attribute_lost(attribute, errno);
    }
    if (fsetxattr(to, attribute.c_str(), value->data(), value->size(), 0) != 0) {
      // Refused, but perhaps already so (a security label the system set).
      const int error = errno;
      if (AttributeValue(to, attribute) != value) return attribute_lost(attribute, error);
    }
  }
  const mode_t mode = want.st_mode & 07777;
  const auto mode_lost = [&](const std::string& why) {
    return Arg(Arg(Arg(translate("quirandelle", "the stored copy that would replace %1 cannot be given its permissions "
                                                "%2 (%3), so storing would change them; nothing was stored"),
                       name),
                   Octal(mode)),
               why);
  };
  if (fchmod(to, mode) != 0) return mode_lost(std::strerror(errno));
  if (fstat(to, &have) != 0) return mode_lost(std::strerror(errno));
  if (have.st_uid != want.st_uid || have.st_gid != want.st_gid) return owner_lost(EPERM);
  if ((have.st_mode & 07777) != mode) return mode_lost(Arg(translate("quirandelle", "it gets %1"), Octal(have.st_mode)));
  return {};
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
