#include "contents/page_numbers.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "contents/contents_extractor.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// A run of pages numbered alike is believed from this many pages that print
// a number in it: one lone number is as likely a figure or a year.
constexpr size_t kLeastArabicReadings = 2;
// Roman numbers are short and easily read in a word ("I", "civil"): two
// pages at least, in a run of their own.
constexpr size_t kLeastRomanReadings = 2;

// What a page printed: each number read at its head or foot, as the offset
// it gives (page minus value), by style.
struct Reading {
  NumberStyle style;
  long long offset;
  bool upper = false;  // a roman number in capitals
};

std::vector<Reading> ReadingsOf(size_t page, const TextZone& text) {
  std::vector<Reading> out;
  for (const std::string& number : PrintedPageNumbers(text)) {
    if (const int arabic = ArabicLabelValue(number); arabic > 0) {
      out.push_back({NumberStyle::kArabic, static_cast<long long>(page) - arabic});
    } else if (const int roman = RomanLabelValue(number); roman > 0) {
      out.push_back({NumberStyle::kRoman, static_cast<long long>(page) - roman, number[0] >= 'A' && number[0] <= 'Z'});
    }
  }
  return out;
}

struct Run {
  NumberStyle style;
  long long offset;
  bool upper;
  std::vector<size_t> pages;  // those that print a number of the run, in order
};

}  // namespace

std::string RomanNumeral(int value, bool upper) {
  if (value <= 0 || value >= kRomanLimit) return {};
  static const std::pair<int, const char*> kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                        {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                        {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                        {1, "i"}};
  std::string out;
  for (const auto& [n, digits] : kDigits) {
    while (value >= n) out += digits, value -= n;
  }
  if (upper) {
    for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string PageNumbers::NumberOf(size_t page) const {
  for (const PageNumberRange& r : ranges) {
    if (page < r.first || page > r.last) continue;
    const int value = r.start + static_cast<int>(page - r.first);
    if (r.style == NumberStyle::kArabic) return std::to_string(value);
    if (r.style == NumberStyle::kRoman) return RomanNumeral(value, r.upper);
    return {};
  }
  return {};
}

PageNumbers NumberPages(const std::vector<std::optional<TextZone>>& pages) {
  const size_t n = pages.size();
  std::vector<std::vector<Reading>> readings(n + 1);
  std::map<std::tuple<NumberStyle, long long, bool>, Run> runs;
  for (size_t p = 1; p <= n; ++p) {
    if (!pages[p - 1]) continue;
    readings[p] = ReadingsOf(p, *pages[p - 1]);
    for (const Reading& r : readings[p]) {
      Run& run = runs.try_emplace({r.style, r.offset, r.upper}, Run{r.style, r.offset, r.upper, {}}).first->second;
      if (run.pages.empty() || run.pages.back() != p) run.pages.push_back(p);
    }
  }
  // The runs most pages agree on first; each takes the pages from its first
  // reading to its last that no stronger run has taken.
  std::vector<const Run*> order;
  for (const auto& [key, run] : runs) {
    const size_t least = run.style == NumberStyle::kRoman ? kLeastRomanReadings : kLeastArabicReadings;
    if (run.pages.size() >= least) order.push_back(&run);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Run* a, const Run* b) { return a->pages.size() > b->pages.size(); });
  std::vector<const Run*> owner(n + 2, nullptr);
  for (const Run* run : order) {
    // Only the pages between readings of this run that are still free, and
    // where no taken page lies between.
    const size_t first = run->pages.front(), last = run->pages.back();
    size_t from = first;
    while (from <= last && owner[from] != nullptr) ++from;
    size_t to = from;
    while (to + 1 <= last && owner[to + 1] == nullptr) ++to;
    if (from > last) continue;
    size_t supported = 0;
    for (const size_t p : run->pages) supported += p >= from && p <= to;
    const size_t least = run->style == NumberStyle::kRoman ? kLeastRomanReadings : kLeastArabicReadings;
    if (supported < least) continue;
    for (size_t p = from; p <= to; ++p) owner[p] = run;
  }
  // A range goes on over the pages around it that print nothing: back to
  // its number 1 (a chapter opening, a title page), and on to the next range
  // or the end (blank pages, plates, the index).
  // A number larger than the page's place in the document is no page
  // number of it (a year, a version, "M" for a name): such a page prints
  // none.
  const auto prints_nothing = [&](size_t p) {
    return std::none_of(readings[p].begin(), readings[p].end(), [](const Reading& r) { return r.offset >= 0; });
  };
  for (size_t p = 1; p <= n; ++p) {
    const Run* run = owner[p];
    if (run == nullptr || (p > 1 && owner[p - 1] == run)) continue;
    for (size_t q = p - 1; q >= 1 && owner[q] == nullptr && prints_nothing(q) &&
                           static_cast<long long>(q) - run->offset >= 1;
         --q) {
      owner[q] = run;
    }
  }
  for (size_t p = 1; p <= n; ++p) {
    if (owner[p] == nullptr && p > 1 && owner[p - 1] != nullptr && prints_nothing(p)) owner[p] = owner[p - 1];
  }
  PageNumbers out;
  for (size_t p = 1; p <= n; ++p) {
    const Run* run = owner[p];
    const NumberStyle style = run ? run->style : NumberStyle::kNone;
    const bool upper = run && run->upper;
    const int value = run ? static_cast<int>(static_cast<long long>(p) - run->offset) : 0;
    if (!out.ranges.empty()) {
      PageNumberRange& last = out.ranges.back();
      const bool same = last.style == style && last.upper == upper &&
                        (style == NumberStyle::kNone || last.start + static_cast<int>(p - last.first) == value);
      if (same) {
        last.last = p;
        continue;
      }
    }
    out.ranges.push_back({p, p, style, value, upper});
  }
  // Pages inside a range that printed another number, or none that was read.
  for (size_t p = 1; p <= n; ++p) {
    const Run* run = owner[p];
    if (run == nullptr) continue;
    if (std::none_of(readings[p].begin(), readings[p].end(),
                     [&](const Reading& r) { return r.style == run->style && r.offset == run->offset && r.upper == run->upper; })) {
      if (!readings[p].empty()) out.disagreeing.push_back(p);
      out.doubtful.push_back(p);
    }
  }
  return out;
}

Outcome<PageNumbers> ParseRanges(std::string_view text, size_t page_count) {
  std::vector<PageNumberRange> named;
  bool open_ended = false;  // the last range named runs up to the next
  std::string all(text);
  for (char& c : all) {
    if (c == ';' || c == '\r') c = '\n';
  }
  size_t line_number = 0;
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    start = end + 1;
    ++line_number;
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t") + 1);
    if (line.empty()) continue;
    const auto fail = [&](const std::string& why) {
      return Failure{Failure::Kind::kMalformed, Arg(Arg(translate("quirandelle", "%1: %2"), line), why), line_number};
    };
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      return fail(translate("quirandelle", "a range is PAGES: NUMBERS, such as 15-400: 1-386 or 1-2: none"));
    }
    const auto split = [](std::string part) {
      part.erase(0, part.find_first_not_of(' '));
      part.erase(part.find_last_not_of(' ') + 1);
      const size_t dash = part.find('-');
      return dash == std::string::npos ? std::pair{part, part} : std::pair{part.substr(0, dash), part.substr(dash + 1)};
    };
    const auto [first_text, last_text] = split(line.substr(0, colon));
    // "15-": from page 15 up to the next range, or to the end.
    const bool open = last_text.empty() && first_text != last_text;
    const int first = ArabicLabelValue(first_text), last = open ? first : ArabicLabelValue(last_text);
    if (first <= 0 || last < first) {
      return fail(translate("quirandelle", "the pages are a number or two, such as 15-400, or 15- for all up to the next range"));
    }
    if (static_cast<size_t>(last) > page_count) {
      return fail(Arg(translate("quirandelle", "the document has %1 pages"), static_cast<long long>(page_count)));
    }
    PageNumberRange range{static_cast<size_t>(first), open ? page_count : static_cast<size_t>(last)};
    const std::string numbers_text = line.substr(colon + 1);
    auto [from_text, to_text] = split(numbers_text);
    if (numbers_text.find('-') == std::string::npos) to_text.clear();  // "1": counted on from 1
    if (from_text != "none") {
      const bool roman = ArabicLabelValue(from_text) == 0;
      const int from = roman ? RomanLabelValue(from_text) : ArabicLabelValue(from_text);
      // The last number may be left out: the pages count on from the first.
      const int to = to_text.empty() ? 0 : roman ? RomanLabelValue(to_text) : ArabicLabelValue(to_text);
      if (from <= 0 || (!to_text.empty() && to <= 0)) {
        return fail(translate("quirandelle", "the numbers are arabic or roman, such as 1-386 or i-xii, or none"));
      }
      if (!to_text.empty() && !open && to - from != last - first) {
        return fail(translate("quirandelle", "there are as many numbers as pages"));
      }
      range.style = roman ? NumberStyle::kRoman : NumberStyle::kArabic;
      range.start = from;
      range.upper = roman && from_text[0] >= 'A' && from_text[0] <= 'Z';
    }
    if (!named.empty() && open_ended && range.first > named.back().first) {
      named.back().last = range.first - 1;  // the open range ends where this one starts
    }
    if (!named.empty() && range.first <= named.back().last) {
      return fail(translate("quirandelle", "the ranges go up the pages, each after the one before"));
    }
    open_ended = open;
    named.push_back(range);
  }
  // The pages between the ranges named carry no number.
  PageNumbers out;
  size_t next = 1;
  for (const PageNumberRange& range : named) {
    if (range.first > next) out.ranges.push_back({next, range.first - 1});
    out.ranges.push_back(range);
    next = range.last + 1;
  }
  if (next <= page_count) out.ranges.push_back({next, page_count});
  return out;
}

std::string RangesText(const PageNumbers& numbers) {
  std::string out;
  for (const PageNumberRange& r : numbers.ranges) {
    if (!out.empty()) out += "; ";
    out += std::to_string(r.first);
    if (r.last != r.first) out += "-" + std::to_string(r.last);
    out += ": ";
    const int end = r.start + static_cast<int>(r.last - r.first);
    const auto shown = [&](int value) {
      return r.style == NumberStyle::kRoman ? RomanNumeral(value, r.upper) : std::to_string(value);
    };
    if (r.style == NumberStyle::kNone) {
      out += "none";
    } else {
      out += shown(r.start);
      if (end != r.start) out += "-" + shown(end);
    }
  }
  return out;
}

}  // namespace quirandelle
