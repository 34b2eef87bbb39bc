/*
 * Quotes bytes for djvused's command language and runs whole scripts through a short-lived file.
 * DjvusedString makes one argument; RunDjvusedScript writes the finished script into the folder
 * djvused will run in, starts djvused on it and removes it afterwards. A failure before the start
 * comes back in start_error, so callers check one ProcessResult for both.
 */
#include "bridge/djvused_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "bridge/djvused.h"
#include "bridge/djvused_internal.h"
#include "outline/translation.h"

namespace quirandelle {

std::string DjvusedString(std::string_view bytes) {
  std::string out = "\"";
  out.reserve(bytes.size() + 2);
  // Three digits are written even for small values, so a digit that follows in the text cannot
  // join the escape: 0x1F becomes \037.
  const auto octal = [&out](unsigned char c) {
    out += '\\';
    out += static_cast<char>('0' + (c >> 6));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
  };
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) continue;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      octal(c);
    } else if (c == 0xBF && out.ends_with("\xEF\xBB")) {
      // Escapes are plain ASCII, so these two were written as they are.
      out.resize(out.size() - 2);
      octal(0xEF), octal(0xBB), octal(0xBF);
    } else {
      out += ch;
    }
  }
  return out + '"';
}

ProcessResult RunDjvusedScript(const std::vector<std::string>& arguments, std::string_view script,
                               const ProcessOptions& options, const std::vector<std::string>& after) {
  ProcessResult failed;
  // Declared outside the branch so that the private directory outlives the run and goes on return.
  std::optional<PrivateDirectory> own;
  ProcessOptions run = options;
  if (run.working_directory.empty()) {
    own.emplace();
    if (own->path().empty()) {
      failed.start_error = own->error();
      return failed;
    }
    run.working_directory = own->path();
  }
  // A name of plain characters in the folder djvused runs in: djvused reads
  // the name of a script file as UTF-8, which a folder's path need not be.
  std::string path = run.working_directory + "/script-XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    failed.start_error = Arg(translate("quirandelle", "cannot write %1"), path) + ": " + std::strerror(errno);
    return failed;
  }
  size_t done = 0;
  int error = 0;
  while (done < script.size() && error == 0) {
    const ssize_t n = write(fd, script.data() + done, script.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      // A write of 0 bytes sets no errno, so EIO stands in and ends the loop; EINTR alone leaves
      // error at 0 and tries again.
      error = n == 0 ? EIO : errno;
    }
  }
  // Some file systems report a failed write only at close; an earlier error is kept.
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(path.c_str());
    failed.start_error = Arg(translate("quirandelle", "cannot write %1"), path) + ": " + std::strerror(error);
    return failed;
  }
  std::vector<std::string> argv{kDjvused};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back("-f");
  // The part after the folder and its slash, which djvused resolves against its working directory.
  argv.push_back(path.substr(run.working_directory.size() + 1));
  argv.insert(argv.end(), after.begin(), after.end());
  ProcessResult result = RunProcess(argv, run);
  unlink(path.c_str());
  return result;
}

}  // namespace quirandelle
