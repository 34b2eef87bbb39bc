/*
 * Works out the one sentence that tells a user why a document cannot be stored into, or an empty
 * string when nothing is found against it. The evidence is gathered first: the mode bits, the
 * answer of access() and the file's flags. The causes are then tried in turn and the first that
 * fits is returned, so their order decides what is said when several hold at once.
 */
#include "bridge/why_not_writable.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "outline/translation.h"

namespace quirandelle {

std::string WhyNotWritable(const std::string& target) {
  struct stat st;
  // A path that stat cannot read gets the empty answer too, so an empty answer does not prove that
  // the file exists.
  if (stat(target.c_str(), &st) != 0) return {};
  const bool no_write_bits = (st.st_mode & 0222) == 0;
  errno = 0;
  const bool refused = access(target.c_str(), W_OK) != 0;
  // Taken at once, since the calls below may overwrite errno.
  const int why = errno;
  const std::string left = translate("quirandelle", "The document was left as it was.");
  int flags = 0;
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
  if (int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); fd >= 0) {
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
    close(fd);
  }
  // An append-only file may be written, but only at its end: access() lets
  // it pass, and the store would fail at the rename without a reason.
  if ((flags & FS_APPEND_FL) != 0 && (flags & FS_IMMUTABLE_FL) == 0 && (!refused || why != EROFS)) {
    return Arg(translate("quirandelle", "%1 is marked append-only (lsattr shows it), so nothing in it may be "
                                        "rewritten. Remove the mark (chattr -a, as root) to store outlines in it."),
               target) +
           " " + left;
  }
  // With no write bit set, the file is refused further down even if access() lets root through.
  if (!no_write_bits && !refused) return {};
  if (refused && why == EROFS) {
    return Arg(translate("quirandelle", "%1 is on a file system mounted read-only, so the outline cannot be stored in "
                                        "it. Copy it to a writable folder to store outlines in it."),
               target) +
           " " + left;
  }
  if ((flags & FS_IMMUTABLE_FL) != 0) {
    return Arg(translate("quirandelle", "%1 is marked immutable (lsattr shows it), so no one may change it. Remove "
                                        "the mark (chattr -i, as root) to store outlines in it."),
               target) +
           " " + left;
  }
  if (!no_write_bits && st.st_uid != geteuid()) {
    const passwd* owner = getpwuid(st.st_uid);
    const std::string name = owner != nullptr ? owner->pw_name : std::to_string(st.st_uid);
    return Arg(Arg(translate("quirandelle", "%1 belongs to %2, and its permissions do not let you write to it, so "
                                            "the outline cannot be stored in it. Store into a copy of your own, or ask "
                                            "%2 to store it."),
                   target),
               name) +
           " " + left;
  }
  if (no_write_bits) {
    return Arg(translate("quirandelle", "%1 is read-only: its permissions let no one write to it, so the outline "
                                        "cannot be stored in it. Make it writable (chmod u+w) to store outlines in "
                                        "it."),
               target) +
           " " + left;
  }
  // Reached, for example, by the user's own file of mode 0460: the group may write, the owner may
  // not.
  return Arg(Arg(translate("quirandelle", "%1 cannot be written: %2."), target), std::strerror(why)) + " " + left;
}

}  // namespace quirandelle
