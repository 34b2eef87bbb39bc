#include "bridge/djvused.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <sstream>
#include <vector>

#include "bridge/document_directory.h"
#include "bridge/process.h"

namespace quirandelle {
namespace {

constexpr const char* kDjvused = "djvused";

// djvused runs in the exchange directory, so a relative document path must
// be made absolute first; a path starting with '-' would read as an option.
std::string DocumentArgument(const std::string& document) {
  if (!document.empty() && document[0] == '/') return document;
  std::vector<char> cwd(4096);
  if (getcwd(cwd.data(), cwd.size()) == nullptr) return "./" + document;
  return std::string(cwd.data()) + "/" + document;
}

DjvusedOutcome Outcome(const ProcessResult& r) {
  if (!r.started) {
    return {r.not_found ? DjvusedOutcome::Kind::kNotFound : DjvusedOutcome::Kind::kFailed,
            r.start_error};
  }
  if (r.cancelled) return {DjvusedOutcome::Kind::kCancelled, "djvused was stopped"};
  if (r.exit_status != 0) {
    std::string text = DjvusedErrorText(r.error_output);
    if (text.empty()) {
      text = r.exit_status < 0 ? "djvused was stopped by a signal"
                               : "djvused ended with status " + std::to_string(r.exit_status);
    }
    return {DjvusedOutcome::Kind::kFailed, text};
  }
  return {};
}

DjvusedOutcome FileError(const std::string& what, const std::string& path, int error) {
  return {DjvusedOutcome::Kind::kExchangeFileError,
          what + " " + path + ": " + std::strerror(error)};
}

}  // namespace

std::string ExchangeFilePath(const std::string& exchange_directory) {
  return exchange_directory + "/" + kExchangeFileName;
}

std::string DjvusedErrorText(const std::string& error_output) {
  std::istringstream in(error_output);
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.starts_with("*** ")) line.erase(0, 4);
    if (line.starts_with("[") && line.find("] ") != std::string::npos) {
      line.erase(0, line.find("] ") + 2);  // an internal message number
    }
    // Source locations and function signatures mean nothing to a user.
    if (line.empty() || line.starts_with("(") || line.starts_with("'")) continue;
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

DjvusedOutcome ReadExchangeFile(const std::string& exchange_directory, std::string& bytes) {
  const std::string path = ExchangeFilePath(exchange_directory);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileError("cannot read", path, errno);
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      return FileError("cannot read", path, error);
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return {};
}

DjvusedOutcome WriteExchangeFile(const std::string& exchange_directory, const std::string& bytes) {
  const std::string path = ExchangeFilePath(exchange_directory);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FileError("cannot write", path, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      close(fd);
      return FileError("cannot write", path, error);
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) return FileError("cannot write", path, errno);
  return {};
}

DjvusedOutcome PrintOutline(const std::string& document, const std::string& exchange_directory,
                            const KeepWaiting& keep_waiting) {
  // Empty the exchange file first, so that it can never hand back the outline
  // of an earlier run.
  if (DjvusedOutcome o = WriteExchangeFile(exchange_directory, ""); !o.ok()) return o;
  return Outcome(RunProcess({kDjvused, DocumentArgument(document), "-e", "print-outline"},
                            {.working_directory = exchange_directory,
                             .stdout_path = ExchangeFilePath(exchange_directory),
                             .keep_waiting = keep_waiting}));
}

size_t PrintedOutlineEnd(const std::string& output) {
  size_t p = 0;
  while (p < output.size() && (output[p] == ' ' || output[p] == '\n' || output[p] == '\r' || output[p] == '\t')) ++p;
  if (p == output.size() || output[p] != '(') return 0;
  // Parentheses count outside quoted strings only; inside them a backslash
  // escapes the next character.
  long depth = 0;
  bool quoted = false;
  for (; p < output.size(); ++p) {
    const char c = output[p];
    if (quoted) {
      if (c == '\\') {
        ++p;
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      ++p;
      if (p < output.size() && output[p] == '\n') ++p;
      return p;
    }
  }
  return std::string::npos;
}

DjvusedOutcome PrintOutlineAndListPages(const std::string& document, const std::string& exchange_directory,
                                        std::string& listing, const KeepWaiting& keep_waiting) {
  listing.clear();
  if (DjvusedOutcome o = WriteExchangeFile(exchange_directory, ""); !o.ok()) return o;
  ProcessResult r = RunProcess({kDjvused, DocumentArgument(document), "-e", "print-outline; n; ls"},
                               {.working_directory = exchange_directory, .keep_waiting = keep_waiting});
  if (DjvusedOutcome o = Outcome(r); !o.ok()) return o;
  const size_t end = PrintedOutlineEnd(r.output);
  if (end == std::string::npos) {
    return {DjvusedOutcome::Kind::kFailed, "djvused printed an outline that ends too soon"};
  }
  listing = r.output.substr(end);
  r.output.resize(end);
  return WriteExchangeFile(exchange_directory, r.output);
}

DjvusedOutcome ListPages(const std::string& document, std::string& listing,
                         const KeepWaiting& keep_waiting) {
  ProcessResult r = RunProcess({kDjvused, DocumentArgument(document), "-e", "n; ls"},
                               {.keep_waiting = keep_waiting});
  listing = std::move(r.output);
  return Outcome(r);
}

DjvusedOutcome PrintPageTexts(const std::string& document, const std::vector<size_t>& pages,
                              std::vector<std::string>& texts, const KeepWaiting& keep_waiting) {
  texts.clear();
  if (pages.empty()) return {};
  // "size" prints one line that no text output starts with, which marks
  // where each page's text begins, even for a page that prints none.
  std::string script;
  for (size_t page : pages) {
    script += "select " + std::to_string(page) + "; size; print-txt\n";
  }
  ProcessResult r = RunProcess({kDjvused, "-u", DocumentArgument(document), "-e", script},
                               {.keep_waiting = keep_waiting});
  const DjvusedOutcome outcome = Outcome(r);
  if (!outcome.ok()) return outcome;
  size_t pos = 0;
  const std::string& out = r.output;
  while (pos < out.size()) {
    size_t end = out.find('\n', pos);
    if (end == std::string::npos) end = out.size();
    const std::string_view line(out.data() + pos, end - pos);
    if (line.starts_with("width=")) {
      texts.emplace_back();
    } else if (!texts.empty()) {
      texts.back().append(line);
      texts.back() += '\n';
    } else {
      break;
    }
    pos = end + 1;
  }
  if (texts.size() != pages.size()) {
    texts.clear();
    return {DjvusedOutcome::Kind::kFailed, "djvused printed the pages' text in a form not understood"};
  }
  return {};
}

namespace {

DjvusedOutcome DocumentError(const std::string& what, int error) {
  std::string text = what + ": " + std::strerror(error);
  if (error == ENOSPC || error == EDQUOT) {
    text = what + ": there is no room left on the disk";
  }
  return {DjvusedOutcome::Kind::kDocumentError, text};
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

void SyncFolder(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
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

// What a file was, to tell afterwards whether anything wrote to it.
struct FileStamp {
  std::string path;
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  uint64_t content = 0;  // a hash of its bytes
};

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

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  stamp.path = path;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  stamp.content = HashOfFile(path);
  return stamp;
}

bool Unchanged(const std::vector<FileStamp>& before) {
  for (const FileStamp& b : before) {
    const FileStamp now = StampOf(b.path);
    if (now.exists != b.exists || now.inode != b.inode || now.size != b.size || now.content != b.content) {
      return false;
    }
  }
  return true;
}

// "Left as it was" only when it is so.
void SayWhatBecameOfTheDocument(DjvusedOutcome& o, const std::vector<FileStamp>& before) {
  o.detail += Unchanged(before)
                  ? "\nThe document was left as it was."
                  : "\nThe document's files changed while the outline was stored; check the document.";
}

// The copy that djvused changes, removed unless kept: beside the document
// where its folder takes a new file, so that it can be renamed into place.
class SideCopy {
 public:
  ~SideCopy() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  // Creates the copy exclusively in `folder`, with the document's mode, and
  // fills it; error() says why it could not.
  DjvusedOutcome Make(const std::string& target, const std::string& folder) {
    error_ = 0;
    const int in = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail("cannot read " + target, errno);
    struct stat st;
    if (fstat(in, &st) != 0) {
      const int error = errno;
      close(in);
      return Fail("cannot read " + target, error);
    }
    std::string pattern = folder + "/." + NameOf(target) + ".save-XXXXXX";
    const int out = mkostemp(pattern.data(), O_CLOEXEC);
    if (out < 0) {
      const int error = errno;
      close(in);
      return Fail("cannot make a copy of " + target + " beside it", error);
    }
    path_ = pattern;
    fchmod(out, st.st_mode & 07777);
    if (fchown(out, st.st_uid, st.st_gid) != 0) {
      // Not ours to give away: the copy stays the saver's, like any new file.
    }
    const int error = CopyBytes(in, out);
    close(in);
    close(out);  // djvused rewrites the copy; Replace flushes what it wrote
    if (error != 0) return Fail("cannot make a copy of " + target + " beside it", error);
    return {};
  }
  // Flushes the copy as djvused left it and puts it in the document's place.
  DjvusedOutcome Replace(const std::string& target) {
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
      const int error = errno;
      if (fd >= 0) close(fd);
      return DocumentError("cannot write " + path_, error);
    }
    close(fd);
    if (rename(path_.c_str(), target.c_str()) != 0) return DocumentError("cannot replace " + target, errno);
    path_.clear();
    SyncFolder(FolderOf(target));
    return {};
  }
  // Writes the copy's bytes over the document itself, for a document whose
  // folder takes no new file. The copy stays until the caller has read the
  // document back; Forget then lets it go.
  DjvusedOutcome WriteInPlace(const std::string& target) {
    const int from = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return DocumentError("cannot read " + path_, errno);
    const int to = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (to < 0) {
      const int error = errno;
      close(from);
      return DocumentError("cannot write " + target, error);
    }
    int error = CopyBytes(from, to);
    if (error == 0 && fsync(to) != 0) error = errno;
    close(from);
    if (close(to) != 0 && error == 0) error = errno;
    if (error != 0) return DocumentError("cannot write " + target + " in place", error);
    return {};
  }
  // Moves the copy out of a folder that goes at exit, to where the user
  // finds it; its new path, or empty when it could not be kept.
  std::string Keep(const std::string& target) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string folder = data != nullptr && *data == '/' ? std::string(data)
                         : home != nullptr && *home != 0  ? std::string(home) + "/.local/share"
                                                          : std::string();
    if (folder.empty()) return path_;
    folder += "/quirandelle";
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/kept", ignored);
    std::string kept = folder + "/kept/" + NameOf(target) + "-XXXXXX";
    const int fd = mkostemp(kept.data(), O_CLOEXEC);
    if (fd < 0) return path_;
    const int from = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    const int error = from < 0 ? errno : CopyBytes(from, fd);
    if (from >= 0) close(from);
    if (error != 0 || fsync(fd) != 0) {
      close(fd);
      unlink(kept.c_str());
      return path_;
    }
    close(fd);
    unlink(path_.c_str());
    path_.clear();
    return kept;
  }
  void Forget() {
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
};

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
  const ProcessResult check = RunProcess({kDjvused, document, "-e", script}, options);
  if (DjvusedOutcome o = Outcome(check); !o.ok()) return o;
  if (pages <= 0 || PageCount(check.output) != pages) {
    return {DjvusedOutcome::Kind::kFailed, "the stored copy could not be read back with all its pages"};
  }
  return {};
}

// A document of several files: djvused rewrites every one of them in place,
// so it works on copies of them all, in a folder of their own beside the
// index. Only once the copies read back whole does each file that changed
// take its original's place, the index last.
DjvusedOutcome SetIndirectOutline(const std::string& index, const std::string& exchange_directory,
                                  const ProcessOptions& options) {
  std::string why;
  const auto files = ReadComponentFiles(index, why);
  if (!files) return {DjvusedOutcome::Kind::kDocumentError, "cannot read the files of " + index + ": " + why};
  const std::string folder = FolderOf(index);
  std::vector<std::string> names;
  for (const std::string& file : *files) {
    if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..") {
      return {DjvusedOutcome::Kind::kDocumentError,
              "cannot store the outline of " + index + " safely: its file \"" + file +
                  "\" lies outside its folder. The document was left as it was."};
    }
    names.push_back(file);
  }
  names.push_back(NameOf(index));  // the index last
  std::vector<FileStamp> before;
  for (const std::string& name : names) before.push_back(StampOf(folder + "/" + name));

  std::string mirror = folder + "/." + NameOf(index) + ".save-XXXXXX";
  if (mkdtemp(mirror.data()) == nullptr) {
    const int error = errno;
    return DocumentError("cannot make a folder for the copies of " + index + "'s files beside it (" +
                             std::string(std::strerror(error)) + "); nothing was stored",
                         error);
  }
  struct Cleanup {
    std::string path;
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } cleanup{mirror};
  for (const std::string& name : names) {
    const std::string from = folder + "/" + name, to = mirror + "/" + name;
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return DocumentError("cannot read " + from, errno);
    struct stat st;
    fstat(in, &st);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    const int error = out < 0 ? errno : CopyBytes(in, out);
    close(in);
    if (out >= 0) close(out);
    if (error != 0) return DocumentError("cannot copy " + from, error);
  }
  const std::string copy = mirror + "/" + NameOf(index);
  const ProcessResult set = RunProcess(
      {kDjvused, copy, "-e", std::string("n; set-outline ") + ExchangeFilePath(exchange_directory), "-s"}, options);
  if (DjvusedOutcome o = Outcome(set); !o.ok()) {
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
    const int fd = open((mirror + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
      const int error = errno;
      if (fd >= 0) close(fd);
      DjvusedOutcome o = DocumentError("cannot write " + mirror + "/" + name, error);
      SayWhatBecameOfTheDocument(o, before);
      return o;
    }
    close(fd);
  }
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string from = mirror + "/" + names[i], to = folder + "/" + names[i];
    if (HashOfFile(from) == before[i].content && StampOf(from).size == before[i].size) continue;  // as it was
    if (rename(from.c_str(), to.c_str()) != 0) {
      DjvusedOutcome o = DocumentError("cannot replace " + to, errno);
      o.detail += i + 1 == names.size() ? "\nThe outline was not stored." : "";
      SayWhatBecameOfTheDocument(o, before);
      return o;
    }
  }
  SyncFolder(folder);
  return {};
}

}  // namespace

DjvusedOutcome SetOutline(const std::string& document, const std::string& exchange_directory,
                          const KeepWaiting& keep_waiting) {
  // Through any symlinks: the file they point to is replaced, the links stay.
  const std::string argument = DocumentArgument(document);
  std::vector<char> resolved(PATH_MAX + 1);
  if (realpath(argument.c_str(), resolved.data()) == nullptr) {
    return DocumentError("cannot open " + argument, errno);
  }
  const std::string target(resolved.data());
  const ProcessOptions options{.working_directory = exchange_directory, .keep_waiting = keep_waiting};
  // A document nobody may write to is refused as such, by its own name,
  // also where the file system would let this user (root) write it.
  struct stat document_stat;
  if (stat(target.c_str(), &document_stat) == 0 &&
      ((document_stat.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)) {
    return {DjvusedOutcome::Kind::kDocumentError,
            target + " is read-only: its permissions let no one write to it, so the outline cannot be stored "
            "in it. Make it writable (chmod u+w) to store outlines in it. The document was left as it was."};
  }
  if (IsIndirectDocument(target)) return SetIndirectOutline(target, exchange_directory, options);
  const std::vector<FileStamp> before{StampOf(target)};
  SideCopy copy;
  bool in_place = false;
  if (DjvusedOutcome o = copy.Make(target, FolderOf(target)); !o.ok()) {
    // A folder that takes no new file, around a document that may be
    // written: the copy goes into this run's own folder, and the document is
    // written in place from it.
    const bool folder_refused = copy.error() == EACCES || copy.error() == EPERM || copy.error() == EROFS;
    if (!folder_refused || access(target.c_str(), W_OK) != 0) return o;
    if (DjvusedOutcome p = copy.Make(target, exchange_directory); !p.ok()) return p;
    in_place = true;
  }
  const ProcessResult set = RunProcess(
      {kDjvused, copy.path(), "-e", std::string("n; set-outline ") + kExchangeFileName, "-s"}, options);
  if (DjvusedOutcome o = Outcome(set); !o.ok()) {
    // djvused does not always say why a write failed; a full disk is the
    // usual reason, and the one the user can act on.
    struct stat st;
    struct statvfs fs;
    if (o.kind == DjvusedOutcome::Kind::kFailed && stat(target.c_str(), &st) == 0 &&
        statvfs(copy.path().c_str(), &fs) == 0 &&
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < static_cast<unsigned long long>(st.st_size)) {
      o.detail += (o.detail.empty() ? "" : "\n") + std::string("There is no room left on the disk for the stored copy.");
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
  DjvusedOutcome written = copy.WriteInPlace(target);
  if (written.ok()) written = CheckWhole(target, pages, false, options);
  if (!written.ok()) {
    // The document may be half written now: the checked copy is what it
    // should be, and it is the user's outline.
    const std::string kept = copy.Keep(target);
    written.kind = DjvusedOutcome::Kind::kDocumentError;
    written.detail += "\n" + target + " was being written in place, as its folder takes no new file, and may be "
                      "damaged. The document as it should be, with the outline, is kept in " + kept + ".";
    return written;
  }
  copy.Forget();
  written.detail = "its folder takes no new file, so the document was written in place";
  return written;
}

namespace {

// Private directories of this process, kept where a signal handler can
// reach them without allocating: a SIGTERM, a lost display or any exit that
// skips destructors still removes them.
constexpr int kSlots = 8;
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
Slot g_slots[kSlots];

// Removes the files of a flat directory and the directory, with system calls
// only: safe in a signal handler.
void RemoveFlatDirectory(const char* path) {
  const int dir = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    alignas(8) char buffer[4096];
    for (;;) {
      const long n = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
        const char* name = entry->d_name;
        if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))) unlinkat(dir, name, 0);
        at += entry->d_reclen;
      }
    }
    close(dir);
  }
  rmdir(path);
}

void RemoveRegistered() {
  for (Slot& slot : g_slots) {
    if (slot.used.exchange(false)) RemoveFlatDirectory(slot.path);
  }
}

void OnFatalSignal(int signal_number) {
  RemoveRegistered();
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void InstallCleanupOnce() {
  static const bool installed = [] {
    std::atexit(RemoveRegistered);
    for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
      struct sigaction old{};
      // A signal the parent chose to ignore stays ignored.
      if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      struct sigaction action{};
      action.sa_handler = OnFatalSignal;
      sigemptyset(&action.sa_mask);
      sigaction(s, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

// When this process started, in clock ticks after boot: with the process
// number it names a run, since numbers are used again.
unsigned long long StartTimeOf(const std::string& pid) {
  std::ifstream stat_file("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
  const size_t close_paren = text.rfind(')');
  if (close_paren == std::string::npos) return 0;
  std::istringstream fields(text.substr(close_paren + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
  }
  return 0;
}

// "quirandelle-PID.START-XXXXXX" directories of runs that are gone (ended by
// SIGKILL or a power cut), removed.
void RemoveLeftovers(const std::vector<std::string>& bases) {
  for (const std::string& base : bases) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
      const std::string name = entry.path().filename();
      if (!name.starts_with("quirandelle-")) continue;
      const size_t dot = name.find('.', 12), dash = name.find('-', 12);
      if (dot == std::string::npos || dash == std::string::npos || dot > dash) continue;
      const std::string pid = name.substr(12, dot - 12);
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      struct stat st;
      if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
      const unsigned long long start = std::strtoull(name.substr(dot + 1, dash - dot - 1).c_str(), nullptr, 10);
      if (StartTimeOf(pid) == start) continue;  // that run is still going
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

}  // namespace

PrivateDirectory::PrivateDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  std::vector<std::string> bases;
  for (const char* base : {runtime, tmp, "/tmp"}) {
    if (base != nullptr && *base != 0) bases.emplace_back(base);
  }
  static const bool swept = (RemoveLeftovers(bases), true);
  (void)swept;
  const std::string owner = std::to_string(getpid()) + "." + std::to_string(StartTimeOf("self"));
  // mkdtemp makes the directory 0700: no other user can read or replace the
  // exchange file in it.
  for (const std::string& base : bases) {
    std::string pattern = base + "/quirandelle-" + owner + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      break;
    }
  }
  if (path_.empty()) {
    error_ = std::string("cannot make a private directory for the exchange file: ") + std::strerror(errno);
    return;
  }
  InstallCleanupOnce();
  if (path_.size() < PATH_MAX) {
    for (Slot& slot : g_slots) {
      bool expected = false;
      if (slot.used.load()) continue;
      std::memcpy(slot.path, path_.c_str(), path_.size() + 1);
      if (slot.used.compare_exchange_strong(expected, true)) break;
    }
  }
}

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  for (Slot& slot : g_slots) {
    if (slot.used.load() && path_ == slot.path) slot.used.store(false);
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quirandelle
