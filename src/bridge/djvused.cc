/*
 * Runs djvused on a document and turns what it prints into an outline, a page listing, page texts
 * or page sizes. How a run ended becomes an outcome with a kind and a detail text, which can then
 * be mapped to a Failure. The outline travels through an exchange file in a directory the caller
 * names: the file is emptied before the run, filled from its output, and read back in a separate
 * step. Page texts and sizes are checked against the number of pages asked for, and a mismatch
 * counts as a failed run.
 */
#include "bridge/djvused.h"

#include "outline/translation.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "bridge/djvused_internal.h"
#include "bridge/djvused_script.h"
#include "bridge/process.h"
#include "outline/printed_string.h"

namespace quirandelle {

// djvused may run with the exchange directory as its working directory, where a relative path
// would lead elsewhere, so the path is made absolute. The leading "/" or "./" also keeps a file
// called "-e" from being read as an option.
std::string DocumentArgument(const std::string& document) {
  if (!document.empty() && document[0] == '/') return document;
  std::vector<char> cwd(4096);
  if (getcwd(cwd.data(), cwd.size()) == nullptr) return "./" + document;
  return std::string(cwd.data()) + "/" + document;
}

// The order of the tests matters: a run that never started has no exit status to judge, and one
// that was stopped on request counts as cancelled whatever its status. A failure takes djvused's
// own message, or a sentence about the status when that is empty.
DjvusedOutcome DjvusedOutcomeOf(const ProcessResult& r) {
  if (!r.started) {
    return {r.not_found ? DjvusedOutcome::Kind::kNotFound : DjvusedOutcome::Kind::kFailed,
            r.start_error};
  }
  if (r.cancelled) return {DjvusedOutcome::Kind::kCancelled, translate("quirandelle", "djvused was stopped")};
  if (r.exit_status != 0) {
    std::string text = DjvusedErrorText(r.error_output);
    if (text.empty()) {
      text = r.exit_status < 0 ? translate("quirandelle", "djvused was stopped by a signal")
                               : Arg(translate("quirandelle", "djvused ended with status %1"), r.exit_status);
    }
    return {DjvusedOutcome::Kind::kFailed, text};
  }
  return {};
}

std::optional<Failure> FailureOf(const DjvusedOutcome& outcome) {
  using Kind = DjvusedOutcome::Kind;
  switch (outcome.kind) {
    case Kind::kDone:
      return std::nullopt;
    case Kind::kNotFound:
      return Failure{Failure::Kind::kDjvusedMissing, outcome.detail};
    case Kind::kFailed:
      return Failure{Failure::Kind::kDjvusedFailed, outcome.detail};
    case Kind::kExchangeFileError:
      return Failure{Failure::Kind::kExchangeFile, outcome.detail};
    case Kind::kDocumentError:
      return Failure{Failure::Kind::kDocumentFile, outcome.detail};
    case Kind::kCancelled:
      return Failure{Failure::Kind::kCancelled, outcome.detail};
  }
  return std::nullopt;
}

// A successful outcome can still carry a detail text. It is passed on as the value and may be
// empty.
Outcome<std::string> StoreNoteOf(const DjvusedOutcome& outcome) {
  if (auto failed = FailureOf(outcome)) return *failed;
  return outcome.detail;
}

namespace {

// `what`: "cannot read %1" or "cannot write %1", already in the user's language.
DjvusedOutcome FileError(const std::string& what, const std::string& path, int error) {
  return {DjvusedOutcome::Kind::kExchangeFileError, Arg(what, path) + ": " + std::strerror(error)};
}

}  // namespace

std::string ExchangeFilePath(const std::string& exchange_directory) {
  return exchange_directory + "/" + kExchangeFileName;
}

// Keeps the lines that tell a user something, joined by newlines: "*** [1-200] no such page"
// becomes "no such page". When no line is left the result is empty, and DjvusedOutcomeOf falls
// back on the exit status.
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

// `bytes` is cleared only once the file is open: a failed open leaves it as it was, a failed read
// leaves the part read so far.
DjvusedOutcome ReadExchangeFile(const std::string& exchange_directory, std::string& bytes) {
  const std::string path = ExchangeFilePath(exchange_directory);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileError(translate("quirandelle", "cannot read %1"), path, errno);
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved before close(), which may set errno itself.
      const int error = errno;
      close(fd);
      return FileError(translate("quirandelle", "cannot read %1"), path, error);
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return {};
}

// Opening truncates the file, so writing an empty string is how the functions below empty it.
DjvusedOutcome WriteExchangeFile(const std::string& exchange_directory, const std::string& bytes) {
  const std::string path = ExchangeFilePath(exchange_directory);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FileError(translate("quirandelle", "cannot write %1"), path, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress ends as an I/O error instead of looping for ever.
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      close(fd);
      return FileError(translate("quirandelle", "cannot write %1"), path, error);
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close.
  if (close(fd) != 0) return FileError(translate("quirandelle", "cannot write %1"), path, errno);
  return {};
}

DjvusedOutcome PrintOutline(const std::string& document, const std::string& exchange_directory,
                            const KeepWaiting& keep_waiting, const WatchOutput& watch) {
  // Empty the exchange file first, so that it can never hand back the outline
  // of an earlier run.
  if (DjvusedOutcome o = WriteExchangeFile(exchange_directory, ""); !o.ok()) return o;
  RemoveLeftoverCopies(document);
  return DjvusedOutcomeOf(RunProcess({kDjvused, DocumentArgument(document), "-e", "print-outline"},
                            {.working_directory = exchange_directory,
                             .stdout_path = ExchangeFilePath(exchange_directory),
                             .keep_waiting = keep_waiting,
                             .watch_output = watch}));
}

// Gives the index just past the outline and one newline after it: 0 when the output does not begin
// with an outline, npos when it breaks off inside one. For (b ")") followed by a newline and 2,
// the quoted parenthesis is skipped, the one at index 6 closes the outline, and the result is 8.
size_t PrintedOutlineEnd(const std::string& output) {
  size_t p = 0;
  while (p < output.size() && (output[p] == ' ' || output[p] == '\n' || output[p] == '\r' || output[p] == '\t')) ++p;
  if (p == output.size() || output[p] != '(') return 0;
  // Parentheses count outside quoted strings only.
  long depth = 0;
  for (; p < output.size(); ++p) {
    const char c = output[p];
    if (c == '"') {
      p = PrintedStringEnd(output, p);
      if (p == std::string::npos) return p;
      --p;  // the loop steps past the closing quote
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

// One run gives both: the output is taken into memory and cut after the outline, the front part
// going to the exchange file and the rest into `listing`. Without an outline the cut is at 0, so
// the file stays empty and `listing` is the whole output.
DjvusedOutcome PrintOutlineAndListPages(const std::string& document, const std::string& exchange_directory,
                                        std::string& listing, const KeepWaiting& keep_waiting,
                                        const WatchOutput& watch) {
  listing.clear();
  if (DjvusedOutcome o = WriteExchangeFile(exchange_directory, ""); !o.ok()) return o;
  RemoveLeftoverCopies(document);
  ProcessResult r = RunProcess({kDjvused, DocumentArgument(document), "-e", "print-outline; n; ls"},
                               {.working_directory = exchange_directory, .keep_waiting = keep_waiting,
                                .watch_output = watch});
  if (DjvusedOutcome o = DjvusedOutcomeOf(r); !o.ok()) return o;
  const size_t end = PrintedOutlineEnd(r.output);
  if (end == std::string::npos) {
    return {DjvusedOutcome::Kind::kFailed, translate("quirandelle", "djvused printed an outline that ends too soon")};
  }
  listing = r.output.substr(end);
  r.output.resize(end);
  return WriteExchangeFile(exchange_directory, r.output);
}

DjvusedOutcome ListPages(const std::string& document, std::string& listing,
                         const KeepWaiting& keep_waiting) {
  ProcessResult r = RunProcess({kDjvused, DocumentArgument(document), "-e", "n; ls"},
                               {.keep_waiting = keep_waiting});
  // Filled even when the run failed; DjvusedOutcomeOf does not use the output that is moved out
  // here.
  listing = std::move(r.output);
  return DjvusedOutcomeOf(r);
}

// On success texts[i] belongs to pages[i]. For pages 3 and 7 the script selects each in turn, and
// the two "width=" lines in the output open texts[0] and texts[1].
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
  ProcessResult r = RunDjvusedScript({"-u", DocumentArgument(document)}, script, {.keep_waiting = keep_waiting});
  const DjvusedOutcome outcome = DjvusedOutcomeOf(r);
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
      // Output ahead of the first size line is not in the expected form. No text has been begun,
      // so the count below does not match and the call fails.
      break;
    }
    pos = end + 1;
  }
  if (texts.size() != pages.size()) {
    texts.clear();
    return {DjvusedOutcome::Kind::kFailed, translate("quirandelle", "djvused printed the pages' text in a form not understood")};
  }
  return {};
}

// sizes[i] is the size of page i + 1. With a page count of 0 the script is empty and nothing is
// run.
DjvusedOutcome PrintPageSizes(const std::string& document, size_t page_count,
                              std::vector<std::pair<int, int>>& sizes, const KeepWaiting& keep_waiting) {
  sizes.clear();
  std::string script;
  for (size_t page = 1; page <= page_count; ++page) script += "select " + std::to_string(page) + "; size\n";
  if (script.empty()) return {};
  ProcessResult r = RunDjvusedScript({"-u", DocumentArgument(document)}, script, {.keep_waiting = keep_waiting});
  const DjvusedOutcome outcome = DjvusedOutcomeOf(r);
  if (!outcome.ok()) return outcome;
  for (size_t pos = 0; pos < r.output.size();) {
    size_t end = r.output.find('\n', pos);
    if (end == std::string::npos) end = r.output.size();
    int width = 0, height = 0;
    // Both numbers must be found. Other lines are passed over, and whatever follows the height is
    // ignored.
    if (std::sscanf(r.output.substr(pos, end - pos).c_str(), "width=%d height=%d", &width, &height) == 2) {
      sizes.emplace_back(width, height);
    }
    pos = end + 1;
  }
  // One missing size would shift those after it to the wrong pages, so none is handed back.
  if (sizes.size() != page_count) {
    sizes.clear();
    return {DjvusedOutcome::Kind::kFailed, translate("quirandelle", "djvused printed the pages' sizes in a form not understood")};
  }
  return {};
}

}  // namespace quirandelle
