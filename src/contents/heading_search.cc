#include "contents/heading_search.h"

#include <algorithm>

#include "contents/contents_pages.h"
#include "contents/letters.h"
#include "contents/numbering.h"
#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

// Whether the numbering of `text` starts with a word ("Chapter 3").
bool NumberedByWord(const std::u32string& text) {
  bool by_word = false;
  NumberingEnd(text, &by_word);
  return by_word;
}

// A line of a contents page ends behind this many leader dots at least.
constexpr size_t kLeaderDots = 3;
// Titles shorter than this (letters and digits) cannot be told from words.
constexpr size_t kShortestTitle = 3;
// Titles this short must match exactly: "MD5" is one letter from "MD4".
constexpr size_t kShortestForgiven = 8;

std::u32string Digits(const std::u32string& key) {
  std::u32string digits;
  for (const char32_t c : key) {
    if (c >= U'0' && c <= U'9') digits += c;
  }
  return digits;
}

bool ReadsAs(const std::u32string& line, const std::u32string& title) {
  if (line == title) return true;
  if (title.size() < kShortestForgiven) return false;
  // Small errors are forgiven in letters, not in numbers: "SHA1" is not
  // "SHA512", however alike the rest.
  if (Digits(line) != Digits(title)) return false;
  // Lengths within a quarter of each other, and four letters in five alike
  // in order: a title OCR misread a letter or two of, not another title.
  constexpr size_t kLengthDifferenceDivisor = 4;
  constexpr double kLeastSimilarity = 0.8;
  const size_t a = line.size(), b = title.size();
  if (kLengthDifferenceDivisor * (a > b ? a - b : b - a) > b) return false;
  return Similarity(line, title) >= kLeastSimilarity;
}

}  // namespace

std::vector<HeadingSpan> HeadingSpans(const std::vector<ContentsEntry>& entries,
                                      const std::vector<size_t>& entry_pages, size_t first_page,
                                      size_t page_count, size_t tail) {
  std::vector<HeadingSpan> spans;
  size_t before = first_page;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entry_pages[i] != 0) {
      before = std::max(before, entry_pages[i]);
      continue;
    }
    if (!entries[i].label_lost) continue;
    size_t after = 0;
    for (size_t k = i + 1; k < entries.size() && after == 0; ++k) after = entry_pages[k];
    const size_t last = after != 0 ? after : std::min(page_count, before + tail);
    if (before >= 1 && before <= last && last <= page_count) spans.push_back({i, before, last});
  }
  return spans;
}

PageHeadings::PageHeadings(const std::map<size_t, std::vector<std::string>>& lines) : texts_(lines) {
  for (const auto& [page, texts] : lines) {
    std::vector<LineKey>& page_keys = keys_[page];
    for (const std::string& text : texts) AddLine(page_keys, text);
    NoteContentsLike(page, texts);
  }
  IndexHeadings();
}

PageHeadings::PageHeadings(const std::map<size_t, BoxedPage>& pages) : boxes_(pages) {
  for (const auto& [page, boxed] : pages) {
    std::vector<LineKey>& page_keys = keys_[page];
    std::vector<std::string> texts;
    for (const BoxedLine& line : boxed.lines) texts.push_back(line.text);
    for (const std::string& text : texts) AddLine(page_keys, text);
    NoteContentsLike(page, texts);
  }
  IndexHeadings();
}

namespace {

// FNV-1a, which goes on from the hash of a key over the key joined to it.
constexpr uint64_t kEmptyKeyHash = 14695981039346656037ull;
uint64_t HashKey(std::u32string_view key, uint64_t hash = kEmptyKeyHash) {
  for (const char32_t c : key) hash = (hash ^ static_cast<uint64_t>(c)) * 1099511628211ull;
  return hash;
}

}  // namespace

void PageHeadings::IndexHeadings() {
  // The lines FindLines would compare a title with, in the forms it joins
  // them into; a hash stands for each, since a match is read again.
  for (const auto& [page, keys] : keys_) {
    for (size_t l = 0; l < keys.size(); ++l) {
      if (keys[l].key.empty() || !keys[l].heading || keys[l].listed) continue;
      for (const bool whole : {false, true}) {
        if (whole && keys[l].whole == keys[l].key) break;
        uint64_t joined = HashKey(whole ? keys[l].whole : keys[l].key);
        if (!whole) heading_index_.emplace_back(joined, page);
        for (size_t count = 2; count <= kMostHeadingLines && l + count - 1 < keys.size(); ++count) {
          joined = HashKey(keys[l + count - 1].key, joined);
          heading_index_.emplace_back(joined, page);
        }
      }
    }
  }
  std::sort(heading_index_.begin(), heading_index_.end());
  heading_index_.erase(std::unique(heading_index_.begin(), heading_index_.end()), heading_index_.end());
}

std::vector<size_t> PageHeadings::PagesHeadedBy(std::string_view title_text) const {
  const std::u32string text = DecodeUtf8(title_text);
  const std::u32string title = TitleKey(text);
  if (title.size() < kShortestTitle) return {};
  std::vector<size_t> pages;
  for (const std::u32string& key : {title, TitleKey(text, nullptr, true)}) {
    const uint64_t h = HashKey(key);
    for (auto it = std::lower_bound(heading_index_.begin(), heading_index_.end(), std::pair{h, size_t{0}});
         it != heading_index_.end() && it->first == h; ++it) {
      pages.push_back(it->second);
    }
  }
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  // A hash that only collides, or a running head behind its numbering word.
  std::erase_if(pages, [&](size_t page) { return !FindLines(page, title_text, false); });
  return pages;
}

namespace {

// A line of a contents or an index: it ends in a page number behind dot
// leaders ("Widths ......... 12").
bool IsContentsLine(const std::u32string& line) {
  size_t end = line.find_last_not_of(U' ');
  if (end == std::u32string::npos) return false;
  size_t start = end + 1;
  while (start > 0 && ((line[start - 1] >= U'0' && line[start - 1] <= U'9') || line[start - 1] == U'i' ||
                       line[start - 1] == U'v' || line[start - 1] == U'x')) {
    --start;
  }
  if (start > end || start == 0) return false;
  size_t dots = 0;
  for (size_t i = 0; i < start; ++i) {
    if (line[i] == U'.' || line[i] == U'\u2026') {
      if (++dots >= kLeaderDots) return true;
    } else if (line[i] != U' ') {
      dots = 0;
    }
  }
  return false;
}

}  // namespace

void PageHeadings::AddLine(std::vector<LineKey>& keys, const std::string& text) {
  // Headings start with their number or a capital; a line of running text
  // that happens to hold the same words mostly does not.
  const std::u32string line = DecodeUtf8(text);
  const size_t first = line.find_first_not_of(U' ');
  const char32_t c = first != std::u32string::npos ? line[first] : 0;
  LineKey key;
  key.heading = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
                (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||  // Latin capitals
                (c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F);
  key.key = TitleKey(line, &key.word_ends);
  key.whole = TitleKey(line, nullptr, true);
  key.behind_word = NumberedByWord(line);
  key.contents = IsContentsLine(line);
  keys.push_back(std::move(key));
}

void PageHeadings::NoteContentsLike(size_t page, const std::vector<std::string>& texts) {
  const std::vector<LineKey>& lines = keys_[page];
  const auto entries = static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [](const LineKey& l) { return l.contents; }));
  bool heading = false;
  for (size_t i = 0; i < texts.size() && i < kContentsHeadingLines; ++i) {
    heading = heading || IsContentsHeading(DecodeUtf8(texts[i]));
  }
  if (!ReadsAsContents(entries, texts.size(), heading)) return;
  contents_like_.insert(page);
  // Its own heading ("Contents", "Concept Index") stands above its first
  // entry; from there on every title is printed as an entry.
  std::vector<LineKey>& marked = keys_[page];
  bool listed = false;
  for (LineKey& line : marked) {
    listed = listed || line.contents;
    line.listed = listed;
  }
}

bool PageHeadings::HasText(size_t page) const {
  const auto it = keys_.find(page);
  return it != keys_.end() && !it->second.empty();
}

bool PageHeadings::IsContentsLike(size_t page) const { return contents_like_.contains(page); }

std::optional<std::pair<size_t, size_t>> PageHeadings::FindLines(size_t page, std::string_view title_text,
                                                                  bool behind_word) const {
  const std::u32string text = DecodeUtf8(title_text);
  const std::u32string title = TitleKey(text), whole_title = TitleKey(text, nullptr, true);
  const bool title_behind_word = NumberedByWord(text);
  if (title.size() < kShortestTitle) return std::nullopt;
  const auto it = keys_.find(page);
  if (it == keys_.end()) return std::nullopt;
  const std::vector<LineKey>& page_keys = it->second;
  for (size_t l = 0; l < page_keys.size(); ++l) {
    // A contents page prints every title: finding one there says nothing.
    if (page_keys[l].key.empty() || !page_keys[l].heading || page_keys[l].listed) continue;
    if (!behind_word && page_keys[l].behind_word && !title_behind_word) continue;
    if (ReadsAs(page_keys[l].key, title)) return std::pair{l, size_t{1}};
    // A long heading wraps onto the lines below it ("Part IV" above
    // "Reference"); a word hyphenated at a line's end joins up, since keys
    // hold letters only. Its numbering may stand on a line of its own
    // ("Appendix B" above "Features"), so the title is also compared with
    // the numbering in.
    for (const bool whole : {false, true}) {
      const std::u32string& wanted = whole ? whole_title : title;
      std::u32string joined = whole ? page_keys[l].whole : page_keys[l].key;
      for (size_t count = 2; count <= kMostHeadingLines && l + count - 1 < page_keys.size(); ++count) {
        if (joined.size() >= wanted.size()) break;
        joined += page_keys[l + count - 1].key;
        if (ReadsAs(joined, wanted)) return std::pair{l, count};
      }
    }
  }
  return std::nullopt;
}

std::optional<HeadingPlace> PageHeadings::FindRunIn(size_t page, std::string_view title_text) const {
  const std::u32string title = TitleKey(DecodeUtf8(title_text));
  if (title.size() < kShortestTitle) return std::nullopt;
  const auto it = keys_.find(page);
  if (it == keys_.end()) return std::nullopt;
  const std::vector<LineKey>& page_keys = it->second;
  for (size_t l = 0; l < page_keys.size(); ++l) {
    const LineKey& line = page_keys[l];
    // The title opens the line and ends with one of its words: "Widths The
    // widths of …", a bold heading run into its paragraph.
    if (!line.heading || line.listed || line.contents || !line.key.starts_with(title) ||
        !std::binary_search(line.word_ends.begin(), line.word_ends.end(), title.size())) {
      continue;
    }
    return PlaceOf(page, l, 1);
  }
  return std::nullopt;
}

HeadingPlace PageHeadings::PlaceOf(size_t page, size_t l, size_t count) const {
  HeadingPlace place;
  const auto boxed = boxes_.find(page);
  if (boxed != boxes_.end() && l + count <= boxed->second.lines.size()) {
    const BoxedLine& a = boxed->second.lines[l];
    const BoxedLine& b = boxed->second.lines[l + count - 1];
    place = {{std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
              std::max(a.top, b.top)},
             boxed->second.width,
             boxed->second.height};
  }
  return place;
}

std::optional<HeadingPlace> PageHeadings::FindTitle(size_t page, std::string_view title) const {
  const auto found = FindLines(page, title, false);
  if (!found) return std::nullopt;
  return PlaceOf(page, found->first, found->second);
}

std::optional<HeadingPlace> PageHeadings::FindTitleBehindItsNumbering(size_t page, std::string_view title) const {
  const auto found = FindLines(page, title, true);
  if (!found) return std::nullopt;
  return PlaceOf(page, found->first, found->second);
}

std::optional<std::string> PageHeadings::FindTitleText(size_t page, std::string_view title) const {
  const auto found = FindLines(page, title);
  if (!found) return std::nullopt;
  const auto [l, count] = *found;
  std::string text;
  for (size_t i = l; i < l + count; ++i) {
    std::string line;
    if (const auto t = texts_.find(page); t != texts_.end() && i < t->second.size()) line = t->second[i];
    if (const auto b = boxes_.find(page); b != boxes_.end() && i < b->second.lines.size()) line = b->second.lines[i].text;
    text += (i > l ? " " : "") + line;
  }
  return text;
}

std::optional<std::string> SpacedLike(std::string_view title_text, std::string_view spaced_text) {
  const std::u32string title = DecodeUtf8(title_text), spaced = DecodeUtf8(spaced_text);
  const auto fold = [](char32_t c) -> char32_t {
    if (c == U'\u2019' || c == U'\u2018') return char32_t{U'\''};
    return Lower(c);
  };
  // The spaced text without its spaces, and where each of its letters was.
  std::u32string letters;
  std::vector<bool> space_before;
  bool space = false;
  for (char32_t c : spaced) {
    if (c == U' ' || c == U'\u00A0') {
      space = true;
      continue;
    }
    letters += fold(c);
    space_before.push_back(space);
    space = false;
  }
  const auto numbering = [](char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.'; };
  // The title's section number may stand apart from its heading in the body
  // ("Глава 1" over "Общие сведения"): then the rest is looked for alone.
  size_t from = 0;
  size_t at = std::u32string::npos;
  for (const bool whole : {true, false}) {
    if (!whole) {
      while (from < title.size() && numbering(title[from])) ++from;
      if (from == 0 || from == title.size()) break;
    }
    std::u32string wanted;
    for (size_t i = from; i < title.size(); ++i) {
      if (title[i] != U' ') wanted += fold(title[i]);
    }
    if (wanted.empty()) return std::nullopt;
    at = letters.find(wanted);
    if (at != std::u32string::npos) break;
  }
  if (at == std::u32string::npos) return std::nullopt;
  std::u32string out = title.substr(0, from);
  if (!out.empty() && title[from] != U' ') out += U' ';
  size_t k = at;
  for (size_t i = from; i < title.size(); ++i) {
    if (title[i] == U' ') {
      if (!out.empty() && out.back() != U' ') out += U' ';
      continue;
    }
    // Not inside a section number: "2.2 .1" is how a layer splits "2.2.1".
    if (k > at && space_before[k] && !out.empty() && out.back() != U' ' &&
        !(numbering(out.back()) && numbering(title[i]))) {
      out += U' ';
    }
    out += title[i];
    ++k;
  }
  return EncodeUtf8(out);
}

std::vector<size_t> FindHeadingPages(const std::vector<ContentsEntry>& entries,
                                     const std::vector<HeadingSpan>& spans,
                                     const std::map<size_t, std::vector<std::string>>& lines) {
  const PageHeadings headings(lines);
  std::vector<size_t> found;
  size_t floor = 0;  // the page found for the entry before
  for (const HeadingSpan& span : spans) {
    size_t page = 0;
    for (size_t p = std::max(span.first, floor); p <= span.last && page == 0; ++p) {
      if (headings.HasTitle(p, entries[span.entry].title)) page = p;
    }
    if (page != 0) floor = page;
    found.push_back(page);
  }
  return found;
}

}  // namespace quirandelle
