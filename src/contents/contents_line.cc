#include "contents/contents_line.h"

#include <algorithm>
#include <optional>

#include "contents/page_labels.h"
#include "contents/title_text.h"
#include "contents/unicode_text.h"

namespace quirandelle {

bool IsLeaderChar(char32_t c) {
  switch (c) {
    case U'.': case U'\u00B7': case U'\u2022': case U'\u2026': case U'\u22C5': case U'\u2219':
    case U'_': case U'-': case U'\u2013': case U'\u2014': case U',': case U'\'': case U'`':
    case U'\u2018': case U'\u2019': case U'~': case U':':
      return true;
    default:
      return false;
  }
}

int LeaderWeight(char32_t c) { return c == U'\u2026' ? 3 : 1; }

namespace {
// A page label has at most this many digits; a longer number ends a title
// ("RFC 4648"), not the line.
constexpr size_t kLongestLabel = 5;
// "2.0.0.0": OCR's reading of leaders as dots with digits between them,
// from this many dots.
constexpr int kLeastDotsReadWithDigits = 3;
// A word OCR read leaders as has at least half of its letters from those
// it reads dots as.
constexpr int kReadLeaderMarkDivisor = 2;
// A word of dots has at least this many.
constexpr size_t kLeastDotWordLength = 2;
// Leaders that run out past this share of the page's width lead to where
// page numbers stand.
constexpr int64_t kLabelColumnThirds = 2;

// Characters that OCR gives for digits in a column of page numbers.
std::optional<char32_t> DigitLookalike(char32_t c) {
  if (IsDigit(c)) return c;
  switch (c) {
    case U'l': case U'I': case U'|': return U'1';
    case U'O': case U'o': return U'0';
    case U'Z': return U'2';
    case U'A': return U'4';
    case U'S': return U'5';
    case U'B': return U'8';
    default: return std::nullopt;
  }
}

}  // namespace

namespace {
struct Label {
  size_t start = 0;  // where it starts in the line's text, its dress with it
  std::u32string text;
  size_t number = 0;  // where its number starts
};

// The page label the text ends with, if its end looks like one: digits (with
// the letters OCR mistakes for them) or a roman numeral, not glued to a word.
std::optional<Label> TrailingLabel(const std::u32string& text) {
  const size_t end = text.size();
  size_t s = end;
  int digits = 0;
  while (s > 0 && DigitLookalike(text[s - 1])) {
    if (IsDigit(text[s - 1])) ++digits;
    --s;
  }
  if (digits > 0 && (s == 0 || !IsLetter(text[s - 1]) || s + digits == end)) {
    // Lookalikes only where the run stands apart; otherwise the digits alone.
    if (s > 0 && IsLetter(text[s - 1])) {
      s = end;
      while (s > 0 && IsDigit(text[s - 1])) --s;
    }
    Label label{s, {}, s};
    for (size_t i = s; i < end; ++i) label.text += *DigitLookalike(text[i]);
    if (label.text.size() <= kLongestLabel) return label;
    return std::nullopt;
  }
  for (bool upper : {false, true}) {
    s = end;
    while (s > 0 && IsRomanLetter(text[s - 1], upper)) --s;
    if (s < end && (s == 0 || !IsLetter(text[s - 1])) &&
        RomanLabelValue(EncodeUtf8(text.substr(s))) > 0) {
      return Label{s, text.substr(s), s};
    }
  }
  return std::nullopt;
}

// An abbreviation before a page number ("p. 2", "S. 2", "pp.12") has at
// most this many letters; "Vol. 2" and "Fig. 3" end titles.
constexpr size_t kMostAbbreviationLetters = 2;

size_t SpacesBefore(const std::u32string& text, size_t at) {
  while (at > 0 && text[at - 1] == U' ') --at;
  return at;
}

// The page label in the dress some makers print it in: between dashes
// ("-2-", "– 2 –"), in brackets ("[2]"), or behind a short abbreviation
// with its point ("p. 2"). The label starts where its dress does; its text
// is the number alone.
std::optional<Label> DressedLabel(const std::u32string& text) {
  const size_t end = SpacesBefore(text, text.size());
  if (end == 0) return std::nullopt;
  const char32_t close = text[end - 1];
  const char32_t open = close == U']' ? U'[' : (close == U'-' || close == U'\u2013' || close == U'\u2014') ? close : 0;
  if (open != 0) {
    std::optional<Label> inner = TrailingLabel(text.substr(0, SpacesBefore(text, end - 1)));
    if (!inner) return std::nullopt;
    const size_t s = SpacesBefore(text, inner->start);
    if (s == 0 || text[s - 1] != open) return std::nullopt;
    inner->start = s - 1;
    return inner;
  }
  std::optional<Label> plain = TrailingLabel(text.substr(0, end));
  if (!plain) return std::nullopt;
  const size_t point = SpacesBefore(text, plain->start);
  if (point >= 2 && text[point - 1] == U'.') {
    size_t w = point - 1;
    while (w > 0 && IsLetter(text[w - 1])) --w;
    const size_t letters = point - 1 - w;
    if (w > 0 && letters >= 1 && letters <= kMostAbbreviationLetters && (text[w - 1] == U' ' || IsLeaderChar(text[w - 1]))) {
      plain->start = w;
    }
  }
  return plain;
}

}  // namespace

namespace {
// What OCR makes of dot leaders: "cece", "eee", "0.000", "ees", "0c". Real
// words of these letters are rare at the end of a title, and only a run of two
// or more such words up to the page number counts.
bool LooksLikeReadLeaders(const std::u32string& word) {
  if (word.empty() || (word[0] >= U'A' && word[0] <= U'Z')) return false;
  int marks = 0;
  int dots = 0;
  for (char32_t c : word) if (c == U'.') ++dots;
  // "2.0.0.0": dots read with digits between them.
  if (dots >= kLeastDotsReadWithDigits && std::all_of(word.begin(), word.end(), [](char32_t c) {
        return c == U'.' || (c >= U'0' && c <= U'9');
      }) && 2 * dots + 1 >= static_cast<int>(word.size())) {
    return true;
  }
  for (char32_t c : word) {
    if (std::u32string_view(U"ceosn0.,:;-_'").find(c) == std::u32string_view::npos) return false;
    if (c == U'e' || c == U'c' || c == U'0' || c == U'.') ++marks;
  }
  return kReadLeaderMarkDivisor * marks >= static_cast<int>(word.size());
}

}  // namespace

// Words closer than a fifth of the type size are pieces of one word (the
// text layer splits words at kerning and ligatures); wider gaps are spaces.
// Between letters of a script that sets no spaces (Chinese, Japanese) only
// a gap of half an em or more is one: narrower ones are the kerning and
// justification of large type ("ペ ージ").
constexpr int kWordGapDivisor = 5;
constexpr int kUnspacedGapDivisor = 2;

std::u32string JoinedText(const VisualLine& line, std::vector<size_t>* word_start, std::vector<int>* gap_before) {
  std::u32string text;
  for (size_t i = 0; i < line.words.size(); ++i) {
    const Word& w = line.words[i];
    const int gap = i > 0 ? w.left - line.words[i - 1].right : 0;
    const bool unspaced = i > 0 && IsUnspacedLetter(line.words[i - 1].text.back()) && IsUnspacedLetter(w.text.front());
    if ((unspaced ? kUnspacedGapDivisor : kWordGapDivisor) * gap > line.type_size) text += U' ';
    if (word_start) word_start->push_back(text.size());
    if (gap_before) gap_before->push_back(gap);
    text += w.text;
  }
  return text;
}

namespace {

// Leader characters in a row (an ellipsis counts three) that make leaders
// rather than punctuation: ". . ." behind a title, "..." alone.
constexpr int kLeaderRun = 3;
// An ellipsis in a title: three dots, spaced or not, or one ellipsis character.
constexpr size_t kEllipsisLength = 5;
// Behind a title that lost its page number, a run of leaders this long is
// leaders that led to one, not an ellipsis ("Options (...)").
constexpr int kLostLabelRun = 5;
// A word at most this fraction of the type's height is dots, whatever OCR
// read it as: leader dots sit on the baseline, a quarter of a letter high.
constexpr int kDotHeightDivisor = 4;
// A page number without leaders stands apart from its title by more than a
// type size and a half; the gaps between the words of a title are far
// narrower.
constexpr int kLoneLabelGapTimesTwo = 3;  // gap * 2 > 3 * type size
// Words of letters OCR reads dots as ("cece eee ees"): this many in a row.
constexpr size_t kReadLeaderWords = 2;

bool DotHigh(const Word& w, int type_size) { return kDotHeightDivisor * w.height() < type_size; }

bool ZeroOrO(char32_t c) { return c == U'0' || c == U'o'; }

// Whether the line is nothing but leaders: a row of them, or words that
// all read as leaders OCR misread.
bool LeadersOnly(const VisualLine& line, const std::u32string& text) {
  int leaders = 0;
  for (char32_t c : text) {
    if (IsLeaderChar(c)) leaders += LeaderWeight(c);
    else if (c != U' ') {
      leaders = 0;
      break;
    }
  }
  bool read_leaders = !line.words.empty();
  for (const Word& w : line.words) read_leaders = read_leaders && LooksLikeReadLeaders(w.text);
  return leaders >= kLeaderRun || (read_leaders && line.words.size() >= kReadLeaderWords);
}

// Where the title ends, and whether leaders end it.
struct TitleEnd {
  size_t at;
  bool leaders = false;
};

// The first run of leader characters behind some title, before the label
// (OCR reads some of the dots as zeros).
TitleEnd LeaderRunEnd(const std::u32string& text, size_t before_label) {
  int run = 0;
  for (size_t i = 0; i < before_label; ++i) {
    if (ZeroOrO(text[i]) && run > 0) continue;
    if (!IsLeaderChar(text[i])) {
      if (text[i] != U' ') run = 0;
      continue;
    }
    run += LeaderWeight(text[i]);
    if (run < kLeaderRun) continue;
    size_t start = i;
    while (start > 0 && (IsLeaderChar(text[start - 1]) ||
                         (ZeroOrO(text[start - 1]) && start >= 2 && IsLeaderChar(text[start - 2])))) {
      --start;
    }
    // An ellipsis in brackets, "Options (...)", is the title's own.
    size_t after = i + 1;
    while (after < before_label && (IsLeaderChar(text[after]) || text[after] == U' ')) ++after;
    const bool bracketed = start > 0 && (text[start - 1] == U'(' || text[start - 1] == U'[') &&
                           after < before_label && (text[after] == U')' || text[after] == U']') && after - start <= kEllipsisLength;
    if (bracketed) {
      run = 0;
      i = after;
      continue;
    }
    if (!Trimmed(text.substr(0, start)).empty()) return {start, true};
  }
  return {before_label};
}

// A word of dots, much lower than the type, before the label. A dash alone
// is punctuation ("glp_read_graph — read graph"), not leaders.
TitleEnd DotWordEnd(const VisualLine& line, const std::vector<size_t>& word_start, size_t before_label,
                    TitleEnd end) {
  for (size_t w = 1; w < line.words.size() && word_start[w] < end.at; ++w) {
    if (word_start[w] >= before_label) break;
    const std::u32string& t = line.words[w].text;
    if (DotHigh(line.words[w], line.type_size) && t.size() >= kLeastDotWordLength && std::all_of(t.begin(), t.end(), [](char32_t c) {
          return IsLeaderChar(c) || IsDigit(c) || c == U'c' || c == U'e' || c == U'o';
        })) {
      return {word_start[w], true};
    }
  }
  return end;
}

// Words of a quarter of the type's height are dots, whatever OCR read them
// as ("LEE EE EEE"), when nothing but such words follow them up to the
// label; taller words of the letters OCR reads dots as only two or more
// together.
TitleEnd DotWordsBeforeLabel(const VisualLine& line, const std::vector<size_t>& word_start,
                             size_t before_label, TitleEnd end) {
  size_t w = word_start.size();
  while (w > 0 && word_start[w - 1] >= before_label) --w;  // the label's word
  while (w > 0 && word_start[w - 1] >= end.at) --w;         // already cut off
  size_t cut = w;
  while (cut > 0 && DotHigh(line.words[cut - 1], line.type_size)) --cut;
  size_t garbage = 0;
  size_t cut_garbage = cut;
  while (cut_garbage > 1 && LooksLikeReadLeaders(line.words[cut_garbage - 1].text)) {
    --cut_garbage;
    ++garbage;
  }
  if (garbage >= kReadLeaderWords) cut = cut_garbage;
  if (cut < w) return {word_start[cut], true};
  return end;
}

// Whether a number at the end of the line is the entry's page: behind
// leaders, alone on the line, or far to the right of the title.
bool LabelIsPage(const VisualLine& line, const std::u32string& text, const std::vector<size_t>& word_start,
                 const std::vector<int>& gap_before, size_t label_start, bool leaders) {
  if (leaders || Trimmed(text.substr(0, label_start)).empty()) return true;
  size_t i = label_start;
  int weight = 0;
  while (i > 0 && (IsLeaderChar(text[i - 1]) || text[i - 1] == U' ')) {
    if (text[i - 1] != U' ') weight += LeaderWeight(text[i - 1]);
    --i;
  }
  if (weight >= kLeaderRun) return true;
  const auto at = std::find(word_start.begin(), word_start.end(), label_start);
  return at != word_start.end() && at != word_start.begin() &&
         2 * gap_before[at - word_start.begin()] > kLoneLabelGapTimesTwo * line.type_size;
}

// Leaders behind a title that lead to no number: a long run, dots to the
// end of the line, or leaders that run out to where page numbers stand; not
// an ellipsis.
bool LeadsToLostLabel(const VisualLine& line, const std::u32string& text, size_t title_end, int page_right) {
  int weight = 0;
  for (size_t i = title_end; i < text.size(); ++i) {
    if (IsLeaderChar(text[i])) weight += LeaderWeight(text[i]);
  }
  return weight >= kLostLabelRun || DotHigh(line.words.back(), line.type_size) ||
         (weight >= kLeaderRun && 3 * static_cast<int64_t>(line.right) >= kLabelColumnThirds * static_cast<int64_t>(page_right));
}

}  // namespace

namespace {

// Scripts from here on (CJK, kana, Hangul) set no spaces between words.
constexpr char32_t kFirstUnspacedScript = 0x2E80;

// A section number the text layer ran into its title where the title's
// script sets no spaces, or into a command's name: "4.13重要な出来事",
// "24.9\showrefs" -> "4.13 重要な出来事". Only a number with a point
// inside: "3つの" starts a title with a plain number. Latin words run into
// a number are spaced where the numbering is read.
std::u32string SpacedGluedNumber(std::u32string title) {
  if (title.empty() || !IsDigit(title[0])) return title;
  size_t i = 0;
  bool inner_point = false;
  for (; i < title.size() && (IsDigit(title[i]) || title[i] == U'.'); ++i) {
    if (title[i] == U'.' && i + 1 < title.size() && IsDigit(title[i + 1])) inner_point = true;
  }
  if (inner_point && i < title.size() && (title[i] >= kFirstUnspacedScript || title[i] == U'\\')) {
    title.insert(i, 1, U' ');
  }
  return title;
}

}  // namespace

ContentsLine ReadLine(const VisualLine& line, int page_right) {
  ContentsLine out;
  static_cast<Box&>(out) = line;
  out.type_size = line.type_size;
  std::vector<size_t> word_start;
  std::vector<int> gap_before;
  const std::u32string text = JoinedText(line, &word_start, &gap_before);
  if (LeadersOnly(line, text)) {
    out.leaders_only = true;
    return out;
  }
  // The title ends where the leaders begin: a run of leader characters
  // behind some title, a word of dots (much lower than the type), or a run
  // of the letters OCR reads leaders as up to the page number.
  std::optional<Label> label = DressedLabel(text);
  const size_t before_label = label ? label->start : text.size();
  TitleEnd end = LeaderRunEnd(text, before_label);
  end = DotWordEnd(line, word_start, before_label, end);
  if (label) {
    if (const TitleEnd dots = DotWordsBeforeLabel(line, word_start, before_label, end); dots.leaders) end = dots;
    if (LabelIsPage(line, text, word_start, gap_before, label->start, end.leaders)) {
      out.label = label->text;
      const auto at = std::upper_bound(word_start.begin(), word_start.end(), label->number);
      out.label_right = line.words[at - word_start.begin() - 1].right;
    } else {
      end.at = text.size();
    }
  }
  out.title = SpacedGluedNumber(WithSectionNumberWhole(Trimmed(text.substr(0, end.at))));
  if (out.label.empty() && end.leaders && !out.title.empty()) {
    out.lost_label = LeadsToLostLabel(line, text, end.at, page_right);
  }
  if (!out.label.empty() || end.leaders) {
    while (!out.title.empty() && (IsLeaderChar(out.title.back()) || out.title.back() == U' ') &&
           out.title.back() != U'\'' && out.title.back() != U'\u2019') {
      out.title.pop_back();
    }
  }
  return out;
}

}  // namespace quirandelle
