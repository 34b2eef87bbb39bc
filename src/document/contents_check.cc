#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <set>

#include "contents/heading_search.h"
#include "contents/run_together.h"
#include "contents/text_layer.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"

namespace quirandelle {
namespace {

// Of the pages around an entry whose printed number is out of order with
// its neighbours', at most this many are searched for its heading: farther
// apart, the neighbours' pages say too little about where it stands.
constexpr size_t kMostPagesBetweenNeighbours = 30;
// At most this many body pages are read to check the entries against.
constexpr size_t kMostPagesSearched = 400;
// Of a scan's body pages where an entry's page is in doubt, at most this
// many are read by OCR to find its heading.
constexpr size_t kMostPagesReadToCheck = 12;

// A title's leading section number as its parts ("2.10" -> 2, 10; "A.1" ->
// 'A' + kLetterNumber, 1); empty for a title without one.
constexpr int kLetterNumber = 100000;
std::vector<int> SectionNumberOf(const std::string& title) {
  const std::string word = title.substr(0, title.find(' '));
  if (word.size() == title.size()) return {};  // a number alone is no section number
  std::vector<int> parts;
  size_t i = 0;
  if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z' && (word.size() == 1 || word[1] == '.')) {
    parts.push_back(kLetterNumber + word[0] - 'A');
    i = 1;
  }
  while (i < word.size()) {
    if (!parts.empty()) {
      if (word[i] != '.') return {};
      if (++i == word.size()) break;  // "2." ends as "2"
    }
    size_t digits = 0;
    int value = 0;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9' && digits < 6) value = value * 10 + (word[i++] - '0'), ++digits;
    if (digits == 0) return {};
    parts.push_back(value);
  }
  return parts;
}

bool FollowsInSequence(const std::vector<int>& previous, const std::vector<int>& n) {
  if (n.size() == 1 && (n[0] == 1 || n[0] == kLetterNumber)) return true;  // a new count, or the appendices
  if (n.size() == previous.size() + 1) {
    return std::equal(previous.begin(), previous.end(), n.begin()) && (n.back() == 0 || n.back() == 1);
  }
  if (n.size() > previous.size()) return false;
  return std::equal(n.begin(), n.end() - 1, previous.begin()) && n.back() == previous[n.size() - 1] + 1;
}

}  // namespace

void UnconfirmNumbersOutOfSequence(std::vector<ContentsEntry>& entries) {
  std::vector<size_t> numbered;
  std::vector<std::vector<int>> numbers;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::vector<int> n = SectionNumberOf(entries[i].title);
    if (n.empty()) continue;
    numbered.push_back(i);
    numbers.push_back(std::move(n));
  }
  // A number stands that follows the one before it or that the one after
  // it follows: a misread one breaks both.
  for (size_t k = 0; k < numbers.size(); ++k) {
    const bool after_previous = k == 0 || FollowsInSequence(numbers[k - 1], numbers[k]);
    const bool before_next = k + 1 == numbers.size() || FollowsInSequence(numbers[k], numbers[k + 1]);
    if (!after_previous && !before_next) entries[numbered[k]].confirmed = false;
  }
}

CheckPlan PlanCheck(const PageMap& pages, const ContentsDraft& draft) {
  CheckPlan plan;
  const std::vector<size_t>& contents_pages = draft.contents_pages;
  const std::vector<ContentsEntry>& entries = draft.entries;
  std::vector<size_t>& entry_pages = plan.entry_pages;
  // A page the numbering found for the entry itself stands for its label.
  for (const ContentsEntry& e : entries)
    entry_pages.push_back(e.found_page != 0 ? e.found_page : PageOfLabel(e.label, pages, draft.numbering));
  const size_t after_contents = *std::max_element(contents_pages.begin(), contents_pages.end()) + 1;
  plan.lost = HeadingSpans(entries, entry_pages, after_contents, pages.size());
  // The pages of the entries before and after each one.
  const size_t n = entries.size();
  std::vector<size_t>&before = plan.before, &after = plan.after;
  before.assign(n, 0), after.assign(n, 0);
  for (size_t i = 1; i < n; ++i)
    before[i] = entry_pages[i - 1] != 0 ? entry_pages[i - 1] : before[i - 1];
  for (size_t i = n - 1; i-- > 0;)
    after[i] = entry_pages[i + 1] != 0 ? entry_pages[i + 1] : after[i + 1];
  // A printed number that leads before the entry above or past the one
  // below, or to no page at all: misread, most likely by OCR.
  const auto out_of_order = [&](size_t i) {
    const size_t p = entry_pages[i];
    if (p == 0 && (entries[i].label.empty() || entries[i].found_page != 0)) return false;
    return before[i] != 0 && after[i] != 0 && before[i] <= after[i] && after[i] - before[i] <= kMostPagesBetweenNeighbours &&
           (p < before[i] || p > after[i]);
  };
  for (size_t i = 0; i < n; ++i) plan.out_of_order.push_back(out_of_order(i));
  std::set<size_t>& wanted = plan.wanted;
  const std::set<size_t> contents(contents_pages.begin(), contents_pages.end());
  const auto want = [&](size_t first, size_t last) {
    for (size_t p = std::max<size_t>(first, 1); p <= std::min(last, pages.size()); ++p) {
      if (wanted.size() >= kMostPagesSearched || contents.count(p)) continue;
      wanted.insert(p);
    }
  };
  for (const HeadingSpan& span : plan.lost) want(span.first, span.last);
  for (size_t i = 0; i < n; ++i) {
    if (plan.out_of_order[i]) want(before[i], after[i]);
  }
  // The pages where an entry's page is in doubt, before those that only
  // confirm one.
  plan.doubtful = wanted;
  // Converters title front pages 1, 2, … as well as the body's: a label
  // titles several pages, and the heading tells which one it means.
  std::vector<std::vector<size_t>>& also_titled = plan.also_titled;
  also_titled.assign(n, {});
  if (draft.numbering.kind == PageNumbering::Kind::kTitles) {
    std::map<std::string_view, std::vector<size_t>> titled;
    for (size_t p = 1; p <= pages.size(); ++p) {
      if (!pages.page(p).title.empty()) titled[pages.page(p).title].push_back(p);
    }
    for (size_t i = 0; i < n; ++i) {
      const auto it = titled.find(entries[i].label);
      if (it == titled.end() || it->second.size() < 2) continue;
      for (const size_t p : it->second) {
        if (p != entry_pages[i]) also_titled[i].push_back(p);
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (entry_pages[i] != 0) want(entry_pages[i] - 1, entry_pages[i] + 1);
  }
  for (size_t i = 0; i < n; ++i) {
    for (const size_t p : also_titled[i]) want(p, p);
  }
  return plan;
}

std::optional<Failure> ReadPagesToCheck(PageTextSource& source, const CheckPlan& plan,
                                        const std::vector<ContentsEntry>& entries, std::vector<ContentsPage>& read) {
  if (plan.wanted.empty()) return std::nullopt;
  if (auto failed = source.TextLayers({plan.wanted.begin(), plan.wanted.end()}, read)) return failed;
  if (!source.Scan()) return std::nullopt;
  // A scan's body has no text either: the pages where an entry's page is
  // in doubt (a number OCR misread or lost) are read by OCR, a few of them.
  // Each entry's heading is looked for page by page from the first page it
  // may stand on, up to the one where it is found: the narrowest searches
  // first, and only those the pages left to read can finish.
  struct Search {
    size_t first, last;
    const std::string* title;
  };
  std::vector<Search> searches;
  for (const HeadingSpan& span : plan.lost) searches.push_back({span.first, span.last, &entries[span.entry].title});
  for (size_t i = 0; i < entries.size(); ++i) {
    if (plan.out_of_order[i]) searches.push_back({plan.before[i], plan.after[i], &entries[i].title});
  }
  std::stable_sort(searches.begin(), searches.end(),
                   [](const Search& a, const Search& b) { return a.last - a.first < b.last - b.first; });
  std::map<size_t, const TextZone*> text;  // the pages with text so far
  for (const ContentsPage& page : read) text[page.page] = &page.text;
  size_t left = kMostPagesReadToCheck;
  std::deque<ContentsPage> by_ocr;
  const auto unread = [&](size_t p) { return !text.contains(p) && !source.HoldsOcrReading(p); };
  const auto has_title = [](size_t p, const TextZone& page, const std::string& title) {
    return PageHeadings({{p, PageLines(page)}}).HasTitle(p, title);
  };
  for (const Search& search : searches) {
    std::vector<size_t> in;
    for (const size_t p : plan.doubtful) {
      if (p >= search.first && p <= search.last) in.push_back(p);
    }
    if (static_cast<size_t>(std::count_if(in.begin(), in.end(), unread)) > left) continue;
    // A heading mostly stands out in larger type: the lines that do are
    // read first, page by page, and the pages whole only where none of
    // them is the heading.
    bool found = false;
    for (const size_t p : in) {
      if (const auto page = text.find(p); page != text.end()) {
        if ((found = has_title(p, *page->second, *search.title))) break;
        continue;
      }
      if (source.progress()) source.progress()(ReadingByOcr(p), kMostPagesReadToCheck - left, kMostPagesReadToCheck);
      PageRead tall = source.ReadTallLines(p);
      if (TookTooLong(tall)) continue;  // the page whole may still tell
      if (!tall.ok()) return tall.failure();
      if (!*tall || !has_title(p, **tall, *search.title)) continue;
      // What the check looks at on that page: its headings, where they hold
      // those of every entry that leads to it; else the page whole.
      bool holds_all = true;
      for (size_t i = 0; i < entries.size() && holds_all; ++i) {
        holds_all = plan.entry_pages[i] != p || has_title(p, **tall, entries[i].title);
      }
      if (!holds_all) {
        if (unread(p)) --left;
        PageRead whole = source.Read(p);
        if (TookTooLong(whole)) break;
        if (!whole.ok()) return whole.failure();
        if (!*whole) break;
        *tall = std::move(*whole);
      }
      by_ocr.push_back({p, std::move(**tall)});
      text[p] = &by_ocr.back().text;
      found = has_title(p, *text[p], *search.title);
      break;
    }
    if (found) continue;
    for (const size_t p : in) {
      if (!text.contains(p)) {
        if (unread(p)) {
          if (source.progress()) source.progress()(ReadingByOcr(p), kMostPagesReadToCheck - left, kMostPagesReadToCheck);
          --left;
        }
        PageRead ocr = source.Read(p);
        if (TookTooLong(ocr)) continue;  // a page to check against, not one of the draft's
        if (!ocr.ok()) return ocr.failure();
        if (!*ocr) continue;
        by_ocr.push_back({p, std::move(**ocr)});
        text[p] = &by_ocr.back().text;
      }
      const auto page = text.find(p);
      if (page != text.end() && has_title(p, *page->second, *search.title)) break;
    }
  }
  read.insert(read.end(), std::make_move_iterator(by_ocr.begin()), std::make_move_iterator(by_ocr.end()));
  return std::nullopt;
}

// Every entry looked for on the page it leads to: a heading there confirms
// it; an entry whose printed number is out of order with its neighbours'
// (OCR misread it) takes the page between them where its heading stands; an
// entry whose printed page the text lost is found by its heading between the
// pages of the entries around it; and a title whose words the text layer ran
// together is spaced as its heading is.
void CheckOnPageTexts(const CheckPlan& plan, const std::vector<ContentsPage>& read, ContentsDraft& draft) {
  std::vector<ContentsEntry>& entries = draft.entries;
  const size_t n = entries.size();
  const std::vector<size_t>& entry_pages = plan.entry_pages;
  const std::vector<HeadingSpan>& lost = plan.lost;
  const std::vector<size_t>&before = plan.before, &after = plan.after;
  const auto out_of_order = [&](size_t i) { return plan.out_of_order[i]; };
  const std::vector<std::vector<size_t>>& also_titled = plan.also_titled;
  if (read.empty()) {
    // A scan's body: no text to look in, and the numbers' order is all
    // that confirms an entry.
    for (size_t i = 0; i < n; ++i) entries[i].confirmed = entry_pages[i] != 0 && !out_of_order(i);
    return;
  }
  std::map<size_t, std::vector<std::string>> lines;
  for (const ContentsPage& page : read) lines[page.page] = PageLines(page.text);
  const PageHeadings headings(lines);
  std::vector<std::string> all_lines;
  for (const auto& [page, page_lines] : lines) all_lines.insert(all_lines.end(), page_lines.begin(), page_lines.end());
  const std::map<std::u32string, size_t> body_words = WordsOf(all_lines);

  const std::vector<size_t> found = FindHeadingPages(entries, lost, lines);
  for (size_t i = 0; i < lost.size(); ++i) {
    if (found[i] == 0) continue;
    entries[lost[i].entry].found_page = found[i];
    ++draft.found_by_heading;
  }
  for (size_t i = 0; i < n; ++i) {
    ContentsEntry& e = entries[i];
    const size_t page = e.found_page != 0 ? e.found_page : entry_pages[i];
    if (page == 0 && !out_of_order(i)) continue;
    // Only what can be checked counts: the page has text to look in.
    if (page == 0 || headings.HasText(page)) ++draft.with_page;
    size_t heading_page = 0;  // where the title stands as a heading
    if (page != 0 && headings.HasTitle(page, e.title)) {
      heading_page = page;
      ++draft.confirmed;
    } else if (out_of_order(i)) {
      for (size_t p = before[i]; p <= after[i] && heading_page == 0; ++p) {
        if (headings.HasTitle(p, e.title)) heading_page = p;
      }
      if (heading_page != 0) {
        e.found_page = heading_page;
        ++draft.corrected;
      }
    } else {
      for (const size_t p : also_titled[i]) {
        if (heading_page == 0 && headings.HasTitle(p, e.title)) heading_page = p;
      }
      if (heading_page != 0) {
        e.found_page = heading_page;
        ++draft.corrected;
      }
      for (const size_t p : {page - 1, page + 1}) {
        if (heading_page == 0 && headings.HasTitle(p, e.title)) heading_page = p;
      }
    }
    // Where its page has text to look in and no heading of it there, the
    // entry is for the user to look at.
    if (page != 0 && headings.HasText(page) && heading_page != page &&
        !(heading_page != 0 && e.found_page == heading_page)) {
      e.unconfirmed = true;
    }
    e.confirmed = page != 0 && (headings.HasText(page) ? !e.unconfirmed : !out_of_order(i) || e.found_page != 0);
    // Text layers of contents pages often lose the spaces between words
    // ("Versionsconseilléespourleslogiciels") where the body keeps them:
    // the title takes the spaces its heading has between the same letters.
    if (heading_page != 0) {
      if (const auto text = headings.FindTitleText(heading_page, e.title)) {
        if (auto spaced = SpacedLike(e.title, *text); spaced && *spaced != e.title) {
          e.title = std::move(*spaced);
          ++draft.spaced;
          continue;
        }
      }
    }
    // Where no heading spaces it, the words the body prints part it.
    if (auto parted = PartedByWords(e.title, body_words)) {
      e.title = std::move(*parted);
      ++draft.spaced;
    }
  }
}

std::optional<Failure> CheckOnPages(PageTextSource& source, const PageMap& pages, ContentsDraft& draft) {
  const CheckPlan plan = PlanCheck(pages, draft);
  std::vector<ContentsPage> read;
  if (auto failed = ReadPagesToCheck(source, plan, draft.entries, read)) return failed;
  CheckOnPageTexts(plan, read, draft);
  return std::nullopt;
}

}  // namespace quirandelle
