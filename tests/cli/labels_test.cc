// labels: the book's own page numbers, printed and stored as page titles
// with the outline kept on its pages, through the real tool and djvused.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/process.h"
#include "cli/outline_tool.h"
#include "destinations/line_destinations.h"
#include "destinations/viewer_readings.h"
#include "document/outline_document.h"
#include "outline/text_codec.h"
#include "support/djvu_fixture.h"
#include "support/tool_run.h"

namespace quirandelle {
namespace {

using testing::Tool;
using testing::ToolRun;

std::string PageTextWithFoot(const char* foot) {
  std::string text = "(page 0 0 2550 3300 (line 300 2800 900 2850 (word 300 2800 900 2850 \"Text\"))";
  if (foot != nullptr) text += std::string(" (line 1250 100 1300 150 (word 1250 100 1300 150 \"") + foot + "\"))";
  return text + ")";
}

// labels prints the ranges of the book's own page numbers, one a line, and
// names the pages whose number was not read on them: one that prints
// another, one that prints none.
TEST(Labels, PrintsTheRangesOfThePrintedNumbers) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 7);
  const char* feet[] = {nullptr, "i", "ii", "1", "5", "3", nullptr};
  for (int p = 1; p <= 7; ++p) testing::SetPageText(book, p, PageTextWithFoot(feet[p - 1]));
  const ToolRun r = Tool({"labels", book});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1: none\n2-3: i-ii\n4-7: 1-4\n");
  EXPECT_EQ(r.err, "quirandelle-outline: pages whose number was not read on them, to check: 5, 7\n");
  EXPECT_EQ(Tool({"labels", dir / "none.djvu"}).status, 3);
}

// Where each line of the document's outline leads in every viewer.
std::vector<std::array<Landing, 4>> Landings(const std::string& document) {
  testing::TempDir exchange;
  ListedPages listed;
  const ReadOutline opened = ReadDocumentOutlineAndPages(document, exchange.path(), listed);
  EXPECT_TRUE(opened.ok() && listed.ok());
  std::vector<std::array<Landing, 4>> out;
  std::istringstream lines(Utf16ToUtf8(opened->text));
  DestinationCarry carry;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const LineDestination read = ReadLineDestination(line, carry);
    const auto landings = ViewerLandings(read.destination, *listed);
    EXPECT_TRUE(landings) << line;
    if (landings) out.push_back(*landings);
  }
  return out;
}

// Storing titles keeps every bookmark on its page in every viewer: page
// numbers that the new titles would take over, names of pages, titles that
// go away, and the same titles again. A bookmark that opened its page only
// in some viewers (by a title) opens it in all of them after.
TEST(Labels, StoredTitlesKeepEveryBookmarkOnItsPageInEveryViewer) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 8);
  testing::SetPageTitles(book, {"", "", "x", "", "", "", "", "end"});
  testing::SetOutline(book,
                      "(bookmarks (\"Cover\" \"#1\") (\"Two\" \"#2\") (\"By title\" \"#x\") (\"By name\" \"#p5.djvu\")"
                      " (\"Six\" \"#6\" (\"Seven\" \"#7\")) (\"End\" \"#end\") (\"Last\" \"#8\"))");
  const auto before = Landings(book);
  ASSERT_EQ(before.size(), 8u);
  // All but the titles and the page's name, which only some viewers read,
  // open one page everywhere.
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(LandsAlike(before[i]), i != 2 && i != 3 && i != 6) << i << ": " << DescribeLandings(before[i]);
  }
  const ToolRun set = Tool({"labels", "--set", "1-2: none; 3-4: i-ii; 5-8: 1-4", book});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.err.find("bookmarks rewritten"), std::string::npos) << set.err;
  EXPECT_EQ(Tool({"pages", book}).out,
            "1\tp1.djvu\t\n2\tp2.djvu\t\n3\tp3.djvu\ti\n4\tp4.djvu\tii\n"
            "5\tp5.djvu\t1\n6\tp6.djvu\t2\n7\tp7.djvu\t3\n8\tp8.djvu\t4\n");
  const auto after = Landings(book);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(LandsAlike(after[i])) << i << ": " << DescribeLandings(after[i]);
    EXPECT_EQ(after[i].front().page, before[i].front().page) << i;  // djview's, as this program reads it
  }
  const ToolRun viewers = Tool({"check", "--viewers", book});
  EXPECT_EQ(viewers.status, 0) << viewers.out;
  EXPECT_EQ(viewers.out, "");
  // The same ranges again change nothing.
  const ToolRun again = Tool({"labels", "--set", "1-2: none\n3-4: i-ii\n5-8: 1-4", book});
  EXPECT_NE(again.err.find("on 0 pages; 0 bookmarks"), std::string::npos) << again.err;
}

// Once the pages carry their printed numbers, a field may name a page by
// one ("■p2", "■pii"): the page opens in every viewer, a number no page
// prints is refused at its line with nothing stored, and a text that is not
// stored in a document has no pages to find it in.
TEST(Labels, FieldsNamingPrintedNumbersOpenThosePagesEverywhere) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 6);
  testing::SetPageTitles(book, {"", "i", "ii", "1", "2", "3"});
  const std::string text = dir / "outline.txt";
  testing::WriteFileBytes(text, "Preface\xE2\x96\xA0pii\nOne\xE2\x96\xA0p1\n\tTwo\xE2\x96\xA0p2\n");
  const ToolRun stored = Tool({"import", book, text});
  ASSERT_EQ(stored.status, 0) << stored.err;
  const auto landings = Landings(book);
  ASSERT_EQ(landings.size(), 3u);
  const size_t pages[] = {3, 4, 5};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(LandsAlike(landings[i])) << i << ": " << DescribeLandings(landings[i]);
    EXPECT_EQ(landings[i].front().page, pages[i]) << i;
  }
  EXPECT_EQ(Tool({"check", "--viewers", book}).out, "");

  const std::string bytes = testing::ReadFileBytes(book);
  testing::WriteFileBytes(text, "One\xE2\x96\xA0p1\nNine\xE2\x96\xA0p9\n");
  const ToolRun refused = Tool({"import", book, text});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(":2:"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("no page prints this number"), std::string::npos) << refused.err;
  EXPECT_EQ(testing::ReadFileBytes(book), bytes);
  const ToolRun alone = Tool({"sexp", text});
  EXPECT_EQ(alone.status, 1);
  EXPECT_NE(alone.err.find("read only with its document"), std::string::npos) << alone.err;
}

// Ranges that cannot be read store nothing, and say which and why; a
// djvused that fails while storing leaves the document as it was.
TEST(Labels, NothingIsStoredFromBadRangesOrAFailedStore) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 4);
  testing::SetOutline(book, "(bookmarks (\"One\" \"#1\"))");
  const std::string bytes = testing::ReadFileBytes(book);
  for (const char* bad : {"1-9: 1-9", "1-2 i-ii", "1-2: i-iii", "3-4: 1-2; 1-2: i-ii", "1-2: x-y"}) {
    const ToolRun r = Tool({"labels", "--set", bad, book});
    EXPECT_EQ(r.status, 1) << bad;
    EXPECT_NE(r.err.find("nothing was stored"), std::string::npos) << bad << ": " << r.err;
  }
  // A djvused that reads as the real one does and fails to store.
  const std::string bin = dir / "bin";
  std::filesystem::create_directory(bin);
  testing::WriteFileBytes(bin + "/djvused",
                          "#!/bin/sh\nfor a; do [ \"$a\" = -s ] && { echo 'disk full' >&2; exit 10; }; done\n"
                          "exec /usr/bin/djvused \"$@\"\n");
  std::filesystem::permissions(bin + "/djvused", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  const ToolRun failed = Tool({"labels", "--set", "1-4: 1-4", book});
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(failed.status, 3);
  EXPECT_NE(failed.err.find("disk full"), std::string::npos) << failed.err;
  EXPECT_EQ(testing::ReadFileBytes(book), bytes);
}

// A scan (pages without text) has its heads and feet read by OCR, on two
// threads; where nothing is printed there, there are no numbers.
TEST(Labels, AScanIsReadByOcr) {
  testing::TempDir dir;
  const std::string book = dir / "scan.djvu";
  testing::MakeDjvuDocument(book, 6);
  const testing::ProgramRun r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "labels", book}, "");
  ASSERT_EQ(r.exit_status, 0) << r.error_output;
  EXPECT_EQ(r.output, "1-6: none\n");
}

// A page left without a number gets its own name as title, which djvused
// takes as none: also a name holding a byte-order mark, which djvused would
// skip in a script as it is and keep as a title without it.
TEST(Labels, APageNamedWithAByteOrderMarkIsLeftWithoutATitle) {
  testing::TempDir dir;
  const std::string marked = "p\xEF\xBB\xBF" "1.djvu";
  testing::WriteFileBytes(dir / "page.pbm", "P1\n8 8\n" + std::string(64, '1'));
  for (const std::string& name : {marked, std::string("p2.djvu")}) {
    ASSERT_TRUE(RunProcess({"cjb2", dir / "page.pbm", dir / name}).Succeeded());
  }
  const std::string book = dir / "book.djvu";
  ASSERT_TRUE(RunProcess({"djvm", "-c", book, dir / marked, dir / "p2.djvu"}).Succeeded());
  testing::SetPageTitles(book, {"x", "y"});
  const ToolRun set = Tool({"labels", "--set", "1: none; 2: 1", book});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(Tool({"pages", book}).out, "1\t" + marked + "\t\n2\tp2.djvu\t1\n");
}

}  // namespace
}  // namespace quirandelle
