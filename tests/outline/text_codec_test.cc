#include "outline/text_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "outline/outline_text_file.h"

namespace quirandelle {
namespace {

TEST(Utf8ToUtf16, DecodesAndReplacesIllFormedSubparts) {
  struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"ascii", "Index", u"Index"},
      {"two and three bytes", "Глава ■", u"Глава ■"},
      {"four bytes become a pair", "\xF0\x9F\x93\x96", u"\U0001F4D6"},
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut short at the end", "ab\xE2\x96", u"ab\uFFFD"},
      {"cut short before ascii", "\xE2\x96x", u"\uFFFDx"},
      {"long ascii run then more", "abcdefghijklmnopq\xD0\x93", u"abcdefghijklmnopqГ"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16ToUtf8, EncodesAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"Глава ■ \U0001F4D6"), "Глава ■ \xF0\x9F\x93\x96");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Cp1251, MapsTheCyrillicCodePage) {
  EXPECT_EQ(Cp1251ToUtf16('A'), u'A');
  EXPECT_EQ(Cp1251ToUtf16(0xC3), u'Г');
  EXPECT_EQ(Cp1251ToUtf16(0xFF), u'я');
  EXPECT_EQ(Cp1251ToUtf16(0xA8), u'Ё');
  EXPECT_EQ(Cp1251ToUtf16(0xB9), u'№');
  EXPECT_EQ(Cp1251ToUtf16(0x88), u'€');
  EXPECT_EQ(Cp1251ToUtf16(0x98), u'\u0098');
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// Texts where a byte-level shortcut could go wrong: ill-formed sequences cut
// by line ends, encoded surrogates, overlong forms, CRs alone and in pairs.
std::vector<std::string> TrickyTexts() {
  std::vector<std::string> texts = {
      "",
      "plain\r\nlines\r\n",
      "\r\n",
      "\r",
      "a\rb\r\r\nc",
      "\xE2\x82\r\n\xAC",
      "\xED\xA0\x80 surrogate",
      "\xC0\xAF overlong \xF4\x90\x80\x80 past U+10FFFF",
      "cut short \xF0\x9F\x98",
      "\xE2\x96\xA0 field mark \xD0\x9A\xD0\xB8 \xF0\x9F\x98\x80\r\n\xFF\xFE",
      std::string("nul \0 inside", 12),
  };
  // And random bytes, weighted towards those that matter here.
  std::mt19937 random(20261216);
  const char pool[] = {'a', ' ', '\r', '\n', '\x80', '\xBF', '\xC2', '\xE2', '\xED', '\xF0', '\xF4', '\xFF'};
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    for (size_t length = random() % 40; length > 0; --length) text.push_back(pool[random() % sizeof pool]);
    texts.push_back(text);
  }
  return texts;
}

// The shortcuts that skip the editor's UTF-16 give the same bytes as going
// through it.
TEST(Utf8WithoutUtf16, AgreesWithTheRoundTripThroughUtf16) {
  for (const std::string& text : TrickyTexts()) {
    const std::string shown = testing::PrintToString(text);
    EXPECT_EQ(SanitizeUtf8(text), Utf16ToUtf8(Utf8ToUtf16(text))) << shown;
    // The well-formed start survives as it is, and a U+FFFD takes the place
    // of what follows it.
    const size_t valid = Utf8ValidUpTo(text);
    const std::string sanitized = SanitizeUtf8(text);
    EXPECT_EQ(sanitized.substr(0, valid), text.substr(0, valid)) << shown;
    if (valid < text.size()) EXPECT_EQ(sanitized.substr(valid, 3), "\xEF\xBF\xBD") << shown;
    EXPECT_EQ(Utf8FileFromEditorUtf8(std::string(text)), Utf8FileFromEditorText(Utf8ToUtf16(text))) << shown;
  }
}

// A file's lines as the editor holds them: every line end (LF, CR LF, a CR
// alone) becomes CR LF, a final one ends the last line, bytes are sanitised.
TEST(EditorTextFromUtf8File, TurnsEveryLineEndIntoCrLf) {
  for (const std::string& file : TrickyTexts()) {
    std::string expected;
    const std::string text = SanitizeUtf8(file.starts_with("\xEF\xBB\xBF") ? file.substr(3) : file);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        expected.append("\r\n");
      } else {
        expected.push_back(text[i]);
      }
    }
    if (expected.ends_with("\r\n")) expected.resize(expected.size() - 2);
    EXPECT_EQ(EditorTextFromUtf8File(file), expected) << testing::PrintToString(file);
  }
  EXPECT_EQ(EditorTextFromUtf8File("\xEF\xBB\xBF" "A\nB\n"), "A\r\nB");
}

}  // namespace
}  // namespace quirandelle
