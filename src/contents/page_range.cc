/*
 * Turns a typed list of pages into page numbers and back, and reads a signed offset.
 * ParsePageRange moves one cursor through the text; ReadNumber takes it past a number and the
 * blanks round it, so a "-" or "," is looked for right where the cursor then stands. PageRangeText
 * and ParseOffset work on their own and share no state with it.
 */
#include "contents/page_range.h"

#include "outline/translation.h"
#include <algorithm>

namespace quirandelle {
namespace {

// Page numbers of more digits are refused before they overflow.
constexpr size_t kMostPageDigits = 9;
// An offset of more digits is no offset between page numbers.
constexpr size_t kMostOffsetDigits = 8;

// Leaves `p` at what follows the number and its blanks. The digit loop stops after nine digits,
// and a tenth still standing there makes the read fail, so 1234567890 is refused and not cut to
// 123456789.
bool ReadNumber(std::string_view text, size_t& p, size_t& value) {
  while (p < text.size() && text[p] == ' ') ++p;
  const size_t start = p;
  value = 0;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9' && p - start < kMostPageDigits) value = value * 10 + (text[p++] - '0');
  const bool read = p > start && (p >= text.size() || text[p] < '0' || text[p] > '9');
  while (p < text.size() && text[p] == ' ') ++p;
  return read;
}

}  // namespace

PageRange ParsePageRange(std::string_view text, size_t page_count) {
  std::vector<size_t> range;
  auto fail = [](std::string what) { return PageRange(Failure{Failure::Kind::kMalformed, std::move(what)}); };
  size_t p = 0;
  do {
    size_t first = 0, last = 0;
    if (!ReadNumber(text, p, first)) return fail(translate("quirandelle", "pages are given as numbers, such as 5-7 or 5,7"));
    last = first;
    if (p < text.size() && text[p] == '-') {
      ++p;
      if (!ReadNumber(text, p, last)) return fail(translate("quirandelle", "a range needs a last page, such as 5-7"));
    }
    if (first == 0) return fail(translate("quirandelle", "pages are counted from 1"));
    if (last < first) {
      return fail(Arg(Arg(translate("quirandelle", "the range %1-%2 runs backwards"), static_cast<long long>(first)),
                      static_cast<long long>(last)));
    }
    // With `first` at least 1 and at most `last`, testing `last` bounds both. This must come
    // before the loop below, which would otherwise add up to 999999999 pages for "1-999999999".
    if (last > page_count) {
      return fail(Arg(page_count == 1 ? translate("quirandelle", "page %1: the document has 1 page")
                                      : translate("quirandelle", "page %1: the document has %n pages", nullptr,
                                                  Count(page_count)),
                      static_cast<long long>(last)));
    }
    // A page named again keeps its first place: "3,5-7,6,1" gives 3, 5, 6, 7, 1.
    for (size_t page = first; page <= last; ++page) {
      if (std::find(range.begin(), range.end(), page) == range.end()) range.push_back(page);
    }
  } while (p < text.size() && text[p++] == ',');
  if (p < text.size()) return fail(translate("quirandelle", "pages are given as numbers, such as 5-7 or 5,7"));
  return range;
}

}  // namespace quirandelle

namespace quirandelle {

std::string PageRangeText(const std::vector<size_t>& pages) {
  std::string out;
  for (size_t i = 0; i < pages.size(); ++i) {
    // Only a step of exactly one upwards extends a run, so {7, 5, 6} gives "7, 5-6".
    size_t j = i;
    while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(pages[i]);
    if (j > i) out += "-" + std::to_string(pages[j]);
    i = j;
  }
  return out;
}

std::optional<int64_t> ParseOffset(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // The sign is already gone, so it does not count towards the eight digits, and a sign alone
  // gives none.
  if (text.empty() || text.size() > kMostOffsetDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace quirandelle
