// The command-line tool's input: a file or standard input, mapped where it
// can be, decoded as text; and what it says when djvused fails.
#pragma once

#include <optional>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "document/outline_document.h"
#include "bridge/djvused.h"

namespace quirandelle {

// A file's bytes mapped, not copied: a large outline is then read without
// first being written into fresh memory page by page.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (base_ != nullptr) munmap(base_, length_);
  }
  // The rest of the regular file open on `fd`, from its current offset;
  // false (and nothing mapped) for anything else, such as a pipe.
  bool Map(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || at > st.st_size) return false;
    const off_t page = sysconf(_SC_PAGESIZE);
    const off_t start = at - at % page;
    length_ = static_cast<size_t>(st.st_size - start);
    if (st.st_size == at) return true;  // nothing left: an empty view
    void* base = mmap(nullptr, length_, PROT_READ, MAP_PRIVATE, fd, start);
    if (base == MAP_FAILED) return false;
    base_ = base;
    bytes_ = std::string_view(static_cast<const char*>(base) + (at - start), static_cast<size_t>(st.st_size - at));
    return true;
  }
  std::string_view bytes() const { return bytes_; }

 private:
  void* base_ = nullptr;
  size_t length_ = 0;
  std::string_view bytes_;
};

struct StandardInput {
  std::istream& stream;
  int fd;  // -1: the stream is not a file descriptor's
};

struct Input {
  std::string name;  // as used in messages: the file name, or "-"
  std::string_view bytes;  // `mapped`'s or `owned`
  MappedFile mapped;
  std::string owned;
};

// Reads FILE, or standard input when there is none or it is "-". An
// outline text may come as UTF-16 too; bytes that are no text are refused.
// A regular file is mapped, whether named or on standard input.
bool ReadInput(const std::vector<std::string>& args, size_t index, const StandardInput& in,
               std::ostream& err, Input& input, bool outline_text = true);

// The tool's exit status for work that failed, by what failed: 1 for a text
// that is refused (the outline given, or the document's own, malformed), 3
// for djvused, its exchange file or the document, 2 for the rest (nothing to
// make a draft of, OCR; the tool stops no work of its own).
int ExitStatus(const Failure& failure);
// Says why the work on `document` failed (djvused's, the document's);
// returns ExitStatus(failure), or 2 for a document that is no file one can
// be read from.
int ReportFailure(const std::string& document, const Failure& failure, std::ostream& err);
// "DOCUMENT: cannot list the pages: why" on `err`; the exit status, as above.
int ReportUnlistedPages(const std::string& document, const ListedPages& listed, std::ostream& err);

// PAGES as the commands take it ("5-7", "5,7") into `pages`, for `document`
// of `page_count` pages; false, with why on `err`, when it cannot be read.
bool ReadPagesArgument(const std::string& text, const std::string& document, size_t page_count,
                       std::vector<size_t>& pages, std::ostream& err);

// Said on standard error when the titles were taken as code page 1251.
std::string NonUnicodeNotice();

}  // namespace quirandelle
