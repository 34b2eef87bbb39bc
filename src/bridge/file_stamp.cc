/*
 * Reads a file's identity, size and times through stat, and writes them as one line of text that
 * can be compared later.
 */
#include "bridge/file_stamp.h"

#include <sys/stat.h>

namespace quirandelle {
namespace {

constexpr long long kNanosecondsPerSecond = 1000000000LL;

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * kNanosecondsPerSecond + t.tv_nsec;
}

// "SECONDS.NANOSECONDS" as a timespec holds them, nanoseconds from 0 up.
std::string TimeText(long long ns) {
  // Division rounds towards zero, so times before 1970 need a borrow: -1 ns gives 0 and -1, which
  // becomes "-1.999999999". The second number is a plain count without leading zeros, not a
  // decimal fraction: 1 s and 5 ns is "1.5".
  long long seconds = ns / kNanosecondsPerSecond, rest = ns % kNanosecondsPerSecond;
  if (rest < 0) rest += kNanosecondsPerSecond, --seconds;
  return std::to_string(seconds) + "." + std::to_string(rest);
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                   static_cast<unsigned long long>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::string StampText(const FileStamp& s) {
  return std::to_string(s.device) + ":" + std::to_string(s.inode) + ":" + std::to_string(s.size) + ":" +
         TimeText(s.modified_ns) + ":" + TimeText(s.changed_ns);
}

}  // namespace quirandelle
