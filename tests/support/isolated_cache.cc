// Each test program keeps what OCR read in a cache of its own, empty when it
// starts and removed when it ends: the tests run at once, and one test's
// readings must never answer another's, nor land in the user's cache.
#include "support/isolated_cache.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct IsolatedCache {
  std::string folder;
  int fresh = 0;
  IsolatedCache() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quirandelle-test-cache-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
  }
  ~IsolatedCache() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
} isolated_cache;

}  // namespace

namespace quirandelle::testing {

void UseFreshOcrCache() {
  const std::string fresh = isolated_cache.folder + "/" + std::to_string(++isolated_cache.fresh);
  setenv("XDG_CACHE_HOME", fresh.c_str(), 1);
}

}  // namespace quirandelle::testing
