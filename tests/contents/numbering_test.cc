// The one reader of a title's numbering, and the title key built on it, fed
// the titles a test writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents/letters.h"
#include "contents/numbering.h"
#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

TEST(Numbering, WhatATitleStartsWith) {
  // The rows below fill these fields by position. Level and end both take plain integers, so
  // swapping the two would still compile and the rows would then test the wrong values.
  struct Case {
    const char* name;
    const char* title;
    NumberingKind kind;
    // Counts the points between parts, not the parts: "3.1.4" gives 2 and "12." gives 0, as its
    // closing point adds none. A title without numbering also has 0, so only the kind tells the
    // two apart.
    int level;
    // Counted in characters of the decoded title, not in UTF-8 bytes: "第 3 章" ends at 5, though it
    // takes nine bytes. A point that closes a bare number is included ("12." ends at 3), but the
    // one after "Глава 4" is not, which leaves 7.
    size_t end;
    // Filled only when the title itself opens with digits. "A.1 Scope" and "Section 2 Setup" are
    // sections too, yet leave it empty, so a section's kind does not promise any parts.
    std::vector<int> parts;
  };
  const Case cases[] = {
      {"a section of three parts", "3.1.4 Clients", NumberingKind::kSection, 2, 5, {3, 1, 4}},
      {"a chapter's number with its point", "12. Naming", NumberingKind::kSection, 0, 3, {12}},
      {"an appendix's section has no parts of digits", "A.1 Scope", NumberingKind::kSection, 1, 3, {}},
      {"a number run into its capitalised word", "2Сцена", NumberingKind::kSection, 0, 1, {2}},
      {"four digits number a section", "2023 Changes", NumberingKind::kSection, 0, 4, {2023}},
      {"five digits do not", "12345 Units", NumberingKind::kNone, 0, 0, {}},
      {"a numbering word", "Chapter 3 Lines", NumberingKind::kChapter, 0, 9, {}},
      {"a numbering word run into its letter", "AppendixD", NumberingKind::kChapter, 0, 9, {}},
      {"a Russian numbering word", "Глава 4. Объекты", NumberingKind::kChapter, 0, 7, {}},
      {"a part", "Part II Drawing", NumberingKind::kPart, 0, 7, {}},
      {"a section by its word", "Section 2 Setup", NumberingKind::kSection, 0, 9, {}},
      {"a word that only starts as one", "Partition tables", NumberingKind::kNone, 0, 0, {}},
      {"a numbering word without its number", "Chapters", NumberingKind::kNone, 0, 0, {}},
      {"a roman chapter number", "IV. Drawing", NumberingKind::kChapter, 0, 3, {}},
      {"a Chinese chapter", "第 3 章 概述", NumberingKind::kChapter, 0, 5, {}},
      {"a Chinese chapter numbered in Chinese", "第十二章 方法", NumberingKind::kChapter, 0, 4, {}},
      {"a Japanese part in roman numerals", "第I部 基礎", NumberingKind::kPart, 0, 3, {}},
      {"a Chinese section", "第2节 安装", NumberingKind::kSection, 0, 3, {}},
      {"a Korean chapter", "제 2 장 텍스트", NumberingKind::kChapter, 0, 5, {}},
      {"an ordinal that numbers no heading", "第一次使用", NumberingKind::kNone, 0, 0, {}},
      {"a section number run into Japanese", "4.13重要な出来事", NumberingKind::kSection, 1, 4, {4, 13}},
  };
  for (const Case& c : cases) {
    const Numbering n = ReadNumbering(DecodeUtf8(c.title));
    EXPECT_EQ(n.kind, c.kind) << c.name;
    EXPECT_EQ(n.level, c.level) << c.name;
    EXPECT_EQ(n.end, c.end) << c.name;
    EXPECT_EQ(n.parts, c.parts) << c.name;
  }
}

// What a title and its heading share: the same numbering words are left out
// wherever a title is looked for, and the same fold to small letters.
TEST(Numbering, TitleKeys) {
  struct Case {
    const char* name;
    const char* title;
    // The numbering and the spaces are gone and the letters are small: "6.3 .1 LINE Styles"
    // becomes "linestyles". "1984" stays whole, since dropping it as a number would leave nothing
    // to look for.
    const char* key;
  };
  const Case cases[] = {
      {"a section number split at its points", "6.3 .1 LINE Styles", "linestyles"},
      {"an appendix behind its word", "Appendix A Compiler options", "compileroptions"},
      {"a lecture behind its word", "Lecture 3 Graphs", "graphs"},
      {"a Russian section behind its word", "Раздел 2 Сцены", "сцены"},
      {"digits in the title count", "SHA1 and SHA512", "sha1andsha512"},
      {"a capital Ё folds as the other capitals", "ГЛАВА 3. ЁЛКИ", "ёлки"},
      {"a title that is only a number is kept", "1984", "1984"},
      {"a Chinese chapter's numbering", "第 3 章 概述", "概述"},
      {"a Japanese part's numbering", "第I部 基礎", "基礎"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeUtf8(TitleKey(DecodeUtf8(c.title))), c.key) << c.name;
  }
  // The word is passed alone, without a number, and capitals must not matter.
  EXPECT_TRUE(IsNumberingWord(U"LECTURE"));
  EXPECT_TRUE(IsNumberingWord(U"Приложение"));
  EXPECT_FALSE(IsNumberingWord(U"Figure"));
  // Ё lies outside the run of the other Russian capitals and is 0x50 from its small letter where
  // they are 0x20, so one shared offset would miss it. The space must come through unchanged.
  EXPECT_EQ(Lowered(U"ЁЖ Ä"), U"ёж ä");
}

}  // namespace
}  // namespace quirandelle
