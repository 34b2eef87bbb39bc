// What the djvused runners of src/bridge/ share; not for use outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "bridge/file_stamp.h"
#include "bridge/process.h"

namespace quirandelle {

inline constexpr const char* kDjvused = "djvused";

// djvused runs in the exchange directory, so a relative document path must
// be made absolute first; a path starting with '-' would read as an option.
std::string DocumentArgument(const std::string& document);

// What a djvused run came to, with djvused's own error text.
DjvusedOutcome DjvusedOutcomeOf(const ProcessResult& r);

// A document's file that could not be read or written: what, and why, with
// a full disk said as such.
DjvusedOutcome DocumentError(const std::string& what, int error);

// The number that `djvused -e n` printed first; -1 for none.
long PageCount(const std::string& output);

// djvused walks the document: "n" counts its pages (they must be `pages`),
// "dump" walks every chunk of the file, and with `every_page` every page
// file of an indirect document is selected and walked too.
DjvusedOutcome CheckWhole(const std::string& document, long pages, bool every_page, const ProcessOptions& options);

// What a file was, to tell afterwards whether anything wrote to it.
struct FileBefore {
  std::string path;
  std::optional<FileStamp> stamp;  // none: it was not there
  uint64_t content = 0;            // a hash of its bytes
  unsigned long long size() const { return stamp ? stamp->size : 0; }
};
FileBefore StateOf(const std::string& path);
uint64_t HashOfFile(const std::string& path);  // 0 where it cannot be read

// Says in `o` whether every file of `before` is as it was: "left as it was"
// only when it is so.
void SayWhatBecameOfTheDocument(DjvusedOutcome& o, const std::vector<FileBefore>& before);

// The outline of an indirect document (an index and a file per page) stored
// into copies of all its files, which replace the originals only once they
// read back whole.
DjvusedOutcome SetIndirectOutline(const std::string& index, const PageTitles& titles, const ProcessOptions& options);

}  // namespace quirandelle
