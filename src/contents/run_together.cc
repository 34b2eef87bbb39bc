#include "contents/run_together.h"

#include <algorithm>
#include <limits>

#include "contents/letters.h"
#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

// Shorter run-together words are as often names ("JavaScript", "McDonald").
constexpr size_t kLeastRunLetters = 10;
// A run-together word parts into this many words at least, each of this
// many letters at least.
constexpr size_t kLeastParts = 2;
constexpr size_t kShortestPart = 2;

bool WordChar(char32_t c) { return IsLetter(c) || c == U'-'; }

// The parts of `word` (its letters as printed), each a word of `words`, a
// part ending at every change from a small letter to a capital; the fewest
// parts there are. Empty when it does not part so.
std::vector<std::u32string> Parts(const std::u32string& word, const std::map<std::u32string, size_t>& words) {
  const size_t n = word.size();
  std::vector<bool> must_end(n + 1, false);  // a part must end before position i
  for (size_t i = 1; i < n; ++i) must_end[i] = IsLower(word[i - 1]) && IsUpper(word[i]);
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  std::vector<size_t> fewest(n + 1, kNone), from(n + 1, 0);
  fewest[0] = 0;
  for (size_t end = 1; end <= n; ++end) {
    for (size_t start = end; start-- > 0;) {
      // No part runs over a change of case, nor does any that starts before it.
      if (start + 1 < end && must_end[start + 1]) break;
      if (fewest[start] == kNone || end - start < kShortestPart) continue;
      if (!words.contains(Lowered(std::u32string_view(word).substr(start, end - start)))) continue;
      if (fewest[start] + 1 < fewest[end]) fewest[end] = fewest[start] + 1, from[end] = start;
    }
  }
  if (fewest[n] == kNone || fewest[n] < kLeastParts) return {};
  std::vector<std::u32string> parts;
  for (size_t end = n; end > 0; end = from[end]) parts.push_back(word.substr(from[end], end - from[end]));
  std::reverse(parts.begin(), parts.end());
  return parts;
}

}  // namespace

std::map<std::u32string, size_t> WordsOf(const std::vector<std::string>& lines) {
  std::map<std::u32string, size_t> words;
  for (const std::string& line : lines) {
    const std::u32string text = DecodeUtf8(line);
    for (size_t i = 0; i < text.size();) {
      while (i < text.size() && !IsLetter(text[i])) ++i;
      size_t end = i;
      while (end < text.size() && WordChar(text[end])) ++end;
      while (end > i && text[end - 1] == U'-') --end;
      if (end > i) ++words[Lowered(std::u32string_view(text).substr(i, end - i))];
      i = std::max(end, i + 1);
    }
  }
  return words;
}

std::optional<std::string> PartedByWords(std::string_view title, const std::map<std::u32string, size_t>& words) {
  const std::u32string text = DecodeUtf8(title);
  std::u32string out;
  bool parted = false;
  for (size_t i = 0; i < text.size();) {
    if (!WordChar(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    while (end < text.size() && WordChar(text[end])) ++end;
    const std::u32string word = text.substr(i, end - i);
    i = end;
    const bool run_together = word.size() >= kLeastRunLetters && !words.contains(Lowered(word)) &&
                              std::adjacent_find(word.begin(), word.end(), [](char32_t a, char32_t b) {
                                return IsLower(a) && IsUpper(b);
                              }) != word.end();
    const std::vector<std::u32string> parts = run_together ? Parts(word, words) : std::vector<std::u32string>{};
    if (parts.empty()) {
      out += word;
      continue;
    }
    for (size_t k = 0; k < parts.size(); ++k) out += (k > 0 ? U" " : U"") + parts[k];
    parted = true;
  }
  if (!parted) return std::nullopt;
  return EncodeUtf8(out);
}

}  // namespace quirandelle
