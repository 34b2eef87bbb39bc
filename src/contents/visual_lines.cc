#include "contents/visual_lines.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "contents/letters.h"
#include "contents/page_labels.h"
#include "contents/unicode_text.h"

namespace quirandelle {

namespace {

void CollectWords(const TextZone& zone, std::vector<Word>& out) {
  if (zone.children.empty()) {
    std::u32string text = Trimmed(DecodeUtf8(zone.text));
    if (!text.empty() && zone.right > zone.left && zone.top > zone.bottom) {
      out.push_back({zone.left, zone.bottom, zone.right, zone.top, std::move(text)});
    }
    return;
  }
  for (const TextZone& child : zone.children) CollectWords(child, out);
}

// A page in columns: at least this many words in each; the band between
// them at least this share of the text's width, in percent, found in bins,
// or as wide as the type is high: LaTeX parts its columns by about one em,
// a fiftieth of the page's text, three times a space between words.
constexpr size_t kLeastColumnWords = 12;
constexpr size_t kLeastGutterPercent = 2;
constexpr size_t kColumnBins = 200;
// Blocks of a page stand this many lines' height of white apart.
constexpr int kBlockGapLines = 3;

// Words from half to one and a half times the type size make the lines;
// smaller ones are dots and marks, taller ones boxes that span two lines.
constexpr int kLeastTypeHalves = 1;
constexpr int kMostTypeHalves = 3;
bool OfTypeSize(const Word& w, int type_size) {
  return 2 * w.height() >= kLeastTypeHalves * type_size && 2 * w.height() <= kMostTypeHalves * type_size;
}

// Leaders sit on the baseline and stand under half the type size.
bool LeaderHigh(const Word& w, int type_size) { return 2 * w.height() < kLeastTypeHalves * type_size; }

// The gutter between columns: in the middle of the text (from three tenths
// of its width to seven), crossed by at most one word in twenty (and two
// words on any page); text on both sides, over at least half of the same
// height, a quarter or more of its words (dots left out) words of letters,
// not numbers. A column of page numbers beside the titles has next to none;
// a column of a Chinese contents, whose section numbers and page numbers
// are words of their own and each title one word, about a third.
constexpr size_t kGutterFromTenths = 3;
constexpr size_t kGutterToTenths = 7;
constexpr size_t kCrossingWordsDivisor = 20;
constexpr size_t kLeastCrossingWords = 2;
constexpr size_t kLetteredSideDivisor = 4;
constexpr int kSideOverlapDivisor = 2;
// A column of page numbers starts within this many type sizes of the white
// before it.
constexpr int kPageNumberReachEms = 2;

// A word off the type's size belongs to one of this many lines either side
// of the nearest by their middles.
constexpr size_t kLinesAroundToLookIn = 3;

// The type's size from the words that hold a letter or a digit: on a
// contents page whose leader dots are words of their own, the dots are most
// of the words.
int TypeSize(const std::vector<Word>& words) {
  std::vector<int> heights;
  for (const Word& w : words) {
    if (std::any_of(w.text.begin(), w.text.end(), [](char32_t c) {
          return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c >= 0xC0;
        })) {
      heights.push_back(w.height());
    }
  }
  if (heights.empty()) {
    for (const Word& w : words) heights.push_back(w.height());
  }
  return std::max(1, Median(heights));
}

// The lines that the words of the type's size make, top to bottom; the
// other words go to `others`. The band of a line is the mean of its words'
// boxes, not the first word's: on a tilted scan the page number at the
// right margin stands higher or lower than the title's words, and a short
// word without ascenders ("par", "en") would fall out of a band that is the
// number's. Only words of the type's size make it: a tall box must not pull
// the line below into this one.
std::vector<VisualLine> LinesOfTypeSize(std::vector<Word>& words, int type_size, std::vector<Word>& others) {
  std::vector<VisualLine> lines;
  long long bottoms = 0, tops = 0;
  for (Word& w : words) {
    if (!OfTypeSize(w, type_size)) {
      others.push_back(std::move(w));
      continue;
    }
    if (!lines.empty()) {
      VisualLine& line = lines.back();
      if (SameLine(line, w)) {
        bottoms += w.bottom, tops += w.top;
        line.words.push_back(std::move(w));
        const long long n = static_cast<long long>(line.words.size());
        line.bottom = static_cast<int>(bottoms / n);
        line.top = static_cast<int>(tops / n);
        continue;
      }
    }
    VisualLine line;
    line.bottom = w.bottom;
    line.top = w.top;
    bottoms = w.bottom, tops = w.top;
    line.words.push_back(std::move(w));
    lines.push_back(std::move(line));
  }
  return lines;
}

// The other words put into the line their middle lies in (or, for leaders,
// whose band they touch); those that lie in none make lines of their own.
void PlaceOtherWords(std::vector<Word>& others, int type_size, std::vector<VisualLine>& lines) {
  // The lines' middles fall from top to bottom: the line a word belongs to is
  // one of the few whose middles are nearest to its own.
  std::vector<int> middles;
  for (const VisualLine& line : lines) middles.push_back(-(line.top + line.bottom) / 2);
  std::vector<VisualLine> extra;
  for (Word& w : others) {
    const int middle = (w.top + w.bottom) / 2;
    const size_t near = static_cast<size_t>(
        std::lower_bound(middles.begin(), middles.end(), -middle) - middles.begin());
    const size_t from = near >= kLinesAroundToLookIn ? near - kLinesAroundToLookIn : 0;
    const size_t to = std::min(lines.size(), near + kLinesAroundToLookIn);
    VisualLine* home = nullptr;
    for (size_t i = from; i < to && home == nullptr; ++i) {
      if (middle >= lines[i].bottom && middle <= lines[i].top) home = &lines[i];
    }
    for (size_t i = from; i < to && home == nullptr && LeaderHigh(w, type_size); ++i) {
      if (w.top >= lines[i].bottom && w.bottom <= lines[i].top) home = &lines[i];
    }
    if (home == nullptr && !extra.empty() && SameLine(extra.back(), w)) {
      home = &extra.back();
    }
    if (home == nullptr) {
      VisualLine line;
      line.bottom = w.bottom;
      line.top = w.top;
      extra.push_back(std::move(line));
      home = &extra.back();
    }
    home->words.push_back(std::move(w));
  }
  for (VisualLine& line : extra) lines.push_back(std::move(line));
}

// The lines a reader sees in `words`, top to bottom.
std::vector<VisualLine> LinesOfWords(std::vector<Word> words) {
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
    return a.top + a.bottom > b.top + b.bottom;
  });
  const int type_size = TypeSize(words);
  std::vector<Word> others;
  std::vector<VisualLine> lines = LinesOfTypeSize(words, type_size, others);
  PlaceOtherWords(others, type_size, lines);
  std::stable_sort(lines.begin(), lines.end(), [](const VisualLine& a, const VisualLine& b) {
    return a.top + a.bottom > b.top + b.bottom;
  });
  for (VisualLine& line : lines) {
    std::stable_sort(line.words.begin(), line.words.end(),
                     [](const Word& a, const Word& b) { return a.left < b.left; });
    line.left = line.words.front().left;
    line.right = 0;
    std::vector<int> sizes;
    for (const Word& w : line.words) {
      line.right = std::max(line.right, w.right);
      if (OfTypeSize(w, type_size)) sizes.push_back(w.height());
    }
    if (sizes.empty()) sizes.push_back(line.words.front().height());
    line.type_size = std::max(1, Median(std::move(sizes)));
  }
  return lines;
}


// A word of letters, not a page number: a roman numeral is one.
bool IsTextWord(const Word& w) {
  return std::any_of(w.text.begin(), w.text.end(), IsLetter) && RomanLabelValue(EncodeUtf8(w.text)) == 0;
}

// Whether the white band that ends at `band_right` stands before a column
// of page numbers (titles set apart from their numbers without leaders)
// rather than between two columns: most of the words that start just right
// of it are plain numbers.
bool BeforePageNumbers(const std::vector<Word>& words, int band_right, int type_size) {
  size_t starting = 0, numbers = 0;
  for (const Word& w : words) {
    if (w.left < band_right || w.left > band_right + kPageNumberReachEms * type_size) continue;
    ++starting;
    numbers += std::all_of(w.text.begin(), w.text.end(), IsDigit);
  }
  return 2 * numbers > starting;
}

// The heights where a block's rows part, top to bottom: between each row
// of words and the next.
// With `lettered_rows`, how many rows hold a word of letters.
std::vector<int> RowBreaks(std::vector<Word> words, size_t* lettered_rows = nullptr) {
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.top > b.top; });
  std::vector<int> breaks;
  int low = INT32_MAX;  // the lowest ink of the row so far
  bool lettered = false;  // the row so far holds a word of letters
  size_t lettered_count = 0;
  for (const Word& w : words) {
    if (low != INT32_MAX && w.top < low) {
      breaks.push_back((w.top + low) / 2);
      lettered_count += lettered;
      lettered = false;
      low = w.bottom;
    } else {
      low = std::min(low, w.bottom);
    }
    lettered = lettered || IsTextWord(w);
  }
  if (lettered_rows != nullptr) *lettered_rows = lettered_count + lettered;
  return breaks;
}

// Text on both sides of `gutter`, not titles beside their numbers, most of
// each side's rows with words of letters; side by side.
bool TextOnBothSides(const std::vector<Word>& words, int gutter) {
  size_t sides[2] = {0, 0}, lettered[2] = {0, 0};
  std::vector<Word> side_words[2];
  int low[2] = {INT32_MAX, INT32_MAX}, high[2] = {INT32_MIN, INT32_MIN};
  for (const Word& w : words) {
    const int s = (w.left + w.right) / 2 < gutter ? 0 : 1;
    low[s] = std::min(low[s], w.bottom), high[s] = std::max(high[s], w.top);
    if (!std::any_of(w.text.begin(), w.text.end(), [](char32_t c) { return IsLetter(c) || IsDigit(c); })) continue;
    ++sides[s];
    lettered[s] += IsTextWord(w);
    side_words[s].push_back(w);
  }
  for (int s = 0; s < 2; ++s) {
    if (sides[s] < kLeastColumnWords || kLetteredSideDivisor * lettered[s] < sides[s]) return false;
    size_t lettered_rows = 0;
    const size_t rows = RowBreaks(side_words[s], &lettered_rows).size() + 1;
    if (2 * lettered_rows <= rows) return false;
  }
  const int overlap = std::min(high[0], high[1]) - std::max(low[0], low[1]);
  return kSideOverlapDivisor * overlap >= std::min(high[0] - low[0], high[1] - low[1]);
}

// Where a page set in columns parts the first from the others: an upright
// band in the middle of the text that (almost) no word crosses, with words
// that read as text on both sides over much the same height, the widest
// such band. None for a page of one column, or of titles and a column of
// page numbers.
std::optional<int> Gutter(const std::vector<Word>& words) {
  if (words.size() < 2 * kLeastColumnWords) return std::nullopt;
  int left = words.front().left, right = words.front().right;
  for (const Word& w : words) left = std::min(left, w.left), right = std::max(right, w.right);
  const int width = right - left;
  if (width < kColumnBins) return std::nullopt;
  std::vector<size_t> crossing(kColumnBins, 0);
  const auto bin = [&](int x) { return std::clamp<size_t>(static_cast<size_t>(x - left) * kColumnBins / width, 0, kColumnBins - 1); };
  for (const Word& w : words) {
    for (size_t b = bin(w.left); b <= bin(w.right - 1); ++b) ++crossing[b];
  }
  // The runs of bins few words cross, in the middle part of the text, widest first.
  const size_t allowed = std::max<size_t>(kLeastCrossingWords, words.size() / kCrossingWordsDivisor);
  const int type_size = TypeSize(words);
  const auto x_of = [&](size_t b) { return left + static_cast<int>(b * static_cast<size_t>(width) / kColumnBins); };
  std::vector<std::pair<size_t, size_t>> runs;  // length, first bin
  for (size_t b = kColumnBins * kGutterFromTenths / 10, run = 0; b <= kColumnBins * kGutterToTenths / 10; ++b) {
    const bool clear = b < kColumnBins * kGutterToTenths / 10 && crossing[b] <= allowed;
    if (clear) {
      ++run;
      continue;
    }
    if (run > 0 && (run * 100 >= kColumnBins * kLeastGutterPercent || x_of(run + 1) - left >= type_size)) {
      runs.emplace_back(run, b - run);
    }
    run = 0;
  }
  std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [length, from] : runs) {
    if (BeforePageNumbers(words, x_of(from + length), type_size)) continue;
    const int gutter = x_of(from) + (x_of(from + length) - x_of(from)) / 2;
    if (TextOnBothSides(words, gutter)) return gutter;
  }
  return std::nullopt;
}

// The columns of a block, left to right: parted at its gutter, and each
// side again, for a page of three columns or more.
void SplitColumns(std::vector<Word> block, std::vector<std::vector<Word>>& columns) {
  const std::optional<int> gutter = Gutter(block);
  if (!gutter) {
    columns.push_back(std::move(block));
    return;
  }
  std::vector<Word> left, right;
  for (Word& w : block) ((w.left + w.right) / 2 < *gutter ? left : right).push_back(std::move(w));
  SplitColumns(std::move(left), columns);
  SplitColumns(std::move(right), columns);
}

// The page's words in blocks, top to bottom, parted where no word stands
// over a band of several lines' height.
std::vector<std::vector<Word>> Blocks(std::vector<Word> words) {
  std::vector<std::vector<Word>> blocks;
  if (words.empty()) return blocks;
  std::vector<int> heights;
  for (const Word& w : words) heights.push_back(w.height());
  const int gap = kBlockGapLines * Median(heights);
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.top > b.top; });
  int low = words.front().bottom;  // the lowest ink of the block so far
  blocks.emplace_back();
  for (Word& w : words) {
    if (low - w.top > gap) blocks.emplace_back();
    low = blocks.back().empty() ? w.bottom : std::min(low, w.bottom);
    blocks.back().push_back(std::move(w));
  }
  return blocks;
}

}  // namespace

std::vector<VisualLine> BuildLines(const TextZone& page) {
  std::vector<Word> words;
  CollectWords(page, words);
  return LinesOfWords(std::move(words));
}

std::vector<VisualLine> BuildLinesByColumn(const TextZone& page, std::vector<int>* indent_from) {
  std::vector<Word> words;
  CollectWords(page, words);
  const auto edge = [](const std::vector<VisualLine>& lines) {
    int left = INT32_MAX;
    for (const VisualLine& line : lines) left = std::min(left, line.left);
    return lines.empty() ? 0 : left;
  };
  std::vector<VisualLine> lines;
  if (indent_from != nullptr) indent_from->clear();
  const auto add = [&](std::vector<Word> part) {
    std::vector<VisualLine> more = LinesOfWords(std::move(part));
    if (indent_from != nullptr) indent_from->insert(indent_from->end(), more.size(), edge(more));
    for (VisualLine& line : more) lines.push_back(std::move(line));
  };
  // Each block of the page (a contents in two columns, then the first
  // chapter's text across the page) is read by its own columns.
  for (std::vector<Word>& block : Blocks(std::move(words))) {
    std::vector<std::vector<Word>> columns;
    SplitColumns(std::move(block), columns);
    for (std::vector<Word>& column : columns) add(std::move(column));
  }
  return lines;
}

int Median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace quirandelle
