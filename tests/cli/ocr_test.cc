// ocr: bad input gets its exit status and a message, and leaves the
// document as it was; pages that have text are left unless --all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/djvu_fixture.h"
#include "support/tool_run.h"

namespace quirandelle {
namespace {

using testing::Tool;
using testing::ToolRun;

TEST(Ocr, BadInputIsSaidAndStoresNothing) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  const std::string before = testing::ReadFileBytes(book);
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* said;
  } cases[] = {
      {"a page not in the document", {"ocr", book, "7"}, 2, "page 7"},
      {"no such pages", {"ocr", book, "3-1"}, 2, ""},
      {"languages without data", {"ocr", book, "--lang", "zz9"}, 2, "zz9"},
      {"no document", {"ocr", dir / "none.djvu"}, 3, "none.djvu"},
      {"no document named", {"ocr"}, 2, "usage:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(testing::ReadFileBytes(book), before);
  }
}

// Every page has text: nothing to read, nothing stored, and said so.
TEST(Ocr, PagesWithTextAreLeftAsTheyAre) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 2);
  for (const int page : {1, 2}) {
    testing::SetPageText(book, page, testing::PageTextWithLines({{40, "Text of its own"}}));
  }
  const std::string before = testing::ReadFileBytes(book);
  const ToolRun run = Tool({"ocr", book, "--lang", "eng"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("No text layer was stored; 2 pages that have text left as they were"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(testing::ReadFileBytes(book), before);
}

}  // namespace
}  // namespace quirandelle
