// This run's private directory for the exchange file, and its removal
// however the run ends.
#include "bridge/djvused.h"
#include "outline/translation.h"
#include "bridge/run_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace quirandelle {

namespace {

// "quirandelle-PID.START-XXXXXX" directories of runs that are gone (ended by
// SIGKILL or a power cut), removed.
void RemoveLeftovers(const std::vector<std::string>& bases) {
  for (const std::string& base : bases) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
      const std::string name = entry.path().filename();
      if (!name.starts_with("quirandelle-")) continue;
      const size_t dash = name.find('-', 12);
      if (dash == std::string::npos) continue;
      const std::string owner = name.substr(12, dash - 12);
      if (owner.find('.') == std::string::npos) continue;
      struct stat st;
      if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
      if (RunIsAlive(owner)) continue;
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
  const std::string owner = RunOwner();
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
    error_ = translate("quirandelle", "cannot make a private directory for the exchange file: ") + std::strerror(errno);
    return;
  }
  slot_ = RemoveAtExit(path_);
}

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  ForgetAtExit(slot_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quirandelle
