// Storing an outline never damages the document: the real djvused changes a
// copy beside it, which replaces the document only once it reads back whole.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "bridge/djvused.h"
#include "bridge/process.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

namespace fs = std::filesystem;
using testing::PrintOutline;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Stores an outline through the exchange file and then looks at what is on disk: the document's
// bytes, its folder's listing, its metadata and the words of the outcome. The cases share the
// fixture's temporary folder and exchange folder. Faults come from file modes, mounts, file marks,
// another user in a forked child, or a script named djvused put first in PATH. Mounts and marks
// are undone before the outcome's wording is checked, and PATH is given back in TearDown. The
// bookmark points at page 2, so a document needs at least two pages, and its title "Stored" is
// what the checks search for.
const char* kOutline = R"((bookmarks ("Stored" "#2")))";

// The outline given to djvused through the exchange file, as Save gives it.
DjvusedOutcome StoreOutline(const std::string& document, const std::string& expression,
                            const std::string& exchange_directory) {
  // A failed write of the exchange file is returned as the outcome, so SetOutline never runs on a
  // stale or absent expression.
  const DjvusedOutcome written = WriteExchangeFile(exchange_directory, expression);
  return written.ok() ? SetOutline(document, exchange_directory) : written;
}

// The exchange folder is separate from dir_, so a listing of dir_ shows just what the test and the
// store put there. The cases that compare whole listings rely on this.
class SafeStore : public ::testing::Test {
 protected:
  TempDir dir_;
  PrivateDirectory exchange_;
  // Nothing but the document itself may be left in its folder.
  std::vector<std::string> Entries(const std::string& folder) {
    // The iterator gives entries in no fixed order, so they are sorted before being compared with
    // a list. It also gives names that begin with a dot, so a hidden leftover fails the comparison
    // too.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Puts a shell script named djvused in dir_/bin and that folder first in PATH, so a lookup by
  // name finds the script. A script that needs the real program must call /usr/bin/djvused by its
  // full path, or it would start itself again. The folder "bin" then appears in listings of dir_.
  void UseStandInDjvused(const std::string& script) {
    const std::string bin = dir_ / "bin";
    fs::create_directory(bin);
    WriteFileBytes(bin + "/djvused", "#!/bin/sh\n" + script);
    fs::permissions(bin + "/djvused", fs::perms::owner_all);
    // Saved before PATH is changed. A second call without a TearDown between would save the path
    // that already has bin in front.
    saved_path_ = std::getenv("PATH");
    setenv("PATH", (bin + ":" + saved_path_).c_str(), 1);
  }
  // PATH belongs to the whole test process, so a change left in place would reach the tests that
  // run later.
  void TearDown() override {
    if (!saved_path_.empty()) setenv("PATH", saved_path_.c_str(), 1);
  }
  std::string saved_path_;
};

TEST_F(SafeStore, StoresThroughACopyThatKeepsTheModeAndLeavesNothingBehind) {
  const std::string book = dir_ / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
  // that did not take over the mode would show.
  fs::permissions(book, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const DjvusedOutcome o = StoreOutline(book, kOutline, exchange_.path());
  ASSERT_TRUE(o.ok()) << o.detail;
  EXPECT_NE(PrintOutline(book).find("\"Stored\""), std::string::npos);
  EXPECT_EQ(fs::status(book).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"book.djvu"});
}

// Mode 0444 does not stop root from writing. For this case to pass as root too, the refusal has to
// come from looking at the mode, not from a write that fails.
TEST_F(SafeStore, AReadOnlyDocumentIsRefusedByItsOwnName) {
  const std::string book = dir_ / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  const std::string before = ReadFileBytes(book);
  fs::permissions(book, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const DjvusedOutcome o = StoreOutline(book, kOutline, exchange_.path());
  EXPECT_EQ(o.kind, DjvusedOutcome::Kind::kDocumentError);
  EXPECT_TRUE(o.detail.starts_with(book + " is read-only")) << o.detail;
  // The message has to speak of the document the user knows, not of a working file with ".save-"
  // in its name.
  EXPECT_EQ(o.detail.find(".save-"), std::string::npos) << o.detail;
  EXPECT_EQ(ReadFileBytes(book), before);
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"book.djvu"});
}

// A document that may not be written is refused with the reason that
// holds: a read-only file system, an immutable file, another user's file.
TEST_F(SafeStore, ADocumentThatMayNotBeWrittenIsRefusedWithTheTrueReason) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting, chattr +i and another user need root";
  // Holds the checks common to the three reasons and returns the message, so that each block can
  // undo its mount or mark before it checks the wording. It uses EXPECT because ASSERT needs a
  // function that returns nothing.
  const auto refused = [&](const std::string& book) {
    const std::string before = ReadFileBytes(book);
    const DjvusedOutcome o = StoreOutline(book, kOutline, exchange_.path());
    EXPECT_EQ(o.kind, DjvusedOutcome::Kind::kDocumentError);
    EXPECT_EQ(ReadFileBytes(book), before);
    EXPECT_NE(o.detail.find("The document was left as it was."), std::string::npos) << o.detail;
    // The owner's write bit is not what stands in the way in these cases, so advice to set it
    // would mislead.
    EXPECT_EQ(o.detail.find("chmod u+w"), std::string::npos) << o.detail;
    return o.detail;
  };
  {  // a read-only mount
    const std::string mount_point = dir_ / "ro";
    fs::create_directory(mount_point);
    // The skip returns from the whole test, so where mounting is not allowed the two blocks below
    // do not run either.
    if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << std::strerror(errno);
    const std::string book = mount_point + "/book.djvu";
    testing::MakeDjvuDocument(book, 2);
    // The document has to be made while the mount is still writable; the same mount is then
    // switched to read-only.
    ASSERT_EQ(mount(nullptr, mount_point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    const std::string why = refused(book);
    // Detached before the check, since a folder with a mount on it cannot be removed with the
    // temporary folder. MNT_DETACH works even if something still holds the mount open.
    umount2(mount_point.c_str(), MNT_DETACH);
    EXPECT_TRUE(why.starts_with(book + " is on a file system mounted read-only")) << why;
  }
  {  // an immutable file
    const std::string book = dir_ / "fixed.djvu";
    testing::MakeDjvuDocument(book, 2);
    const ProcessResult r = RunProcess({"chattr", "+i", book});
    ASSERT_TRUE(r.Succeeded()) << r.error_output;
    const std::string why = refused(book);
    // An immutable file cannot be deleted, even by root, so the mark goes before the temporary
    // folder does.
    RunProcess({"chattr", "-i", book});
    EXPECT_TRUE(why.starts_with(book + " is marked immutable")) << why;
  }
  {  // root's file, stored by another user
    const std::string book = dir_ / "roots.djvu";
    testing::MakeDjvuDocument(book, 2);
    // The other user has to be able to pass through the folder (0755). The book gets 0604: others
    // may read it but not write it.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(book, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The fixture's exchange folder has mode 0700 and belongs to root, so the child could not
    // write its expression there.
    const std::string exchange = dir_ / "nobody";  // that user's own exchange folder
    fs::create_directory(exchange);
    ASSERT_EQ(chown(exchange.c_str(), 65534, 65534), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(out[0]);
      // The group is changed first, because after setuid the process no longer has the right to
      // change it. The child leaves with _exit, so it runs neither the destructors that would
      // delete the parent's folders nor the test framework's own ending.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      const DjvusedOutcome o = StoreOutline(book, kOutline, exchange);
      const ssize_t written = write(out[1], o.detail.data(), o.detail.size());
      _exit(written == static_cast<ssize_t>(o.detail.size()) ? 0 : 1);
    }
    // The parent's copy of the write end must be closed, or read would never report the end and
    // the loop below would wait for ever.
    close(out[1]);
    std::string why;
    char buffer[512];
    // Read to the end before waitpid: a message larger than the pipe holds would otherwise block
    // the child while the parent waits for it.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Status 0 means that the change of user worked and the whole message was written; 2 is a
    // failed change of user, 1 a short write.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(why.starts_with(book + " belongs to root")) << why;
  }
}

// What a user sees of a file besides its bytes: owner, group and mode, the
// ACL, and every extended attribute this process may read.
std::string Metadata(const std::string& path) {
  // The output of getfacl and getfattr contains the path, so two results can be compared only for
  // the same path. The pattern "-" takes in attributes outside the user namespace as well.
  return RunProcess({"stat", "-c", "%a %U %G", path}).output + RunProcess({"getfacl", "-p", path}).output +
         RunProcess({"getfattr", "-d", "-m", "-", "-e", "hex", path}).output;
}

// A store puts a new file in the document's place: it must carry the
// document's owner, mode, ACL and attributes, without the ACL's mask
// widening the group bits and without the folder's default ACL creeping in;
// for an indirect document, every file's, the index's as well.
TEST_F(SafeStore, AStoreKeepsTheOwnerModeAclAndAttributesOfEveryFile) {
  if (geteuid() != 0) GTEST_SKIP() << "giving the files to another owner needs root";
  // This and the next step try the folder itself to learn what the file system supports. The entry
  // is not a default one, so files created in the folder do not inherit it.
  if (const ProcessResult r = RunProcess({"setfacl", "-m", "u:nobody:rw", dir_.path()}); !r.Succeeded()) {
    GTEST_SKIP() << "this file system takes no ACL: " << r.error_output;
  }
  if (const ProcessResult r = RunProcess({"setfattr", "-n", "user.test", "-v", "1", dir_.path()}); !r.Succeeded()) {
    GTEST_SKIP() << "this file system takes no user attribute: " << r.error_output;
  }
  // One kind of document with the permissions to give it; a null ACL means that the step is left
  // out.
  struct Case {
    const char* name;
    bool indirect;
    const char* mode;
    const char* acl;        // for setfacl -m, or none
    const char* folder_acl;  // the folder's default ACL, or none
  };
  const Case cases[] = {
      {"a 640 document with a named ACL entry", false, "640", "u:nobody:rw", nullptr},
      {"a set-group-ID 2664 document", false, "2664", nullptr, nullptr},
      {"a document without ACL in a folder with a default ACL", false, "600", nullptr, "d:u:daemon:rwx"},
      {"an indirect document's index and pages", true, "664", "g:daemon:r", nullptr},
  };
  for (const Case& c : cases) {
    const std::string folder = dir_ / c.name;
    fs::create_directory(folder);
    const std::string document = folder + "/book.djvu";
    if (c.indirect) {
      testing::MakeIndirectDjvuDocument(document, 2);
    } else {
      testing::MakeDjvuDocument(document, 2);
    }
    std::map<std::string, std::string> before;
    for (const std::string& name : Entries(folder)) {
      const std::string file = folder + "/" + name;
      // The files go to another user so that a replacement made by this root process, and not
      // given back, would show root as its owner.
      ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
      ASSERT_TRUE(RunProcess({"chmod", c.mode, file}).Succeeded());
      // Adding an entry recomputes the mask. For mode 640 with u:nobody:rw the mask becomes rw, so
      // stat shows 660 although the group's own entry is still r. A store that copied just the
      // mode bits would give the group write access.
      if (c.acl) ASSERT_TRUE(RunProcess({"setfacl", "-m", c.acl, file}).Succeeded());
      // The value is the file's own name, so attributes swapped between the files of an indirect
      // document would be noticed.
      ASSERT_TRUE(RunProcess({"setfattr", "-n", "user.comment", "-v", name, file}).Succeeded());
      before[name] = Metadata(file);
    }
    // Set after the files exist and their metadata is recorded: a default ACL affects newly
    // created files, so an entry for daemon can appear only on a replacement.
    if (c.folder_acl) ASSERT_TRUE(RunProcess({"setfacl", "-m", c.folder_acl, folder}).Succeeded());
    const DjvusedOutcome o = StoreOutline(document, kOutline, exchange_.path());
    ASSERT_TRUE(o.ok()) << c.name << ": " << o.detail;
    EXPECT_NE(PrintOutline(document).find("\"Stored\""), std::string::npos) << c.name;
    std::map<std::string, std::string> after;
    // The maps are keyed by file name, so a leftover or missing file fails the comparison as well
    // as changed metadata.
    for (const std::string& name : Entries(folder)) after[name] = Metadata(folder + "/" + name);
    EXPECT_EQ(after, before) << c.name;
  }
}

// Where the owner cannot be given back (another user's document that this
// user may write, in a folder this user may write), nothing is stored: a
// bundled document, and an indirect one whose index would be replaced.
TEST_F(SafeStore, AnOwnerThatCannotBeKeptIsSaidAndNothingIsStored) {
  if (geteuid() != 0) GTEST_SKIP() << "another user needs root";
  // With 0777 and no sticky bit the other user may create and rename files here, so the folder's
  // mode is no reason for a refusal.
  fs::permissions(dir_.path(), fs::perms::all);
  const std::string exchange = dir_ / "nobody";
  fs::create_directory(exchange);
  ASSERT_EQ(chown(exchange.c_str(), 65534, 65534), 0);
  for (const bool indirect : {false, true}) {
    const std::string folder = dir_ / (indirect ? "split" : "bundled"), book = folder + "/roots.djvu";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    if (indirect) {
      testing::MakeIndirectDjvuDocument(book, 2);
    } else {
      testing::MakeDjvuDocument(book, 2);
    }
    const std::vector<std::string> entries = Entries(folder);
    std::map<std::string, std::string> before;
    for (const std::string& name : entries) {
      const std::string file = folder + "/" + name;
      // Mode 0666 lets the other user write every file. What remains is that an ordinary user
      // cannot give a new file to root.
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
      before[name] = ReadFileBytes(file) + Metadata(file);
    }
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(out[0]);
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      const DjvusedOutcome o = StoreOutline(book, kOutline, exchange);
      // The prefix makes a store that went through fail the starts_with check in the parent, which
      // sees only the text and the exit status.
      const std::string said = (o.ok() ? "stored: " : "") + o.detail;
      const ssize_t written = write(out[1], said.data(), said.size());
      _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string why;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(why.starts_with(book + " belongs to root (group root)")) << why;
    EXPECT_NE(why.find("nothing was stored"), std::string::npos) << why;
    EXPECT_NE(why.find("The document was left as it was."), std::string::npos) << why;
    std::map<std::string, std::string> after;
    // The folder is listed afresh, not walked by the earlier names, so a file left behind adds a
    // key and fails the comparison.
    for (const std::string& name : Entries(folder)) after[name] = ReadFileBytes(folder + "/" + name) + Metadata(folder + "/" + name);
    EXPECT_EQ(after, before) << book;
  }
}

// An append-only file may not be rewritten either, and says so by its mark.
TEST_F(SafeStore, AnAppendOnlyDocumentIsRefusedByItsMark) {
  if (geteuid() != 0) GTEST_SKIP() << "chattr +a needs root";
  const std::string book = dir_ / "log.djvu";
  testing::MakeDjvuDocument(book, 2);
  const std::string before = ReadFileBytes(book);
  if (const ProcessResult r = RunProcess({"chattr", "+a", book}); !r.Succeeded()) {
    GTEST_SKIP() << "this file system takes no append-only mark: " << r.error_output;
  }
  const DjvusedOutcome o = StoreOutline(book, kOutline, exchange_.path());
  // The mark is taken off before the checks, because a file that carries it cannot be deleted with
  // the temporary folder.
  RunProcess({"chattr", "-a", book});
  EXPECT_EQ(o.kind, DjvusedOutcome::Kind::kDocumentError);
  EXPECT_TRUE(o.detail.starts_with(book + " is marked append-only")) << o.detail;
  EXPECT_NE(o.detail.find("chattr -a"), std::string::npos) << o.detail;
  EXPECT_NE(o.detail.find("The document was left as it was."), std::string::npos) << o.detail;
  EXPECT_EQ(ReadFileBytes(book), before);
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"log.djvu"});
}

// Renaming a new file onto the link's path would turn the link into a plain file and leave the
// real document unchanged. The checks cover both, and the listing of "real" shows that no working
// copy stays beside the target.
TEST_F(SafeStore, ThroughASymlinkTheLinkStaysALink) {
  fs::create_directory(dir_ / "real");
  const std::string real = dir_ / "real/book.djvu";
  testing::MakeDjvuDocument(real, 2);
  // The target is relative, so it is resolved from the link's own folder, dir_, not from the
  // working directory.
  fs::create_symlink("real/book.djvu", dir_ / "link.djvu");
  ASSERT_TRUE(StoreOutline(dir_ / "link.djvu", kOutline, exchange_.path()).ok());
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.djvu"));
  EXPECT_NE(PrintOutline(real).find("\"Stored\""), std::string::npos);
  EXPECT_EQ(Entries(dir_ / "real"), std::vector<std::string>{"book.djvu"});
}

TEST_F(SafeStore, IndirectDocumentKeepsItsComponents) {
  const std::string bundled = dir_ / "bundled.djvu";
  testing::MakeDjvuDocument(bundled, 3);
  fs::create_directory(dir_ / "book");
  const ProcessResult split = RunProcess({"djvmcvt", "-i", bundled, dir_ / "book", "index.djvu"});
  ASSERT_TRUE(split.Succeeded()) << split.error_output;
  const std::string component = dir_ / "book/p2.djvu";
  const std::string component_bytes = ReadFileBytes(component);
  const auto before = Entries(dir_ / "book");
  ASSERT_TRUE(StoreOutline(dir_ / "book/index.djvu", kOutline, exchange_.path()).ok());
  EXPECT_NE(PrintOutline(dir_ / "book/index.djvu").find("\"Stored\""), std::string::npos);
  EXPECT_EQ(ReadFileBytes(component), component_bytes);
  EXPECT_EQ(Entries(dir_ / "book"), before);
  // The index finds its pages by file name, so the count of 3 shows that the directory of
  // components came through the store.
  const ProcessResult n = RunProcess({"djvused", dir_ / "book/index.djvu", "-e", "n"});
  EXPECT_EQ(n.output, "3\n");
}

TEST_F(SafeStore, KilledDjvusedLeavesTheDocumentByteForByte) {
  const std::string book = dir_ / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  const std::string before = ReadFileBytes(book);
  // The real djvused, killed at once.
  UseStandInDjvused("/usr/bin/djvused \"$@\" & pid=$!\nkill -9 $pid\nwait $pid\n");
  // The script ends with wait, whose status for a killed child is 137 (128 + 9), so the caller
  // sees a failed program.
  const DjvusedOutcome o = StoreOutline(book, kOutline, exchange_.path());
  EXPECT_FALSE(o.ok());
  EXPECT_NE(o.detail.find("left as it was"), std::string::npos) << o.detail;
  EXPECT_EQ(ReadFileBytes(book), before);
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{"bin", "book.djvu"}));
}

TEST_F(SafeStore, CopyThatDoesNotReadBackIsNotUsed) {
  const std::string book = dir_ / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  const std::string before = ReadFileBytes(book);
  // A djvused that "stores" by cutting the file short and says all is well.
  UseStandInDjvused("case \"$*\" in *-s) echo 3; truncate -s 100 \"$1\"; exit 0;; esac\n"
                    "exec /usr/bin/djvused \"$@\"\n");
  const DjvusedOutcome o = StoreOutline(book, kOutline, exchange_.path());
  EXPECT_FALSE(o.ok());
  EXPECT_EQ(ReadFileBytes(book), before);
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{"bin", "book.djvu"}));
}

TEST_F(SafeStore, FullDiskSaysSoAndLeavesTheDocument) {
  const std::string mount_point = dir_ / "small";
  fs::create_directory(mount_point);
  if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  const std::string book = mount_point + "/book.djvu";
  testing::MakeDjvuDocument(book, 3);
  const std::string before = ReadFileBytes(book);
  {  // Fill what is left.
    std::ofstream filler(mount_point + "/filler", std::ios::binary);
    // Small blocks, each flushed at once, make the stream fail as soon as the space runs out,
    // which ends the loop.
    const std::string block(512, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  const DjvusedOutcome o = StoreOutline(book, kOutline, exchange_.path());
  // The bytes and the listing are taken while the tmpfs is mounted; after the unmount the folder
  // would appear empty.
  const std::string after = ReadFileBytes(book);
  const auto entries = Entries(mount_point);
  umount2(mount_point.c_str(), MNT_DETACH);
  EXPECT_FALSE(o.ok());
  EXPECT_NE(o.detail.find("no room left on the disk"), std::string::npos) << o.detail;
  EXPECT_EQ(after, before);
  EXPECT_EQ(entries, (std::vector<std::string>{"book.djvu", "filler"}));
}

// A folder that takes no new file (immutable, as chattr +i makes it; as
// root no mode bits would stop the test) around a document that may be
// written: the checked copy is made in the private folder and the document
// written in place from it.
class ImmutableFolder : public SafeStore {
 protected:
  // The document is made before the folder is marked, since nothing can be created in it
  // afterwards. The mark blocks adding, removing and renaming entries, but an existing file can
  // still be written. A skip or failure here keeps the test body from running, while TearDown
  // still runs.
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "chattr +i needs root";
    folder_ = dir_ / "shelf";
    fs::create_directory(folder_);
    book_ = folder_ + "/book.djvu";
    testing::MakeDjvuDocument(book_, 3);
    const ProcessResult r = RunProcess({"chattr", "+i", folder_});
    ASSERT_TRUE(r.Succeeded()) << r.error_output;
  }
  void TearDown() override {
    // An empty folder_ means that SetUp skipped before making anything. Otherwise the mark must
    // go, or the temporary folder could not be removed.
    if (!folder_.empty()) RunProcess({"chattr", "-i", folder_});
    SafeStore::TearDown();
  }
  std::string folder_, book_;
};

TEST_F(ImmutableFolder, TheDocumentIsWrittenInPlaceFromACheckedCopy) {
  const DjvusedOutcome o = StoreOutline(book_, kOutline, exchange_.path());
  ASSERT_TRUE(o.ok()) << o.detail;
  // Success carries a message here too: the user is told that the document was not replaced but
  // written over.
  EXPECT_NE(o.detail.find("written in place"), std::string::npos) << o.detail;
  EXPECT_NE(PrintOutline(book_).find("\"Stored\""), std::string::npos);
  EXPECT_EQ(RunProcess({"djvused", book_, "-e", "n"}).output, "3\n");
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"book.djvu"});
  // Only the exchange file remains, so the checked copy has been removed from the private folder
  // after a good write.
  EXPECT_EQ(Entries(exchange_.path()), std::vector<std::string>{"content"});
}

TEST_F(ImmutableFolder, AWriteInPlaceThatDoesNotReadBackKeepsTheCopyAndSaysWhere) {
  // Set before the store, so that the kept copy lands inside the test's folder and not in the data
  // folder of whoever runs the test.
  setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  // djvused reads every file but the document itself after the write.
  UseStandInDjvused("if [ \"$1\" = \"" + book_ + "\" ]; then echo 'cannot read it back' >&2; exit 1; fi\n"
                    "exec /usr/bin/djvused \"$@\"\n");
  const DjvusedOutcome o = StoreOutline(book_, kOutline, exchange_.path());
  unsetenv("XDG_DATA_HOME");
  EXPECT_FALSE(o.ok());
  const std::string kept_folder = dir_ / "data/quirandelle/kept";
  ASSERT_TRUE(fs::exists(kept_folder)) << o.detail;
  const auto kept = Entries(kept_folder);
  ASSERT_EQ(kept.size(), 1u);
  // The user can recover only with the full path, so the message has to contain it, file name
  // included.
  EXPECT_NE(o.detail.find(kept_folder + "/" + kept[0]), std::string::npos) << o.detail;
  EXPECT_NE(PrintOutline(kept_folder + "/" + kept[0]).find("\"Stored\""), std::string::npos);
}

// djvused rewrites every file of an indirect document in place. Killed at
// each of its writes in turn, it never leaves a page that does not decode,
// and "left as it was" is said only when every file is as it was.
TEST_F(SafeStore, IndirectDocumentKilledAtEveryWriteLosesNothing) {
  const std::string bundled = dir_ / "bundled.djvu";
  testing::MakeDjvuDocument(bundled, 3);
  testing::SetOutline(bundled, R"((bookmarks ("Old" "#1")))");
  fs::create_directory(dir_ / "book");
  const ProcessResult split = RunProcess({"djvmcvt", "-i", bundled, dir_ / "book", "index.djvu"});
  ASSERT_TRUE(split.Succeeded()) << split.error_output;
  const std::string index = dir_ / "book/index.djvu";
  const auto entries = Entries(dir_ / "book");
  std::map<std::string, std::string> original;
  for (const std::string& name : entries) original[name] = ReadFileBytes(dir_ / "book" + "/" + name);
  int stored = 0, refused = 0;
  for (int n = 1; n <= 60; ++n) {
    // Each round starts from the original bytes, because an earlier one may have stored the new
    // outline.
    for (const auto& [name, bytes] : original) WriteFileBytes(dir_ / "book" + "/" + name, bytes);
    // Only the call ending in -s runs under strace, which sends SIGKILL at write number n. With n
    // = 1 the store dies at its first write; once n exceeds the writes djvused makes, it runs to
    // its end.
    UseStandInDjvused("case \"$*\" in *-s) exec strace -f -o /dev/null -e inject=write:signal=KILL:when=" +
                      std::to_string(n) + " /usr/bin/djvused \"$@\";; esac\nexec /usr/bin/djvused \"$@\"\n");
    const DjvusedOutcome o = StoreOutline(index, kOutline, exchange_.path());
    // Called by hand so that the checks below use the real djvused and the next round saves a PATH
    // without bin.
    TearDown();
    saved_path_.clear();
    for (int page = 1; page <= 3; ++page) {
      // Decoding a page reads its image data, which a look at the outline would not. The picture
      // goes to dir_, outside the book's folder, so the listing check is not disturbed.
      const ProcessResult r =
          RunProcess({"ddjvu", "-format=pbm", "-page=" + std::to_string(page), index, dir_ / "page.pbm"});
      EXPECT_TRUE(r.Succeeded()) << "write " << n << ", page " << page << ": " << r.error_output;
    }
    const std::string outline = PrintOutline(index);
    // Either outline is accepted after a kill, but not a lost one.
    EXPECT_TRUE(outline.find("\"Old\"") != std::string::npos || outline.find("\"Stored\"") != std::string::npos)
        << n << ": " << outline;
    EXPECT_EQ(Entries(dir_ / "book"), entries) << n;
    if (o.ok()) {
      ++stored;
      EXPECT_NE(outline.find("\"Stored\""), std::string::npos) << n;
    } else {
      ++refused;
      // A refusal in other words makes no promise about the bytes; for it the checks above on
      // pages, outline and listing are what counts.
      if (o.detail.find("left as it was") != std::string::npos) {
        for (const auto& [name, bytes] : original) EXPECT_EQ(ReadFileBytes(dir_ / "book" + "/" + name), bytes) << n;
      }
    }
    fs::remove_all(dir_ / "bin");
  }
  EXPECT_GT(refused, 0);  // the injection reached djvused's writes
  EXPECT_GT(stored, 0);   // and past its last write, the store goes through
}

TEST(PrivateDirectoryTest, IsPrivateAndGoesAway) {
  std::string path;
  {
    // Two at the same time must get different folders, or one's exchange file would overwrite the
    // other's.
    PrivateDirectory a, b;
    ASSERT_FALSE(a.path().empty());
    EXPECT_NE(a.path(), b.path());
    struct stat st;
    ASSERT_EQ(stat(a.path().c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: full access for
    // the owner and none for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    path = a.path();
    // With a file inside, removing just an empty folder would not be enough; the destructor has to
    // delete the content too.
    WriteFileBytes(path + "/content", "x");
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace quirandelle
