#include "outline/text_codec.h"

#include <gtest/gtest.h>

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
