#include "document/page_content.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "bridge/document_directory.h"

namespace quirandelle {
namespace {

// Two 64-bit FNV-1a hashes with different starts: a name that two pages
// share by chance is out of reach.
struct ContentHash {
  uint64_t a = 1469598103934665603ULL, b = 0x84222325cbf29ce4ULL;
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      a = (a ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
      b = (b ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
    }
  }
  std::string Hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const uint64_t h : {a, b}) {
      for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(h >> shift) & 15];
    }
    return out;
  }
};

uint32_t BigEndian(std::string_view bytes, size_t at) {
  uint32_t n = 0;
  for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
  return n;
}

// Calls `each` with the id and the data of every chunk of `form` (the
// bytes after a FORM's type) in order; false where one runs past the end.
template <typename Each>
bool ForEachChunk(std::string_view form, Each each) {
  for (size_t at = 0; at + 8 <= form.size();) {
    const uint32_t size = BigEndian(form, at + 4);
    if (size > form.size() - at - 8) return false;
    each(form.substr(at, 4), form.substr(at + 8, size));
    at += 8 + size + (size & 1);  // chunks start on even bytes
  }
  return true;
}

// The hash of one page's FORM (its data after "DJVU"): every chunk but
// the text's and the annotations'.
std::string PageHash(std::string_view page) {
  ContentHash hash;
  const bool whole = ForEachChunk(page, [&](std::string_view id, std::string_view data) {
    if (id == "TXTa" || id == "TXTz" || id == "ANTa" || id == "ANTz") return;
    hash.Add(id);
    const uint64_t size = data.size();
    hash.Add(std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
    hash.Add(data);
  });
  return whole ? hash.Hex() : std::string();
}

// A file's bytes mapped, not read: a scan can be large, and only its
// pages' chunks are looked at once each.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED)
        bytes_ = {static_cast<const char*>(at), static_cast<size_t>(st.st_size)};
    }
    close(fd);
  }
  ~MappedFile() {
    if (!bytes_.empty()) munmap(const_cast<char*>(bytes_.data()), bytes_.size());
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view bytes() const { return bytes_; }  // empty when it cannot be read

 private:
  std::string_view bytes_;
};

// The FORM a file holds after "AT&T": its type and its data.
bool OpenForm(std::string_view file, std::string_view& type, std::string_view& data) {
  if (file.size() < 16 || file.substr(0, 8) != "AT&TFORM") return false;
  const uint32_t size = BigEndian(file, 8);
  if (size < 4 || size > file.size() - 12) return false;
  type = file.substr(12, 4);
  data = file.substr(16, size - 4);
  return true;
}

}  // namespace

std::string ContentName(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Hex();
}

std::vector<std::string> PageContents(const std::string& document) {
  const MappedFile file(document);
  std::string_view type, data;
  if (!OpenForm(file.bytes(), type, data)) return {};
  if (type == "DJVU") return {PageHash(data)};
  if (type != "DJVM") return {};
  std::vector<std::string> pages;
  if (IsIndirectDocument(document)) {
    std::string why;
    const auto names = ReadPageNames(document, why);
    if (!names) return {};
    for (const PageName& name : *names) {
      // Only a file beside the index is the page's.
      const bool beside = name.id.find('/') == std::string::npos && name.id != "..";
      const MappedFile page_file(beside ? std::filesystem::path(document).parent_path() / name.id : "");
      std::string_view page_type, page;
      const bool read = beside && OpenForm(page_file.bytes(), page_type, page) && page_type == "DJVU";
      pages.push_back(read ? PageHash(page) : std::string());
    }
    return pages;
  }
  const bool whole = ForEachChunk(data, [&](std::string_view id, std::string_view chunk) {
    if (id == "FORM" && chunk.substr(0, 4) == "DJVU") pages.push_back(PageHash(chunk.substr(4)));
  });
  return whole ? pages : std::vector<std::string>{};
}

}  // namespace quirandelle
