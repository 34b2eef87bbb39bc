// What enters djvused's scripts (folders, names, titles) against the real
// djvused: it reads back each as the bytes it was, and no folder's name
// can add a command.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "bridge/djvused_internal.h"
#include "bridge/djvused_script.h"
#include "bridge/process.h"
#include "support/djvu_fixture.h"
#include "support/many_pages.h"

namespace quirandelle {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The title of the only page of `document` as `ls` prints it; empty when it
// has none.
std::string OnlyPageTitle(const std::string& document) {
  const ProcessResult r = RunProcess({"djvused", "-u", document, "-e", "ls"});
  EXPECT_TRUE(r.Succeeded()) << r.error_output;
  const size_t mark = r.output.find(" T=");
  if (mark == std::string::npos) return "";
  return r.output.substr(mark + 3, r.output.size() - mark - 4);
}

// Every byte value, alone and between others, and the byte-order mark that
// djvused's parser skips wherever it meets one: each title comes back as the
// bytes it was, a NUL (which djvused cannot hold) left out.
TEST(DjvusedString, EveryByteComesBackAsItWas) {
  TempDir dir;
  const std::string page = dir / "page.djvu";
  testing::MakeDjvuDocument(page, 1);
  std::vector<std::pair<std::string, std::string>> titles;  // stored, read back
  for (int b = 0; b < 256; ++b) {
    const std::string title = std::string("a") + static_cast<char>(b) + "b";
    titles.emplace_back(title, b == 0 ? "ab" : title);
  }
  const std::string mark = "\xEF\xBB\xBF";
  titles.emplace_back(mark + mark, mark + mark);
  titles.emplace_back("\xEF" + std::string(1, '\0') + "\xBB\xBF", mark);
  titles.emplace_back("\xEF\xEF\xBB\xBF\xBF", "\xEF" + mark + "\xBF");
  titles.emplace_back("\" ; save-bundled x.djvu ; # \\", "\" ; save-bundled x.djvu ; # \\");
  titles.emplace_back("\\0017\\", "\\0017\\");
  for (const auto& [title, expected] : titles) {
    const ProcessResult set =
        RunProcess({"djvused", page, "-e", "select 1; set-page-title " + DjvusedString(title), "-s"},
                   {.working_directory = dir.path()});
    ASSERT_TRUE(set.Succeeded()) << DjvusedString(title) << ": " << set.error_output;
    EXPECT_EQ(OnlyPageTitle(page), expected) << DjvusedString(title);
  }
  EXPECT_FALSE(fs::exists(dir / "x.djvu"));
}

// The private folder as the environment names it. djvused's own commands in
// it stay part of a name, and a folder that djvused cannot read (not UTF-8)
// makes the store fail with djvused's word; never a store said done that
// did not happen.
TEST(DjvusedScript, NoFolderNameAddsACommand) {
  TempDir dir;
  const std::string pwned = dir / "PWNED.djvu";
  const struct {
    const char* name;
    const char* variable;
    std::string folder;
    bool readable;
  } rows[] = {
      {"a space", "XDG_RUNTIME_DIR", dir / "run time", true},
      {"commands", "XDG_RUNTIME_DIR", dir / ("a;save-bundled " + pwned + ";#"), true},
      {"commands in TMPDIR", "TMPDIR", dir / ("t;save-bundled " + pwned + "\nsave-bundled " + pwned), true},
      {"quotes and backslashes", "XDG_RUNTIME_DIR", dir / "q\"'\\\"; n", true},
      {"a tab and a byte-order mark", "TMPDIR", dir / "tab\there\xEF\xBB\xBF", true},
      {"not UTF-8", "XDG_RUNTIME_DIR", dir / "\xFF\xFE;ls", false},
  };
  const std::string saved_runtime = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
  const std::string saved_tmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::create_directories(row.folder);
    unsetenv("XDG_RUNTIME_DIR");
    setenv(row.variable, row.folder.c_str(), 1);
    const std::string book = dir / "book.djvu", copy = dir / "copy.djvu", index = dir / "indirect/index.djvu";
    testing::MakeDjvuDocument(book, 2);
    fs::create_directories(dir / "indirect");
    testing::MakeIndirectDjvuDocument(index, 2);
    {
      PrivateDirectory exchange;
      ASSERT_TRUE(exchange.path().starts_with(row.folder + "/")) << exchange.path();
      ASSERT_TRUE(WriteExchangeFile(exchange.path(), "(bookmarks (\"Stored\" \"#2\"))").ok());
      const DjvusedOutcome bundled = SetOutline(book, exchange.path(), {}, {{1, "one"}});
      const DjvusedOutcome indirect = SetOutline(index, exchange.path(), {}, {{1, "one"}});
      EXPECT_TRUE(bundled.ok()) << bundled.detail;
      EXPECT_TRUE(indirect.ok()) << indirect.detail;
      for (const std::string& document : {book, index}) {
        EXPECT_NE(testing::PrintOutline(document).find("\"Stored\""), std::string::npos) << document;
        EXPECT_NE(RunProcess({"djvused", document, "-e", "ls"}).output.find("T=one"), std::string::npos);
      }
      const DjvusedOutcome saved_as = SaveCopyWithOutline(book, copy, exchange.path());
      if (row.readable) {
        EXPECT_TRUE(saved_as.ok()) << saved_as.detail;
      } else {
        EXPECT_TRUE(saved_as.ok() || !saved_as.detail.empty());
      }
      EXPECT_EQ(saved_as.ok(), fs::exists(copy));
      if (saved_as.ok()) {
        EXPECT_NE(testing::PrintOutline(copy).find("\"Stored\""), std::string::npos);
      }
    }
    EXPECT_FALSE(fs::exists(pwned));
    fs::remove(copy);
  }
  setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
  if (saved_tmp.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", saved_tmp.c_str(), 1);
  }
}

// The check after an indirect store selects and walks each of 8,000 page
// files, a script past what one argument holds (about 6,900 pages), and
// still finds the one file cut short. (djvused's own store of an indirect
// document takes time that grows faster than the square of its pages: a
// minute at 1,000.)
TEST(DjvusedScript, TheCheckAfterAnIndirectStoreWalksEveryPageOfALargeDocument) {
  TempDir dir;
  const std::string page = dir / "page.djvu", book = dir / "book.djvu";
  testing::MakeDjvuDocument(page, 1);
  ASSERT_EQ(testing::MakeManyPageDocument(book, page, 8000), "");
  fs::create_directory(dir / "indirect");
  ASSERT_TRUE(RunProcess({"djvmcvt", "-i", book, dir / "indirect", "index.djvu"}).Succeeded());
  PrivateDirectory exchange;
  const ProcessOptions options{.working_directory = exchange.path()};
  const DjvusedOutcome whole = CheckWhole(dir / "indirect/index.djvu", 8000, true, options);
  EXPECT_TRUE(whole.ok()) << whole.detail;
  fs::resize_file(dir / "indirect/p7999.djvu", 30);
  EXPECT_FALSE(CheckWhole(dir / "indirect/index.djvu", 8000, true, options).ok());
}

}  // namespace
}  // namespace quirandelle
