#include "contents/text_layer.h"

#include <gtest/gtest.h>

#include "bridge/process.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

// A text layer set with djvused and printed back by it, then read.
TEST(ParseTextLayer, ReadsWhatDjvusedPrints) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 2);
  testing::WriteFileBytes(dir / "text",
                          "(page 0 0 16 16 (line 1 9 15 12 (word 1 9 6 12 \"Canvas\") "
                          "(word 7 9 9 12 \"\\\"q\\\\\") (word 10 9 15 12 \"caf\\303\\251\"))"
                          " (line 1 2 15 5 (word 13 2 15 5 \"32\")))\n");
  const ProcessResult set = RunProcess({"djvused", book, "-e", "select 1; set-txt " + (dir / "text"), "-s"});
  ASSERT_TRUE(set.Succeeded()) << set.error_output;
  const ProcessResult printed = RunProcess({"djvused", book, "-e", "select 1; print-txt"});
  ASSERT_TRUE(printed.Succeeded()) << printed.error_output;

  const ParsedTextLayer parsed = ParseTextLayer(printed.output);
  ASSERT_EQ(parsed.error, "");
  ASSERT_TRUE(parsed.page.has_value());
  const TextZone& page = *parsed.page;
  EXPECT_EQ(page.kind, "page");
  ASSERT_EQ(page.children.size(), 2u);
  const TextZone& line = page.children[0];
  EXPECT_EQ(line.kind, "line");
  EXPECT_EQ((std::vector<int>{line.left, line.bottom, line.right, line.top}), (std::vector<int>{1, 9, 15, 12}));
  ASSERT_EQ(line.children.size(), 3u);
  EXPECT_EQ(line.children[0].text, "Canvas");
  EXPECT_EQ(line.children[1].text, "\"q\\");
  EXPECT_EQ(line.children[2].text, "café");
  EXPECT_EQ(page.children[1].children[0].text, "32");

  // A page without a text layer prints nothing.
  const ProcessResult none = RunProcess({"djvused", book, "-e", "select 2; print-txt"});
  const ParsedTextLayer empty = ParseTextLayer(none.output);
  EXPECT_FALSE(empty.page.has_value());
  EXPECT_EQ(empty.error, "");
}

TEST(ParseTextLayer, TellsWhatItDoesNotUnderstand) {
  const char* bad[] = {
      "(page 0 0 10)",                      // a coordinate missing
      "(page 0 0 10 10 (word 1 1 2 2 \"x",  // a string not closed
      "(page 0 0 10 10 (word 1 1 2 2 \"x\")",  // a zone not closed
      "(page 0 0 10 10) (page 0 0 1 1)",    // something after the page
      "(0 0 10 10)",                        // no kind
      "page 0 0 10 10",                     // no parenthesis
      "(page 0 0 10 10 word)",
      "(page 0 0 2550 3300 (word 380 2888888676 404 2714 \"1\"))",  // past any page
  };
  for (const char* text : bad) {
    const ParsedTextLayer parsed = ParseTextLayer(text);
    EXPECT_FALSE(parsed.page.has_value()) << text;
    EXPECT_NE(parsed.error, "") << text;
  }
  std::string deep = "(page 0 0 1 1 ";
  for (int i = 0; i < 40; ++i) deep += "(z 0 0 1 1 ";
  EXPECT_NE(ParseTextLayer(deep).error, "");
  EXPECT_EQ(ParseTextLayer("(page 0 0 10 10 (word -5 0 9999999 10 \"x\"))").error, "");
}

}  // namespace
}  // namespace quirandelle
