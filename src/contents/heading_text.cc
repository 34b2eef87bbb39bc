#include "contents/heading_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "contents/letters.h"

namespace quirandelle {
namespace {

// A line of running text has at least this many words.
constexpr size_t kRunningTextWords = 8;
// The most parts an identifier joins with underscores.
constexpr size_t kMostParts = 6;

bool Ascends(char32_t c) {
  if (IsUpper(c) || IsDigit(c)) return true;
  static const std::u32string_view kAscending = U"bdfhkltiß'\"бё";
  return kAscending.find(c) != std::u32string_view::npos;
}

bool Descends(char32_t c) {
  static const std::u32string_view kDescending = U"gjpqy;,рудцщф";
  return kDescending.find(c) != std::u32string_view::npos;
}

// The kind of a word; none for one with brackets or quotes, whose ink
// reaches past the letters'.
std::optional<InkKind> KindOf(const Word& word) {
  static const std::u32string_view kMarks = U"()[]{}\"'`«»„“”‘’|";
  if (word.text.empty() ||
      std::any_of(word.text.begin(), word.text.end(),
                  [](char32_t c) { return kMarks.find(c) != std::u32string_view::npos; })) {
    return std::nullopt;
  }
  // A footnote's mark after a word ("Comments7") stands above the letters.
  if (word.text.size() > 1 && IsDigit(word.text.back()) && !IsDigit(word.text.front())) return std::nullopt;
  bool up = false, down = false;
  for (char32_t c : word.text) {
    up = up || Ascends(c);
    down = down || Descends(c);
  }
  return up && down ? kBoth : up ? kAscender : down ? kDescender : kLowerOnly;
}

std::u32string LowerWord(const std::u32string& text, size_t& end) {
  std::u32string word;
  end = 0;
  while (end < text.size() && text[end] != U' ') word.push_back(Lower(text[end++]));
  return word;
}

}  // namespace

bool IsCaption(const std::u32string& text) {
  size_t end = 0;
  std::u32string word = LowerWord(text, end);
  while (!word.empty() && (word.back() == U'.' || word.back() == U':')) word.pop_back();
  static const std::set<std::u32string> kCaptions = {
      U"figure", U"fig", U"table", U"listing", U"example", U"abbildung", U"abb", U"tabelle", U"tableau",
      U"рис", U"рисунок", U"таблица", U"пример", U"листинг"};
  if (!kCaptions.contains(word)) return false;
  while (end < text.size() && text[end] == U' ') ++end;
  return end < text.size() && IsDigit(text[end]);
}

// A line's type size, in hundredths of the body's: the median of its
// words' heights, each against the body's words of its kind.
int RelativeTypeSize(const VisualLine& line, const InkHeights& body) {
  std::vector<int> sizes;
  for (const Word& word : line.words) {
    if (const auto kind = KindOf(word); kind && body[*kind] > 0) {
      sizes.push_back(static_cast<int>(std::lround(100.0 * word.height() / body[*kind])));
    }
  }
  if (sizes.empty()) return 100;  // nothing to tell its type by
  // The lower of two middles: a short line's one raised word does not decide.
  std::sort(sizes.begin(), sizes.end());
  return sizes[(sizes.size() - 1) / 2];
}

// The heights of the words of each kind in the long lines, most of which
// are running text.
InkHeights BodyInkHeights(const std::vector<PageOfLines>& pages) {
  std::array<std::vector<int>, kInkKinds> heights;
  for (const PageOfLines& page : pages) {
    for (const VisualLine& line : page.lines) {
      if (line.words.size() < kRunningTextWords) continue;
      for (const Word& word : line.words) {
        if (const auto kind = KindOf(word)) heights[*kind].push_back(word.height());
      }
    }
  }
  InkHeights body{};
  for (size_t k = 0; k < kInkKinds; ++k) body[k] = Median(heights[k]);
  return body;
}

// Formulas and code are set apart too, in their own type; a heading holds none of these.
bool HoldsFormula(const std::u32string& text) {
  static const std::u32string_view kFormula = U"=≤≥≠≈∈∉⊂⊆→←↦∑∏∫√×·{}";
  return std::any_of(text.begin(), text.end(),
                     [](char32_t c) { return kFormula.find(c) != std::u32string_view::npos; });
}

// Whether the text has a word of `least` letters or more.
bool HasWord(const std::u32string& text, size_t least) {
  size_t run = 0;
  for (char32_t c : text) {
    run = IsLetter(c) ? run + 1 : 0;
    if (run >= least) return true;
  }
  return false;
}

size_t NonSpaces(const std::u32string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char32_t c) { return c != U' '; }));
}

// The words of the running text that join parts with underscores
// ("glp_create_graph"): a heading's face often has no underscore, and the
// text layer then spaces the parts.
std::set<std::u32string> JoinedWords(const std::vector<std::u32string>& texts) {
  std::set<std::u32string> joined;
  for (const std::u32string& text : texts) {
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find(U' ', start);
      if (end == std::u32string::npos) end = text.size();
      std::u32string word = text.substr(start, end - start);
      while (!word.empty() && !IsLetter(word.back()) && !IsDigit(word.back()) && word.back() != U'_') word.pop_back();
      if (word.find(U'_') != std::u32string::npos) joined.insert(word);
      start = end + 1;
    }
  }
  return joined;
}

// `title` with the parts of such a word joined again: "glp create graph"
// where the text writes "glp_create_graph".
std::u32string WithUnderscores(const std::u32string& title, const std::set<std::u32string>& joined) {
  if (joined.empty()) return title;
  std::vector<std::u32string> words;
  for (size_t start = 0; start <= title.size();) {
    size_t end = title.find(U' ', start);
    if (end == std::u32string::npos) end = title.size();
    words.push_back(title.substr(start, end - start));
    start = end + 1;
  }
  std::u32string out;
  for (size_t i = 0; i < words.size();) {
    // The longest run of words from here that the text writes joined.
    size_t taken = 1;
    std::u32string run = words[i];
    for (size_t j = i + 1; j < words.size() && j < i + kMostParts; ++j) {
      run += U'_' + words[j];
      if (joined.contains(run)) taken = j - i + 1;
    }
    if (!out.empty()) out += U' ';
    for (size_t j = i; j < i + taken; ++j) out += (j > i ? U"_" : U"") + words[j];
    i += taken;
  }
  return out;
}

}  // namespace quirandelle
