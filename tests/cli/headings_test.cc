// headings: an outline drafted from the headings of a document's body,
// through the real tool and djvused, on pages whose text layer the test
// writes as a converter would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/outline_tool.h"
#include "support/djvu_fixture.h"
#include "support/tool_run.h"

namespace quirandelle {
namespace {

using testing::Tool;
using testing::ToolRun;

TEST(Headings, DraftsAnOutlineFromTheHeadingsOfTheBody) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 4);
  testing::SetPageText(book, 1, testing::PageTextWithLines({{70, "1 Lines"}}));
  testing::SetPageText(book, 2, testing::PageTextWithLines({{40, "running text"}, {50, "1.1 Straight Lines"}}));
  testing::SetPageText(book, 3, testing::PageTextWithLines({{50, "1.2 Curves"}}));
  testing::SetPageText(book, 4, testing::PageTextWithLines({{70, "2 Shapes"}}));
  const ToolRun all = Tool({"headings", book});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "1 Lines\xE2\x96\xA0" "1\n\t1.1 Straight Lines\xE2\x96\xA0" "2\n\t1.2 Curves\xE2\x96\xA0" "3\n"
                     "2 Shapes\xE2\x96\xA0" "4\n");
  EXPECT_NE(all.err.find("4 headings from 4 pages"), std::string::npos) << all.err;
  // Only the pages asked for.
  const ToolRun some = Tool({"headings", book, "3-4"});
  ASSERT_EQ(some.status, 0) << some.err;
  EXPECT_EQ(some.out, "1.2 Curves\xE2\x96\xA0" "3\n2 Shapes\xE2\x96\xA0" "4\n");
  EXPECT_EQ(Tool({"headings", book, "5"}).status, 2);
  EXPECT_EQ(Tool({"headings", dir / "none.djvu"}).status, 3);
}

// Where the pages carry the book's numbers as titles, each heading is
// written in the form that opens its page in every viewer: "#1" would be
// the page titled 1 to some of them.
TEST(Headings, LeadToTheirPagesInEveryViewerWhereThePagesHaveTitles) {
  testing::TempDir dir;
  const std::string book = dir / "titled.djvu";
  testing::MakeDjvuDocument(book, 3);
  testing::SetPageTitles(book, {"", "1", "2"});
  testing::SetPageText(book, 1, testing::PageTextWithLines({{70, "1 Lines"}}));
  testing::SetPageText(book, 3, testing::PageTextWithLines({{70, "2 Shapes"}}));
  const ToolRun r = Tool({"headings", book});
  ASSERT_EQ(r.status, 0) << r.err;
  // Page 1 prints no number; page 3 prints 2.
  EXPECT_EQ(r.out, "1 Lines\xE2\x96\xA0" "01\n2 Shapes\xE2\x96\xA0" "p2\n");
}

// A draft whose headings stand unlike a book's (the same title and number
// on page after page) is said to be probably wrong and printed only with
// --anyway; one whose numbers follow says how many were confirmed.
TEST(Headings, ADraftProbablyWrongIsPrintedOnlyWithAnyway) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 4);
  for (int page = 1; page <= 4; ++page) {
    testing::SetPageText(book, page, testing::PageTextWithLines({{70, "1 Lines"}}));
  }
  const ToolRun doubt = Tool({"headings", book});
  EXPECT_EQ(doubt.status, 1);
  EXPECT_EQ(doubt.out, "");
  EXPECT_NE(doubt.err.find("only 0 of 4 headings stand as the book's headings do: this draft is probably wrong"),
            std::string::npos)
      << doubt.err;
  EXPECT_NE(doubt.err.find("--anyway prints the draft"), std::string::npos) << doubt.err;
  const ToolRun anyway = Tool({"headings", "--anyway", book});
  EXPECT_EQ(anyway.status, 0) << anyway.err;
  EXPECT_EQ(anyway.out.substr(0, 12), "1 Lines\xE2\x96\xA0" "1\n");
  EXPECT_NE(anyway.err.find("0 of 4 headings confirmed"), std::string::npos) << anyway.err;

  testing::SetPageText(book, 2, testing::PageTextWithLines({{70, "2 Shapes"}}));
  testing::SetPageText(book, 3, testing::PageTextWithLines({{70, "3 Colours"}}));
  testing::SetPageText(book, 4, testing::PageTextWithLines({{70, "4 Grids"}}));
  const ToolRun sure = Tool({"headings", book});
  EXPECT_EQ(sure.status, 0) << sure.err;
  EXPECT_NE(sure.err.find("4 of 4 headings confirmed by the book's numbering and type"), std::string::npos) << sure.err;
}

// Pages with nothing printed have no headings, and the tool says why
// instead of printing an empty outline.
TEST(Headings, BlankPagesHaveNoneAndSaySo) {
  testing::TempDir dir;
  const std::string book = dir / "blank.djvu";
  testing::MakeDjvuDocument(book, 2);
  const ToolRun r = Tool({"headings", book});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no text"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace quirandelle
