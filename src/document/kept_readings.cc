#include "document/kept_readings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "document/page_content.h"
#include "document/text_layer_commands.h"

namespace quirandelle {
namespace {

constexpr std::string_view kMagic = "quirandelle OCR reading 1\n";
constexpr std::string_view kSuffix = ".reading";
// What the program adds to Tesseract's reading (leaders erased first,
// numbers read again, lines laid out without Tesseract): a new version of
// any of them is a new name here, and the readings kept before go unused.
constexpr const char* kOwnReadings = "readings 1";

std::string KeyLine(const ReadingKey& key) {
  std::string line;
  for (const std::string* field : {&key.page, &key.languages, &key.reading, &key.engine}) {
    if (!line.empty()) line += '\t';
    for (const char c : *field) line += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return line + '\n';
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string KeptReadingsFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const std::string folder = cache != nullptr && *cache == '/' ? std::string(cache)
                             : home != nullptr && *home != 0   ? std::string(home) + "/.cache"
                                                               : std::string();
  return folder.empty() ? folder : folder + "/quirandelle/ocr";
}

KeptReadings::KeptReadings(std::string folder, uint64_t most_bytes)
    : folder_(std::move(folder)), most_bytes_(most_bytes) {}

std::string KeptReadings::PathOf(const ReadingKey& key) const {
  return folder_ + "/" + ContentName(KeyLine(key)) + std::string(kSuffix);
}

std::optional<std::optional<TextZone>> KeptReadings::Find(const ReadingKey& key) {
  if (folder_.empty() || key.page.empty() || key.engine.empty()) return std::nullopt;
  const std::string path = PathOf(key);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const auto damaged = [&] {
    unlink(path.c_str());
    return std::nullopt;
  };
  const std::string head = std::string(kMagic) + KeyLine(key);
  if (!bytes.starts_with(head)) return damaged();
  const size_t line_end = bytes.find('\n', head.size());
  if (line_end == std::string::npos) return damaged();
  const std::string sums = bytes.substr(head.size(), line_end - head.size());
  const std::string body = bytes.substr(line_end + 1);
  if (sums != std::to_string(body.size()) + ' ' + ContentName(body)) return damaged();
  std::optional<TextZone> page;
  if (!body.empty()) {
    ParsedTextLayer parsed = ParseTextLayer(body);
    if (!parsed.ok() || !*parsed) return damaged();
    page = std::move(*parsed);
  }
  // Used now: the last to be dropped.
  utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
  return page;
}

bool KeptReadings::Keep(const ReadingKey& key, const std::optional<TextZone>& read) {
  if (folder_.empty() || key.page.empty() || key.engine.empty()) return false;
  const std::string body = read ? PrintedTextZone(*read) : std::string();
  const std::string bytes = std::string(kMagic) + KeyLine(key) + std::to_string(body.size()) + ' ' +
                            ContentName(body) + '\n' + body;
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::string temporary = folder_ + "/.new-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  if (close(fd) != 0 || !written || rename(temporary.c_str(), PathOf(key).c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (bytes_) *bytes_ += bytes.size();
  if (!bytes_ || *bytes_ > most_bytes_) Trim();
  return true;
}

void KeptReadings::Trim() {
  struct Entry {
    std::filesystem::file_time_type used;
    uint64_t size;
    std::filesystem::path path;
  };
  std::vector<Entry> entries;
  uint64_t total = 0;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
    std::error_code ignored;
    const std::string name = file.path().filename().string();
    const bool reading = name.ends_with(kSuffix);
    // What a run stopped between writing and renaming left behind.
    const bool left = name.starts_with(".new-") &&
                      file.last_write_time(ignored) <
                          std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    if (!reading && !left) continue;
    const uint64_t size = file.file_size(ignored);
    if (left) {
      std::filesystem::remove(file.path(), ignored);
      continue;
    }
    entries.push_back({file.last_write_time(ignored), size, file.path()});
    total += size;
  }
  if (total > most_bytes_) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // Down to three quarters, so that the next readings do not trim again at once.
    for (const Entry& e : entries) {
      if (total <= most_bytes_ / 4 * 3) break;
      std::error_code ignored;
      if (std::filesystem::remove(e.path, ignored)) total -= e.size;
    }
  }
  bytes_ = total;
}

DocumentReadings::DocumentReadings(std::string document, std::string folder)
    : document_(std::move(document)), kept_(std::move(folder)) {}

std::optional<ReadingKey> DocumentReadings::KeyOf(size_t page, const std::string& languages,
                                                  const std::string& reading) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (kept_.folder().empty()) return std::nullopt;
  if (!contents_) {
    contents_ = PageContents(document_);
    const std::string engine = OcrEngineVersion();
    if (!engine.empty()) engine_ = engine + "; " + kOwnReadings;
  }
  if (page < 1 || page > contents_->size() || engine_.empty()) return std::nullopt;
  return ReadingKey{(*contents_)[page - 1], languages, reading, engine_};
}

std::optional<OcrOutcome> DocumentReadings::Find(size_t page, const std::string& languages,
                                                 const std::string& reading) {
  const std::optional<ReadingKey> key = KeyOf(page, languages, reading);
  if (!key) return std::nullopt;
  std::optional<std::optional<TextZone>> found = kept_.Find(*key);
  if (!found) return std::nullopt;
  ++found_;
  return OcrOutcome{.page = std::move(*found)};
}

void DocumentReadings::Keep(size_t page, const std::string& languages, const std::string& reading,
                            const OcrOutcome& read) {
  if (read.cancelled || read.timed_out || !read.error.empty()) return;
  if (const std::optional<ReadingKey> key = KeyOf(page, languages, reading))
    kept_.Keep(*key, read.page);
}

std::string ReadingName(OcrLayout layout) {
  switch (layout) {
    case OcrLayout::kAuto:
      return "auto";
    case OcrLayout::kOneBlock:
      return "block";
    case OcrLayout::kFirstAndLastLines:
      return "first and last lines";
  }
  return "auto";
}

}  // namespace quirandelle
