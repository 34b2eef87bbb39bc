#include "app/desktop_entry.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMimeDatabase>
#include <filesystem>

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
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    if (c == '%') quoted.push_back('%');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  // The file's own string escapes come on top of that.
  std::string value;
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
         "Comment=Edit the outline of a DjVu document\n"
         "Exec=" + ExecProgramArgument(program_path) + " %f\n"
         "MimeType=" + file_type + ";\n"
         "NoDisplay=true\n"
         "Terminal=false\n";
}

bool WriteOutlineVerb(const std::string& directory, const std::string& entry) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return false;
  std::string temporary = directory + "/." + kDesktopEntryFile + "-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = fchmod(fd, 0644) == 0;
  for (size_t done = 0; written && done < entry.size();) {
    const ssize_t n = write(fd, entry.data() + done, entry.size() - done);
    if (n <= 0) {
      written = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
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
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("document.djvu"),
                                                          QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return {};
  return type.name().toStdString();
}

}  // namespace quirandelle
