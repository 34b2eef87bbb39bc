/*
 * Builds, stores and deletes one desktop entry, and judges entries made by others. The entry's
 * text is composed first, with the program path quoted for the launcher, and written separately by
 * way of a temporary file and a rename. The last part goes the other way: it searches the
 * applications directories for a named entry, reads its Exec, TryExec and Terminal keys, and
 * checks that the program can be started. No state is kept between calls; the environment is read
 * anew each time.
 */
#include "app/desktop_entry.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMimeDatabase>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bridge/process.h"

namespace quirandelle {

std::string UserApplicationsDirectory() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/applications";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/share/applications";
}

std::string ExecProgramArgument(const std::string& program_path) {
  // Inside the quotes, the launcher takes \ " ` $ literally only when
  // escaped, and % only doubled.
  std::string quoted = "\"";
  for (const char c : program_path) {
    // The backslash goes in ahead of the character it protects. A % gets a second % because a
    // launcher reads a single one as the start of a field code such as %f.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    if (c == '%') quoted.push_back('%');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  // The file's own string escapes come on top of that.
  std::string value;
  // This pass must come second, since a reader undoes the file's escapes before the quoting. The
  // path /a$b is "/a\$b" after the first pass and "/a\\$b" after this one, quotes included.
  for (const char c : quoted) {
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      default: value.push_back(c);
    }
  }
  return value;
}

std::string OutlineVerbEntry(const std::string& program_path, const std::string& file_type) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Outline\n"
         "Name[ru]=Оглавление\n"
         "Comment=Edit the outline of a DjVu document\n"
         "Comment[ru]=Править оглавление документа DjVu\n"
         "Exec=" + ExecProgramArgument(program_path) + " %f\n"
         "MimeType=" + file_type + ";\n"
         "NoDisplay=true\n"
         "Terminal=false\n";
}

bool WriteOutlineVerb(const std::string& directory, const std::string& entry) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return false;
  // The temporary file lies in the target directory because rename is atomic only within one file
  // system. mkstemp replaces the six X's in place, so `temporary` holds the real name from there
  // on.
  std::string temporary = directory + "/." + kDesktopEntryFile + "-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // mkstemp makes the file accessible to its owner only; 0644 lets others read the entry.
  bool written = fchmod(fd, 0644) == 0;
  // write may take fewer bytes than asked, so `done` advances by what was taken and the rest is
  // offered again.
  for (size_t done = 0; written && done < entry.size();) {
    const ssize_t n = write(fd, entry.data() + done, entry.size() - done);
    if (n <= 0) {
      written = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // The calls stand left of && so that they run even after a failed write, and the descriptor is
  // closed either way. Flushing comes before the rename, lest a crash leave the final name on
  // incomplete data.
  written = fsync(fd) == 0 && written;
  written = close(fd) == 0 && written;
  const std::string target = directory + "/" + kDesktopEntryFile;
  if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool RemoveOutlineVerb(const std::string& directory) {
  return unlink((directory + "/" + kDesktopEntryFile).c_str()) == 0;
}

std::string DjvuFileType() {
  // Matching by extension looks at the name alone, so no document.djvu has to exist.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("document.djvu"),
                                                          QMimeDatabase::MatchExtension);
  // The database answers an unknown name with its default type, application/octet-stream, which
  // counts here as none.
  if (!type.isValid() || type.isDefault()) return {};
  return type.name().toStdString();
}

}  // namespace quirandelle

namespace quirandelle {
namespace {

// $XDG_DATA_HOME, then each of $XDG_DATA_DIRS, each with "/applications".
std::vector<std::string> ApplicationsDirectories() {
  std::vector<std::string> directories{UserApplicationsDirectory()};
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs != nullptr && *dirs != 0 ? dirs : "/usr/local/share:/usr/share";
  // Empty and relative parts are skipped: "/a::b:/c" yields /a/applications and /c/applications.
  // With no colon left, `colon` becomes the length of the list and `p` passes it, which ends the
  // loop.
  for (size_t p = 0; p <= list.size();) {
    size_t colon = list.find(':', p);
    if (colon == std::string::npos) colon = list.size();
    if (colon > p && list[p] == '/') directories.push_back(list.substr(p, colon - p) + "/applications");
    p = colon + 1;
  }
  return directories;
}

// The first word of an Exec= value, unquoted.
std::string ExecProgram(const std::string& exec) {
  size_t p = exec.find_first_not_of(' ');
  if (p == std::string::npos) return {};
  std::string program;
  if (exec[p] == '"') {
    for (++p; p < exec.size() && exec[p] != '"'; ++p) {
      // The backslash is dropped and the character after it taken as it stands, so an escaped
      // quote does not end the word.
      if (exec[p] == '\\' && p + 1 < exec.size()) ++p;
      program.push_back(exec[p]);
    }
    return program;
  }
  const size_t end = exec.find(' ', p);
  return exec.substr(p, end == std::string::npos ? std::string::npos : end - p);
}

bool Installed(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  return !FindOnPath(program).empty();
}

}  // namespace

bool DesktopEntryOpensAWindow(const std::string& desktop_id, std::string& why) {
  if (desktop_id.empty() || desktop_id.find("..") != std::string::npos) {
    why = "the desktop names no program for text";
    return false;
  }
  // An ID with dashes may stand for a file in a subdirectory ("kde-kate.desktop").
  std::vector<std::string> relative{desktop_id};
  // One dash is replaced at a time: a-b-c.desktop is also tried as a/b-c.desktop and
  // a-b/c.desktop.
  for (size_t dash = desktop_id.find('-'); dash != std::string::npos; dash = desktop_id.find('-', dash + 1)) {
    std::string nested = desktop_id;
    nested[dash] = '/';
    relative.push_back(nested);
  }
  // The first file that opens decides, whatever the verdict, so an entry in the user's own
  // directory hides one of the same name in a later directory.
  for (const std::string& directory : ApplicationsDirectories()) {
    for (const std::string& name : relative) {
      std::ifstream file(directory + "/" + name);
      if (!file) continue;
      std::string line, exec, try_exec;
      bool terminal = false, in_entry = false;
      while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) {
          // Other groups, such as those of desktop actions, can have an Exec of their own, which
          // must not replace the main one.
          in_entry = line == "[Desktop Entry]";
          continue;
        }
        if (!in_entry) continue;
        // "Key=value", with spaces allowed around the "=".
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const auto trimmed = [](std::string_view text) {
          const size_t first = text.find_first_not_of(" \t");
          if (first == std::string_view::npos) return std::string();
          return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
        };
        const std::string key = trimmed(std::string_view(line).substr(0, equals));
        const std::string value = trimmed(std::string_view(line).substr(equals + 1));
        if (key == "Exec") exec = value;
        if (key == "TryExec") try_exec = value;
        if (key == "Terminal") terminal = value == "true";
      }
      if (terminal) {
        why = desktop_id + " runs in a terminal";
        return false;
      }
      const std::string program = try_exec.empty() ? ExecProgram(exec) : try_exec;
      if (!Installed(program)) {
        why = desktop_id + " starts " + (program.empty() ? std::string("nothing") : program) + ", which is not installed";
        return false;
      }
      return true;
    }
  }
  why = desktop_id + " is not installed";
  return false;
}

}  // namespace quirandelle
