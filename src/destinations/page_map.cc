/*
 * Parses djvused's page listing into a PageMap and finds pages by title or identifier.
 * ParsePageList reads the count, then goes line by line, and gives up with nullopt on what it
 * cannot place. The PageMap constructor then indexes the finished list, with numbers from 1 so
 * that 0 can mean no page.
 */
#include "destinations/page_map.h"

#include <algorithm>

namespace quirandelle {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipSpaces(std::string_view s, size_t p) {
  while (p < s.size() && s[p] == ' ') ++p;
  return p;
}

// Reads a run of digits at `p`; false when there is none or it is too long.
bool ReadNumber(std::string_view s, size_t& p, size_t& value) {
  // At most ten digits are read; an eleventh makes the result false. Without any digit `p` stays
  // where it was, which ParsePageList relies on to look for a letter at the same place.
  const size_t start = p;
  value = 0;
  while (p < s.size() && IsDigit(s[p]) && p - start < 10) value = value * 10 + (s[p++] - '0');
  return p > start && (p >= s.size() || !IsDigit(s[p]));
}

}  // namespace

PageMap::PageMap(std::vector<PageEntry> pages) : pages_(std::move(pages)) {
  by_title_.reserve(pages_.size());
  by_id_.reserve(pages_.size());
  for (size_t i = 0; i < pages_.size(); ++i) {
    // The first page with a title or an identifier keeps it.
    if (!pages_[i].title.empty()) by_title_.emplace(pages_[i].title, i + 1);
    // emplace leaves an existing key alone, so with two equal identifiers the lower page number
    // stays.
    by_id_.emplace(pages_[i].id, i + 1);
  }
}

size_t PageMap::Find(const Index& index, std::string_view key) {
  const auto it = index.find(key);
  return it == index.end() ? 0 : it->second;
}

std::optional<PageMap> ParsePageList(std::string_view printed) {
  size_t p = SkipSpaces(printed, 0);
  size_t count = 0;
  if (!ReadNumber(printed, p, count)) return std::nullopt;
  // Skips the rest of the count's line. Without a line break, `p` ends past the text and the loop
  // does not run.
  p = std::min(printed.find('\n', p), printed.size()) + 1;
  std::vector<PageEntry> pages;
  bool title_goes_on = false;  // the last page's title may hold line breaks
  while (p < printed.size()) {
    const size_t eol = printed.find('\n', p);
    const size_t end = eol == std::string_view::npos ? printed.size() : eol;
    const std::string_view line = printed.substr(p, end - p);
    p = end + 1;
    // "%4d P %8d  id[ T=title]" for a page, "     A %8d  id" for other files.
    size_t q = SkipSpaces(line, 0);
    size_t number = 0;
    const bool numbered = ReadNumber(line, q, number);
    q = SkipSpaces(line, q);
    const bool page_line = numbered && q + 1 < line.size() && line[q] == 'P' && line[q + 1] == ' ';
    const bool other_line = !numbered && q + 1 < line.size() && line[q] >= 'A' && line[q] <= 'Z' &&
                            line[q + 1] == ' ';
    if (!page_line && !other_line) {
      if (line.empty() && p >= printed.size()) break;
      // The flag is set only after a titled page was added, so pages.back() exists below.
      if (!title_goes_on) return std::nullopt;
      pages.back().title.push_back('\n');
      pages.back().title.append(line);
      continue;
    }
    title_goes_on = false;
    if (!page_line) continue;
    // Numbers must run 1, 2, 3 without gaps, because PageMap takes a page's number from its
    // position.
    if (number != pages.size() + 1) return std::nullopt;
    q = SkipSpaces(line, q + 1);
    size_t size = 0;
    if (!ReadNumber(line, q, size) || line.substr(q, 2) != "  ") return std::nullopt;
    const std::string_view rest = line.substr(q + 2);
    const size_t title_at = rest.find(" T=");
    PageEntry entry;
    // Without a title, `title_at` is npos and substr takes the whole rest as the identifier.
    entry.id.assign(rest.substr(0, title_at));
    if (title_at != std::string_view::npos) {
      entry.title.assign(rest.substr(title_at + 3));
      title_goes_on = true;
    }
    pages.push_back(std::move(entry));
  }
  // Catches a listing that was cut short.
  if (pages.size() != count) return std::nullopt;
  return PageMap(std::move(pages));
}

}  // namespace quirandelle
