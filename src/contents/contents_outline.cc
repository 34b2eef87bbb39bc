#include "contents/contents_outline.h"

#include <algorithm>
#include <map>
#include <set>

#include "destinations/destination.h"
#include "outline/destination_fields.h"
#include "outline/field_mark.h"

namespace quirandelle {
namespace {

// The page a label is printed for; 0 for none.
size_t LabelPage(const std::string& label, const PageMap& pages, const PageNumbering& numbering) {
  if (label.empty()) return 0;
  if (numbering.kind == PageNumbering::Kind::kTitles) return pages.FindTitle(label);
  int64_t page = 0;
  if (const int arabic = ArabicLabelValue(label); arabic > 0) {
    page = arabic + numbering.offset;
  } else if (const int roman = RomanLabelValue(label); roman > 0 && numbering.roman_offset) {
    page = roman + *numbering.roman_offset;
  }
  return page >= 1 && static_cast<size_t>(page) <= pages.size() ? static_cast<size_t>(page) : 0;
}

std::string Operand(int64_t offset) {
  return (offset < 0 ? "-" : "+") + std::to_string(offset < 0 ? -offset : offset);
}

// Writes the lines one by one and keeps what each hands on to the next.
class ContentsWriter {
 public:
  ContentsWriter(const PageMap& pages, const PageNumbering& numbering)
      : pages_(pages), numbering_(numbering) {}

  // The fields behind the title that lead to `page`, shortest form first;
  // empty when the line is to have no destination.
  std::string Fields(const ContentsEntry& entry, size_t page) {
    if (page == 0) {
      // A bare title would take the file part of the line before.
      if (carry_.file_part.empty()) return {};
      DestinationCarry probe = carry_;
      ReadDestinationFields("-", probe);
      carry_ = probe;
      return "-";
    }
    const std::string clear = carry_.file_part.empty() ? "" : "-" + std::string(kFieldMarkUtf8);
    std::vector<std::string> candidates;
    const int arabic = ArabicLabelValue(entry.label);
    if (numbering_.kind == PageNumbering::Kind::kTitles) {
      if (arabic > 0) candidates.push_back(clear + entry.label);
      candidates.push_back("-#" + entry.label);
    } else if (arabic > 0) {
      const bool carried = carry_.first_operator != 0 && carry_.second_operator == 0 &&
                           (carry_.first_operator == '+' ? carry_.first_operand
                                                         : -carry_.first_operand) ==
                               numbering_.offset &&
                           (carry_.first_operator == '+' || carry_.first_operator == '-');
      if (carried || (numbering_.offset == 0 && carry_.first_operator == 0)) {
        candidates.push_back(clear + entry.label);
      }
      candidates.push_back(clear + entry.label + Operand(numbering_.offset));
    }
    // Pages no printed number leads to, such as front matter under an offset.
    const std::string number = std::to_string(page);
    candidates.push_back(clear + number + (carry_.first_operator != 0 ? "+0" : ""));
    candidates.push_back("-#" + pages_.page(page).id);
    for (const std::string& fields : candidates) {
      DestinationCarry probe = carry_;
      const DestinationFields read = ReadDestinationFields(fields, probe);
      if (read.fault != nullptr) continue;
      const Resolution r = ResolveDestination(StoredDestination(probe, read.page), &pages_);
      if (r.kind == Resolution::Kind::kPage && r.page == page) {
        carry_ = probe;
        return fields;
      }
    }
    return Fields(entry, 0);
  }

 private:
  const PageMap& pages_;
  const PageNumbering& numbering_;
  DestinationCarry carry_;
};

// A title as one line of the notation: no breaks, no TABs, no field marks.
std::string LineTitle(const std::string& title) {
  std::string out;
  for (size_t i = 0; i < title.size(); ++i) {
    if (IsFieldMarkAt(title, i)) {
      out += "\xE2\x96\xA1";  // the white square in its place
      i += 2;
    } else if (title[i] == '\t' || title[i] == '\r' || title[i] == '\n') {
      out += ' ';
    } else {
      out += title[i];
    }
  }
  return out;
}

}  // namespace

bool TitlesHoldLabels(const std::vector<ContentsEntry>& entries, const PageMap& pages) {
  bool any_label_title = false;
  for (size_t n = 1; n <= pages.size(); ++n) {
    const std::string& title = pages.page(n).title;
    if (!title.empty() && title != std::to_string(n)) any_label_title = true;
  }
  if (!any_label_title) return false;
  size_t labels = 0, found = 0;
  for (const ContentsEntry& e : entries) {
    if (e.label.empty()) continue;
    ++labels;
    if (pages.FindTitle(e.label) != 0) ++found;
  }
  return labels > 0 && 2 * found > labels;
}

std::vector<size_t> PagesForOffset(const std::vector<size_t>& contents_pages, size_t page_count) {
  std::set<size_t> pages;
  if (contents_pages.empty()) return {};
  const size_t first = *std::min_element(contents_pages.begin(), contents_pages.end());
  const size_t last = *std::max_element(contents_pages.begin(), contents_pages.end());
  // Front matter for roman numbers, the body for arabic ones.
  for (size_t p = first > 20 ? first - 20 : 1; p <= last && p <= page_count; ++p) pages.insert(p);
  for (size_t p = last + 1; p <= last + 40 && p <= page_count; ++p) pages.insert(p);
  return {pages.begin(), pages.end()};
}

FoundOffset FindPageOffset(const std::vector<ContentsPage>& pages,
                           const std::vector<size_t>& contents_pages) {
  std::map<int64_t, int> arabic_votes, roman_votes;
  size_t numbered_pages = 0;
  for (const ContentsPage& page : pages) {
    std::set<int64_t> arabic, roman;
    const bool contents = std::find(contents_pages.begin(), contents_pages.end(), page.page) !=
                          contents_pages.end();
    for (const std::string& number : PrintedPageNumbers(page.text, contents)) {
      const int64_t p = static_cast<int64_t>(page.page);
      if (const int value = ArabicLabelValue(number); value > 0) arabic.insert(p - value);
      if (const int value = RomanLabelValue(number); value > 0) roman.insert(p - value);
    }
    if (!arabic.empty() || !roman.empty()) ++numbered_pages;
    for (int64_t o : arabic) ++arabic_votes[o];
    for (int64_t o : roman) ++roman_votes[o];
  }
  // The offset most pages agree on, if it stands out.
  auto winner = [](const std::map<int64_t, int>& votes, int least,
                   int& count) -> std::optional<int64_t> {
    std::optional<int64_t> best;
    int best_count = 0, second = 0;
    for (auto [offset, n] : votes) {
      if (n > best_count) {
        second = best_count;
        best_count = n;
        best = offset;
      } else if (n > second) {
        second = n;
      }
    }
    count = best_count;
    if (best_count < least || 2 * second >= best_count) return std::nullopt;
    if (least < 3 && second > 0) return std::nullopt;
    return best;
  };
  FoundOffset found;
  int arabic_count = 0, roman_count = 0;
  found.offset = winner(arabic_votes, 3, arabic_count);
  found.roman_offset = winner(roman_votes, 2, roman_count);
  if (found.offset) {
    found.how = "the page numbers printed on " + std::to_string(arabic_count) + " of " +
                std::to_string(pages.size()) + " pages with text put printed page 1 on page " +
                std::to_string(1 + *found.offset);
    if (found.roman_offset) {
      found.how += ", and page i on page " + std::to_string(1 + *found.roman_offset);
    }
  } else if (numbered_pages == 0) {
    found.why = "no printed page numbers were found on the pages around the contents";
  } else {
    found.why = "the page numbers printed on the pages around the contents do not agree "
                "on one offset";
  }
  return found;
}

ContentsOutline WriteContentsOutline(const std::vector<ContentsEntry>& entries, const PageMap& pages,
                                     const PageNumbering& numbering) {
  ContentsOutline out;
  ContentsWriter writer(pages, numbering);
  for (const ContentsEntry& e : entries) {
    const size_t page = LabelPage(e.label, pages, numbering);
    if (page == 0 && !e.label.empty()) out.missing.push_back(e.label + " (" + e.title + ")");
    const std::string fields = writer.Fields(e, page);
    if (!out.text.empty()) out.text += "\r\n";
    out.text.append(static_cast<size_t>(e.depth), '\t');
    out.text += LineTitle(e.title);
    if (!fields.empty()) {
      out.text += kFieldMarkUtf8;
      out.text += fields;
    }
    if (page == 0) ++out.without_page;
    ++out.entries;
  }
  return out;
}

}  // namespace quirandelle
