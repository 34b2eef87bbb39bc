#include "contents/text_layer.h"

#include <gtest/gtest.h>

#include "bridge/process.h"
#include "contents/unicode_text.h"
#include "outline/text_codec.h"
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
  ASSERT_TRUE(parsed.ok()) << parsed.failure().message;
  ASSERT_TRUE(parsed->has_value());
  const TextZone& page = **parsed;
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
  EXPECT_FALSE(empty.ok() && empty->has_value());
  EXPECT_TRUE(empty.ok()) << empty.failure().message;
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
    EXPECT_FALSE(parsed.ok() && parsed->has_value()) << text;
    EXPECT_NE(parsed.ok() ? "" : parsed.failure().message, "") << text;
  }
  std::string deep = "(page 0 0 1 1 ";
  for (int i = 0; i < 40; ++i) deep += "(z 0 0 1 1 ";
  EXPECT_FALSE(ParseTextLayer(deep).ok());
  EXPECT_TRUE(ParseTextLayer("(page 0 0 10 10 (word -5 0 9999999 10 \"x\"))").ok());
}

// Text that is not UTF-8 reads the same in the contents reader as in the
// editor: one U+FFFD for each maximal ill-formed subpart.
// Words, lines and the page numbers at the ends of contents lines are all
// put on one line by the same rule: heights that overlap by half the
// smaller one, or more.
TEST(SameLine, HeightsOverlappingByHalfTheSmallerOne) {
  const struct {
    Box a, b;
    bool same;
  } cases[] = {
      {{0, 100, 50, 140}, {60, 100, 90, 140}, true},   // side by side
      {{0, 100, 50, 140}, {60, 120, 90, 160}, true},   // exactly half of 40
      {{0, 100, 50, 140}, {60, 121, 90, 161}, false},  // a pixel less
      {{0, 100, 50, 200}, {60, 140, 90, 160}, true},   // a small word inside a tall box
      {{0, 100, 50, 140}, {60, 140, 90, 180}, false},  // touching: the line above
      {{0, 100, 50, 140}, {60, 20, 90, 60}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameLine(c.a, c.b), c.same) << c.b.bottom << "-" << c.b.top;
    EXPECT_EQ(SameLine(c.b, c.a), c.same) << c.b.bottom << "-" << c.b.top;
  }
}

TEST(DecodeUtf8, AgreesWithTheEditorsDecoderOnWhatIsNotUtf8) {
  const struct {
    const char* bytes;
    const char32_t* decoded;
  } cases[] = {
      {"a\xE2\x96", U"a\uFFFD"},                // a field mark cut short
      {"\xE2\x96\xA0", U"\u25A0"},             // the whole field mark
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // an overlong slash
      {"\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xF0\x9F\x93\x96", U"\U0001F4D6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), std::u32string(c.decoded)) << c.bytes;
    // The editor's UTF-16 has the same characters.
    const std::u16string editor = Utf8ToUtf16(c.bytes);
    std::u32string from_editor;
    for (size_t i = 0; i < editor.size(); ++i) {
      const char16_t u = editor[i];
      if (u >= 0xD800 && u < 0xDC00 && i + 1 < editor.size()) {
        from_editor += static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (editor[++i] - 0xDC00));
      } else {
        from_editor += u;
      }
    }
    EXPECT_EQ(from_editor, std::u32string(c.decoded)) << c.bytes;
  }
}

}  // namespace
}  // namespace quirandelle
