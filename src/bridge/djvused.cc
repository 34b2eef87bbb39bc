#include "bridge/djvused.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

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

// The copy beside the document that djvused changes; removed unless kept.
class SideCopy {
 public:
  ~SideCopy() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  // Creates the copy exclusively, with the document's mode, and fills it.
  DjvusedOutcome Make(const std::string& target) {
    const int in = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return DocumentError("cannot read " + target, errno);
    struct stat st;
    if (fstat(in, &st) != 0) {
      const int error = errno;
      close(in);
      return DocumentError("cannot read " + target, error);
    }
    const size_t slash = target.rfind('/');
    std::string pattern = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".save-XXXXXX";
    const int out = mkostemp(pattern.data(), O_CLOEXEC);
    if (out < 0) {
      const int error = errno;
      close(in);
      return DocumentError("cannot make a copy of " + target + " beside it", error);
    }
    path_ = pattern;
    fchmod(out, st.st_mode & 07777);
    if (fchown(out, st.st_uid, st.st_gid) != 0) {
      // Not ours to give away: the copy stays the saver's, like any new file.
    }
    int error = 0;
    for (off_t left = st.st_size; left > 0 && error == 0;) {
      const ssize_t n = sendfile(out, in, nullptr, static_cast<size_t>(std::min<off_t>(left, 1 << 30)));
      if (n > 0) {
        left -= n;
      } else if (n == 0 || errno != EINTR) {
        error = n < 0 ? errno : EIO;
      }
    }
    close(in);
    close(out);  // djvused rewrites the copy; Replace flushes what it wrote
    if (error != 0) return DocumentError("cannot make a copy of " + target + " beside it", error);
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
    const size_t slash = target.rfind('/');
    const int dir = open(target.substr(0, slash == 0 ? 1 : slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
    return {};
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The number that `djvused -e n` printed first.
long PageCount(const std::string& output) {
  char* end = nullptr;
  const long n = std::strtol(output.c_str(), &end, 10);
  return end == output.c_str() ? -1 : n;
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
  SideCopy copy;
  if (DjvusedOutcome o = copy.Make(target); !o.ok()) return o;
  const ProcessOptions options{.working_directory = exchange_directory, .keep_waiting = keep_waiting};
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
    o.detail += "\nThe document was left as it was.";
    return o;
  }
  // Counting the pages reads only the directory; dump walks every chunk of
  // the file, so a copy cut short fails it.
  const ProcessResult check = RunProcess({kDjvused, copy.path(), "-e", "n; dump"}, options);
  if (DjvusedOutcome o = Outcome(check); !o.ok()) return o;
  const long before = PageCount(set.output);
  if (before <= 0 || PageCount(check.output) != before) {
    return {DjvusedOutcome::Kind::kFailed,
            "the stored copy could not be read back with all its pages; the document was left as it was"};
  }
  return copy.Replace(target);
}

PrivateDirectory::PrivateDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp makes the directory 0700: no other user can read or replace the
  // exchange file in it.
  for (const char* base : {runtime, tmp, "/tmp"}) {
    if (base == nullptr || *base == 0) continue;
    std::string pattern = std::string(base) + "/quirandelle-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      return;
    }
  }
  error_ = std::string("cannot make a private directory for the exchange file: ") + std::strerror(errno);
}

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quirandelle
