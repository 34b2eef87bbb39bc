// What a file on disk is, to tell afterwards whether anything wrote to it or
// put another file in its place.
#pragma once

#include <optional>
#include <string>

namespace quirandelle {

// Any write or replacement changes it.
struct FileStamp {
  unsigned long long device = 0, inode = 0, size = 0;
  // A rewrite may keep the size and put the time back (touch -r); the
  // change time it cannot.
  long long modified_ns = 0, changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// None where the file is not there (or cannot be looked at).
std::optional<FileStamp> StampOf(const std::string& path);

// "DEVICE:INODE:SIZE:SECONDS.NANOSECONDS:SECONDS.NANOSECONDS" (modified,
// changed): the stamp as one word.
std::string StampText(const FileStamp& stamp);

}  // namespace quirandelle
