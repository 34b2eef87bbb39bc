#include "bridge/djvused.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <unistd.h>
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
    const bool missing = FindOnPath(kDjvused).empty();
    return {missing ? DjvusedOutcome::Kind::kNotFound : DjvusedOutcome::Kind::kFailed,
            r.start_error};
  }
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

DjvusedOutcome PrintOutline(const std::string& document, const std::string& exchange_directory) {
  // Empty the exchange file first, so that it can never hand back the outline
  // of an earlier run.
  if (DjvusedOutcome o = WriteExchangeFile(exchange_directory, ""); !o.ok()) return o;
  return Outcome(RunProcess({kDjvused, DocumentArgument(document), "-e", "print-outline"},
                            {.working_directory = exchange_directory,
                             .stdout_path = ExchangeFilePath(exchange_directory)}));
}

DjvusedOutcome SetOutline(const std::string& document, const std::string& exchange_directory) {
  return Outcome(RunProcess(
      {kDjvused, DocumentArgument(document), "-e", std::string("set-outline ") + kExchangeFileName, "-s"},
      {.working_directory = exchange_directory}));
}

}  // namespace quirandelle
