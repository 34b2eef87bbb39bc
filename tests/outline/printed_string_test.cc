/*
 * Checks that ReadPrintedString, which decodes a quoted string, and PrintedStringEnd, which only
 * finds where it stops, agree on the same inputs, including escaped quotes and strings that are
 * never closed.
 */
#include "outline/printed_string.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quirandelle {
namespace {

TEST(PrintedString, EndsAtTheClosingQuoteAndDecodesEscapes) {
  struct Case {
    const char* name;
    std::string printed;  // starts with the opening quote
    std::optional<std::string> bytes;  // none: not closed
    // Index just past the closing quote, counted in printed characters rather than decoded bytes:
    // the octal row takes 15 characters for six bytes. Unclosed rows leave it at 0, and
    // PrintedStringEnd must then give npos.
    size_t end = 0;
  };
  const Case cases[] = {
      {"plain", R"("abc" rest)", "abc", 5},
      {"empty", R"("")", "", 2},
      {"escaped quote", R"("a\"b")", "a\"b", 6},
      {"escaped backslash before the close", R"("a\\" x)", "a\\", 5},
      {"octal bytes, up to three digits", R"("\320\232\0x\7")", "\xD0\x9A" + std::string(1, '\0') + "x\x07", 15},
      {"C escapes", R"("\n\t\r\q")", "\n\t\rq", 10},
      {"parentheses inside", "\"(a))\" ))", "(a))", 6},
      {"ends inside", R"("abc)", std::nullopt},
      {"ends after a backslash", R"("abc\")", std::nullopt},
  };
  for (const Case& c : cases) {
    size_t end = 0;
    EXPECT_EQ(ReadPrintedString(c.printed, 0, end), c.bytes) << c.name;
    EXPECT_EQ(PrintedStringEnd(c.printed, 0), c.bytes ? c.end : std::string_view::npos) << c.name;
    if (c.bytes) EXPECT_EQ(end, c.end) << c.name;
  }
}

}  // namespace
}  // namespace quirandelle
