// The numbering a title starts with, read by one reader over one list of
// numbering words: "1", "2.3.4", "1.", "A.1", "IV.", "Chapter 3",
// "AppendixD", "Part II", "Глава 4".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quirandelle {

enum class NumberingKind { kNone, kPart, kChapter, kSection };

struct Numbering {
  NumberingKind kind = NumberingKind::kNone;
  int level = 0;       // kSection: 0 for "1", 1 for "1.1", ...
  size_t end = 0;      // where the numbering ends in the title
  // kSection of digits: the number of each part ("3.1.4" -> {3, 1, 4});
  // empty for "A.1" and for numbering by a word.
  std::vector<int> parts;
};

// The numbering `title` starts with; kNone when it starts with none.
Numbering ReadNumbering(const std::u32string& title);

// Whether `word` (in any case) names a heading's numbering: "Chapter",
// "Appendix", "Глава", ...
bool IsNumberingWord(std::u32string_view word);

// Where the words of a line start once its numbering is left out, read more
// loosely than ReadNumbering, as a text layer prints a heading: a section
// number split at its points ("6.3 .1 LINE"), a capital or a roman numeral
// ("A Compiler options", "IV Drawing"), a numbering word with its number
// ("Appendix A Compiler options"). `by_word`: whether a numbering word
// starts it. A title that is a number or a single letter is kept whole.
size_t NumberingEnd(const std::u32string& text, bool* by_word = nullptr);

// Letters and digits in small letters, the numbering left out (NumberingEnd):
// what a title and its heading in the body share, whatever the spacing.
// `word_ends`, when given, receives the length of the key at the end of each
// word. With `whole`, the numbering stays in.
std::u32string TitleKey(const std::u32string& text, std::vector<size_t>* word_ends = nullptr, bool whole = false);

}  // namespace quirandelle
