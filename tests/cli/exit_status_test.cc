// The tool's exit status says what failed, whichever command met it: 3 where
// djvused cannot be run or the document cannot be read as one, 1 where the
// text read is refused. The commands reach djvused by different roads (the
// outline, the pages, their texts, a store), and each road must end the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/djvu_fixture.h"
#include "support/tool_run.h"

namespace quirandelle {
namespace {

using testing::Tool;
using testing::ToolRun;

TEST(ToolExitStatus, NoDjvusedOnTheSearchPathEndsEveryDocumentCommandWithThree) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  const std::string outline = dir / "outline.txt";
  testing::WriteFileBytes(outline, "A\xE2\x96\xA0" "1\n");
  const std::string empty = dir / "empty";
  std::filesystem::create_directory(empty);
  const std::vector<std::vector<std::string>> commands = {
      {"export", book},          {"import", book, outline},  {"pages", book},
      {"check", book},           {"check", book, outline},   {"check", "--pages", book, outline},
      {"labels", book},          {"labels", "--set", "1-3: 1-3", book},
      {"headings", book},        {"contents", book, "1"},
  };
  const std::string path = std::getenv("PATH");
  setenv("PATH", empty.c_str(), 1);
  std::vector<ToolRun> runs;
  for (const auto& command : commands) runs.push_back(Tool(command));
  setenv("PATH", path.c_str(), 1);
  for (size_t i = 0; i < commands.size(); ++i) {
    const std::string named = commands[i][0] + " " + commands[i][1];
    EXPECT_EQ(runs[i].status, 3) << named << ": " << runs[i].err;
    EXPECT_NE(runs[i].err.find(book), std::string::npos) << named << ": " << runs[i].err;
  }
  // Where the outline is read first, the tool says why itself, and names what to install.
  for (const size_t i : {0, 3}) {
    EXPECT_NE(runs[i].err.find("djvused was not found; DjVuLibre's djvused (package djvulibre-bin) is needed"),
              std::string::npos)
        << runs[i].err;
  }
}

// An outline nested too deep is refused as the text read (1) where the
// outline is what the command reads, and is the document's failure (3)
// where the command came to set its pages' titles.
TEST(ToolExitStatus, AnOutlineNestedTooDeepIsTheTextsFaultOrTheDocuments) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 2);
  std::string sexp = "(bookmarks";
  for (int d = 0; d < 101; ++d) sexp += " (\"T\" \"#1\"";
  testing::SetOutline(book, sexp + std::string(102, ')'));
  const std::string bytes = testing::ReadFileBytes(book);
  const struct {
    std::vector<std::string> command;
    int status;
  } cases[] = {
      {{"export", book}, 1},
      {{"check", book}, 1},
      {{"check", "--pages", book}, 1},
      {{"labels", "--set", "1-2: 1-2", book}, 3},
  };
  for (const auto& c : cases) {
    const ToolRun r = Tool(c.command);
    EXPECT_EQ(r.status, c.status) << c.command[0] << " " << c.command[1];
    EXPECT_NE(r.err.find("bookmark 101: the outline is nested deeper than 100 levels"), std::string::npos)
        << c.command[0] << ": " << r.err;
  }
  EXPECT_EQ(testing::ReadFileBytes(book), bytes);
}

}  // namespace
}  // namespace quirandelle
