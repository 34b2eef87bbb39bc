#include "contents/numbering.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "contents/letters.h"

namespace quirandelle {
namespace {

// The words that name a heading's numbering, and what they number. Longer
// words after their prefixes ("partie" after "part"): a word matches only
// with a number behind it.
constexpr std::pair<std::u32string_view, NumberingKind> kNumberingWords[] = {
    {U"part", NumberingKind::kPart},         {U"book", NumberingKind::kPart},
    {U"partie", NumberingKind::kPart},       {U"teil", NumberingKind::kPart},
    {U"часть", NumberingKind::kPart},        {U"chapter", NumberingKind::kChapter},
    {U"appendix", NumberingKind::kChapter},  {U"lecture", NumberingKind::kChapter},
    {U"chapitre", NumberingKind::kChapter},  {U"annexe", NumberingKind::kChapter},
    {U"kapitel", NumberingKind::kChapter},   {U"anhang", NumberingKind::kChapter},
    {U"глава", NumberingKind::kChapter},     {U"приложение", NumberingKind::kChapter},
    {U"section", NumberingKind::kSection},   {U"раздел", NumberingKind::kSection}};

// A part of a section number has at most this many digits: more are a
// year's or a quantity's, not a section's.
constexpr size_t kMostSectionDigits = 4;
// A roman numeral that numbers a heading on its own ("IV Drawing") has at
// most this many letters.
constexpr size_t kMostRomanNumberingLetters = 5;

// Chinese, Japanese and Korean number a heading between two characters:
// "第 3 章", "第I部", "第二节", "제 2 장". The second says what it numbers.
constexpr char32_t kOrdinalMarks[] = {U'第', U'제'};
constexpr std::pair<char32_t, NumberingKind> kCounters[] = {
    {U'部', NumberingKind::kPart},    {U'編', NumberingKind::kPart},    {U'篇', NumberingKind::kPart},
    {U'编', NumberingKind::kPart},    {U'卷', NumberingKind::kPart},    {U'巻', NumberingKind::kPart},
    {U'부', NumberingKind::kPart},    {U'편', NumberingKind::kPart},    {U'章', NumberingKind::kChapter},
    {U'講', NumberingKind::kChapter}, {U'讲', NumberingKind::kChapter}, {U'장', NumberingKind::kChapter},
    {U'강', NumberingKind::kChapter}, {U'节', NumberingKind::kSection}, {U'節', NumberingKind::kSection},
    {U'절', NumberingKind::kSection}};
// A number between them has at most this many characters.
constexpr size_t kMostOrdinalLength = 6;

bool IsOrdinalNumeral(char32_t c) {
  return IsDigit(c) || (c >= 0xFF10 && c <= 0xFF19) || (c >= 0x2160 && c <= 0x217F) ||
         IsRomanLetter(c, true) || std::u32string_view(U"〇零一二两三四五六七八九十百千").find(c) != std::u32string_view::npos;
}

// "第 3 章" and its kind, and where it ends. A section so numbered ("第 3
// 节") is, as "Section 3", at the top unless the book has chapters too.
Numbering OrdinalNumbering(const std::u32string& title) {
  if (title.empty() || std::find(std::begin(kOrdinalMarks), std::end(kOrdinalMarks), title[0]) == std::end(kOrdinalMarks)) {
    return {};
  }
  size_t i = 1;
  while (i < title.size() && title[i] == U' ') ++i;
  const size_t numeral = i;
  while (i < title.size() && IsOrdinalNumeral(title[i])) ++i;
  if (i == numeral || i - numeral > kMostOrdinalLength) return {};
  while (i < title.size() && title[i] == U' ') ++i;
  if (i >= title.size()) return {};
  const auto counter = std::find_if(std::begin(kCounters), std::end(kCounters),
                                    [&](const auto& entry) { return entry.first == title[i]; });
  if (counter == std::end(kCounters)) return {};
  Numbering n;
  n.kind = counter->second;
  n.end = i + 1;
  return n;
}

bool StartsWithWord(const std::u32string& text, std::u32string_view word, size_t& after) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  after = word.size();
  return true;
}

bool IsDigitOrDot(char32_t c) { return IsDigit(c) || c == U'.'; }

// A superscript digit as the digit ("GOsa²" is printed "GOsa2" by some).
char32_t Superscript(char32_t c) {
  if (c == 0xB2 || c == 0xB3) return U'2' + (c - 0xB2);
  if (c == 0xB9) return U'1';
  if (c == 0x2070) return U'0';
  if (c >= 0x2074 && c <= 0x2079) return U'4' + (c - 0x2074);
  return c;
}

// A numbering token: "3", "6.3", ".1", "2.", a capital letter ("A") or an
// appendix's section ("C.1"), or a roman numeral ("IV") standing alone.
bool IsNumberingToken(std::u32string_view token) {
  if (token.empty()) return false;
  if (std::all_of(token.begin(), token.end(), IsDigitOrDot)) {
    return std::any_of(token.begin(), token.end(), [](char32_t c) { return c != U'.'; });
  }
  if (token[0] >= U'A' && token[0] <= U'Z') {
    // "A", and an appendix's sections: "C.1", "B.2.3".
    if (token.size() == 1) return true;
    if (token[1] == U'.' && std::all_of(token.begin() + 1, token.end(), IsDigitOrDot)) return true;
  }
  return token.size() <= kMostRomanNumberingLetters && std::all_of(token.begin(), token.end(), [](char32_t c) {
           return c == U'I' || c == U'V' || c == U'X' || c == U'L';
         });
}

}  // namespace

bool IsNumberingWord(std::u32string_view word) {
  const std::u32string lower = Lowered(word);
  return std::any_of(std::begin(kNumberingWords), std::end(kNumberingWords),
                     [&](const auto& entry) { return entry.first == lower; });
}

Numbering ReadNumbering(const std::u32string& title) {
  if (Numbering ordinal = OrdinalNumbering(title); ordinal.kind != NumberingKind::kNone) return ordinal;
  Numbering n;
  size_t after = 0;
  for (auto [word, kind] : kNumberingWords) {
    if (!StartsWithWord(title, word, after)) continue;
    size_t i = after;
    while (i < title.size() && title[i] == U' ') ++i;
    const size_t token = i;
    while (i < title.size() && (IsDigit(title[i]) || (title[i] >= U'A' && title[i] <= U'Z'))) ++i;
    if (i == token) continue;
    // "AppendixD" and "Chapter 3" but not "Partition" or "Chapters".
    const bool upper_token = title[token] >= U'A' && title[token] <= U'Z';
    if (token == after && !upper_token) continue;
    if (i < title.size() && title[i] != U' ' && title[i] != U'.' && title[i] != U':') continue;
    n.kind = kind;
    n.end = i;
    return n;
  }
  size_t i = 0;
  int components = 0;
  bool letter_first = false;
  if (!title.empty() && title[0] >= U'A' && title[0] <= U'Z' && title.size() > 2 &&
      title[1] == U'.' && IsDigit(title[2])) {
    letter_first = true;  // "A.1"
    i = 1;
    components = 1;
  }
  std::vector<int> parts;
  while (true) {
    size_t j = i;
    if (components > 0 || letter_first) {
      if (j >= title.size() || title[j] != U'.') break;
      ++j;
    }
    const size_t digits = j;
    int value = 0;
    while (j < title.size() && IsDigit(title[j]) && j - digits < kMostSectionDigits) {
      value = value * 10 + static_cast<int>(title[j] - U'0');
      ++j;
    }
    if (j == digits) break;
    parts.push_back(value);
    i = j;
    ++components;
  }
  if (components > 0) {
    bool dotted = components > 1;
    if (i < title.size() && title[i] == U'.') {
      ++i;
      dotted = true;
    }
    const bool spaced = i >= title.size() || title[i] == U' ';
    // "2Сцена": a number run into a capitalised word is the number of a
    // heading whose space the text layer lost.
    const bool glued = !spaced && IsUpper(title[i]) && i + 1 < title.size() && IsLower(title[i + 1]);
    if (spaced || (dotted && IsLetter(title[i])) || glued) {
      n.kind = NumberingKind::kSection;
      n.level = components - 1;
      n.end = i;
      if (!letter_first) n.parts = std::move(parts);
      return n;
    }
    return {};
  }
  // Roman chapter numbers: "IV. Title".
  while (i < title.size() && IsRomanLetter(title[i], true)) ++i;
  if (i > 0 && i + 1 < title.size() && title[i] == U'.' && title[i + 1] == U' ') {
    n.kind = NumberingKind::kChapter;
    n.end = i + 1;
  }
  return n;
}

size_t NumberingEnd(const std::u32string& text, bool* by_word) {
  const auto skip_spaces = [&](size_t at) {
    while (at < text.size() && text[at] == U' ') ++at;
    return at;
  };
  const auto token_end = [&](size_t from) {
    size_t e = from;
    while (e < text.size() && text[e] != U' ') ++e;
    return e;
  };
  const auto token = [&](size_t from) { return std::u32string_view(text).substr(from, token_end(from) - from); };
  const size_t start = skip_spaces(0);
  if (const Numbering ordinal = OrdinalNumbering(text.substr(start)); ordinal.kind != NumberingKind::kNone) {
    const size_t end = skip_spaces(start + ordinal.end);
    if (end < text.size()) {
      if (by_word != nullptr) *by_word = true;
      return end;
    }
  }
  size_t end = start;
  // Letters and numerals count only first or behind a numbering word: "6.3 A"
  // is a section and a word.
  bool letters = true;
  for (size_t at = start; at < text.size();) {
    const size_t e = token_end(at);
    // The words must go on behind the numbering: a title that is a number
    // or a single letter is kept whole.
    if (e >= text.size()) break;
    if (IsNumberingWord(token(at))) {
      const size_t next = skip_spaces(e);
      if (!IsNumberingToken(token(next)) || token_end(next) >= text.size()) break;
      at = end = skip_spaces(token_end(next));
      letters = false;
      if (by_word != nullptr) *by_word = true;
      continue;
    }
    const std::u32string_view t = token(at);
    if (!IsNumberingToken(t) || (!letters && !std::all_of(t.begin(), t.end(), IsDigitOrDot))) break;
    at = end = skip_spaces(e);
    letters = false;
  }
  // "1Getting": a number run into its title, as text layers print them.
  if (end == start) {
    size_t j = start;
    while (j < text.size() && IsDigitOrDot(text[j])) ++j;
    if (j > start && j < text.size() && text[j - 1] == U'.') end = j;
  }
  return end;
}

std::u32string TitleKey(const std::u32string& text, std::vector<size_t>* word_ends, bool whole) {
  std::u32string key;
  bool in_word = false;
  for (size_t i = whole ? 0 : NumberingEnd(text); i < text.size(); ++i) {
    const char32_t c = Lower(Superscript(text[i]));
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c >= 0xC0) {
      key += c;
      in_word = true;
    } else if (c == U' ' && in_word) {
      if (word_ends != nullptr) word_ends->push_back(key.size());
      in_word = false;
    }
  }
  if (word_ends != nullptr && in_word) word_ends->push_back(key.size());
  return key;
}

}  // namespace quirandelle
