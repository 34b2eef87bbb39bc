#include "contents/heading_search.h"

#include <algorithm>

#include "contents/unicode_text.h"

namespace quirandelle {
namespace {

bool IsDigitOrDot(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.'; }

// Letters and digits in lower case, a leading section number left out: what
// a title and its heading in the body share, whatever the spacing.
std::u32string Key(const std::u32string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == U' ') ++i;
  size_t j = i;
  while (j < text.size() && IsDigitOrDot(text[j])) ++j;
  if (j > i && (j == text.size() || text[j] == U' ' || text[j - 1] == U'.')) i = j;
  std::u32string key;
  for (; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= U'A' && c <= U'Z') c += 32;
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c >= 0xC0) key += c;
  }
  return key;
}

bool ReadsAs(const std::u32string& line, const std::u32string& title) {
  if (line == title) return true;
  // Short titles must match exactly: "MD5" is one letter from "MD4".
  if (title.size() < 8) return false;
  const size_t a = line.size(), b = title.size();
  if (4 * (a > b ? a - b : b - a) > b) return false;
  return Similarity(line, title) >= 0.8;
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
    std::vector<std::u32string>& page_keys = keys_[page];
    for (const std::string& text : texts) AddLine(page_keys, text);
  }
}

PageHeadings::PageHeadings(const std::map<size_t, BoxedPage>& pages) : boxes_(pages) {
  for (const auto& [page, boxed] : pages) {
    std::vector<std::u32string>& page_keys = keys_[page];
    for (const BoxedLine& line : boxed.lines) AddLine(page_keys, line.text);
  }
}

void PageHeadings::AddLine(std::vector<std::u32string>& keys, const std::string& text) {
  // Headings start with their number or a capital; a line of running text
  // that happens to hold the same words mostly does not.
  const std::u32string line = DecodeUtf8(text);
  const size_t first = line.find_first_not_of(U' ');
  const char32_t c = first != std::u32string::npos ? line[first] : 0;
  const bool heading = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
                       (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||  // Latin capitals
                       (c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F);
  // A line that does not start as a heading may still end one begun above.
  keys.push_back(heading ? Key(line) : U"\x01" + Key(line));
}

bool PageHeadings::HasText(size_t page) const {
  const auto it = keys_.find(page);
  return it != keys_.end() && !it->second.empty();
}

std::optional<std::pair<size_t, size_t>> PageHeadings::FindLines(size_t page, std::string_view title_text) const {
  const std::u32string title = Key(DecodeUtf8(title_text));
  if (title.size() < 3) return std::nullopt;
  const auto it = keys_.find(page);
  if (it == keys_.end()) return std::nullopt;
  const std::vector<std::u32string>& page_keys = it->second;
  const auto heading = [](const std::u32string& key) { return key.empty() || key[0] != U'\x01'; };
  const auto letters = [&](const std::u32string& key) {
    return heading(key) ? std::u32string_view(key) : std::u32string_view(key).substr(1);
  };
  for (size_t l = 0; l < page_keys.size(); ++l) {
    if (page_keys[l].empty() || !heading(page_keys[l])) continue;
    if (ReadsAs(page_keys[l], title)) return std::pair{l, size_t{1}};
    if (l + 1 < page_keys.size() && page_keys[l].size() < title.size() &&
        ReadsAs(page_keys[l] + std::u32string(letters(page_keys[l + 1])), title)) {
      return std::pair{l, size_t{2}};
    }
  }
  return std::nullopt;
}

std::optional<HeadingPlace> PageHeadings::FindTitle(size_t page, std::string_view title) const {
  const auto found = FindLines(page, title);
  if (!found) return std::nullopt;
  const auto [l, count] = *found;
  HeadingPlace place;
  const auto boxed = boxes_.find(page);
  if (boxed != boxes_.end() && l + count <= boxed->second.lines.size()) {
    const BoxedLine& a = boxed->second.lines[l];
    const BoxedLine& b = boxed->second.lines[l + count - 1];
    place = {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
             std::max(a.top, b.top), boxed->second.width, boxed->second.height};
  }
  return place;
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
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) return c + 32;
    if (c == U'\u2019' || c == U'\u2018') return char32_t{U'\''};
    return c;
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
