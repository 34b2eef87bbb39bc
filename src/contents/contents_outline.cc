#include "contents/contents_outline.h"

#include "outline/translation.h"
#include <algorithm>
#include <map>
#include <set>

#include "destinations/destination.h"
#include "destinations/printed_pages.h"
#include "destinations/written_destination.h"
#include "outline/destination_fields.h"
#include "outline/field_mark.h"

namespace quirandelle {
namespace {

}  // namespace

size_t PageOfLabel(const std::string& label, const PageMap& pages, const PageNumbering& numbering) {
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

namespace {

std::string Operand(int64_t offset) {
  return (offset < 0 ? "-" : "+") + std::to_string(offset < 0 ? -offset : offset);
}

// The operator part a carry hands on, as one signed offset: none counts as
// +0. Nothing for an operator part with * or /, or with two operators.
std::optional<int64_t> CarriedOffset(const DestinationCarry& carry) {
  if (carry.first_operator == 0) return 0;
  if (carry.second_operator != 0) return std::nullopt;
  if (carry.first_operator == '+') return carry.first_operand;
  if (carry.first_operator == '-') return -carry.first_operand;
  return std::nullopt;
}

// Writes the lines one by one and keeps what each hands on to the next.
class ContentsWriter {
 public:
  ContentsWriter(const PageMap& pages, const PageNumbering& numbering, const DestinationCarry& before)
      : pages_(pages), numbering_(numbering), carry_(before) {}

  const DestinationCarry& carry() const { return carry_; }

  // The fields behind the title that lead to `page`, shortest form first;
  // empty when the line is to have no destination. With `offset`, only
  // fields that hand on that operator part.
  std::string Fields(const ContentsEntry& entry, size_t page,
                     std::optional<int64_t> hand_on = std::nullopt) {
    if (page == 0) {
      // A bare title would take the file part of the line before.
      if (carry_.file_part.empty()) return {};
      DestinationCarry probe = carry_;
      ReadDestinationFields("-", probe);
      carry_ = probe;
      return "-";
    }
    const std::string clear = carry_.file_part.empty() ? "" : "-" + std::string(kFieldMarkUtf8);
    const std::optional<int64_t> carried = CarriedOffset(carry_);
    const auto written = WrittenDestination::ForPage(page, pages_);
    if (!written) return hand_on ? std::string() : Fields(entry, 0);
    std::vector<std::string> candidates;
    if (hand_on) {
      const int64_t base = static_cast<int64_t>(page) - *hand_on;
      if (carried == hand_on) candidates.push_back(clear + std::to_string(base));
      candidates.push_back(clear + std::to_string(base) + Operand(*hand_on));
    } else {
      const int arabic = ArabicLabelValue(entry.label);
      if (numbering_.kind == PageNumbering::Kind::kTitles) {
        if (arabic > 0) {
          // The printed number and the offset to its page: every viewer
          // reads that as a page number, where a label is read as a page
          // number by some and as a title by others.
          const int64_t shift = static_cast<int64_t>(page) - arabic;
          if (carried == shift) candidates.push_back(clear + entry.label);
          // Below lines that count with an offset, "+0" sets it aside.
          candidates.push_back(clear + entry.label + (carried == 0 ? "" : "+0"));
          if (shift != 0) candidates.push_back(clear + entry.label + Operand(shift));
        }
        candidates.push_back("-#" + entry.label);
      } else if (arabic > 0) {
        if (carried == numbering_.offset) candidates.push_back(clear + entry.label);
        candidates.push_back(clear + entry.label + Operand(numbering_.offset));
      }
      // Pages no printed number leads to, such as front matter under an offset.
      const std::string number = std::to_string(page);
      candidates.push_back(clear + number + (carried == 0 ? "" : "+0"));
      // With a zero in front where a label takes the plain number.
      if (written->everywhere() && written->leading_zeros() > 0) {
        if (carry_.first_operator == 0) candidates.push_back(clear + written->destination().substr(1));
        candidates.push_back("-" + written->destination());  // under an operator part, as a page name
      }
      candidates.push_back("-#" + pages_.page(page).id);
      // The form every other writer writes, where none of the drafted ones
      // that count with the printed numbers opens the page everywhere.
      candidates.push_back(clear + written->fields());
    }
    // The first that every viewer opens on the page, else the first that
    // djview does.
    const TitledPages printed(&pages_);
    for (const bool alike_only : {true, false}) {
      for (const std::string& fields : candidates) {
        DestinationCarry probe = carry_;
        const DestinationFields read = ReadDestinationFields(fields, probe, &printed);
        if (read.fault != nullptr) continue;
        const std::string destination = StoredDestination(probe, read);
        const Resolution r = ResolveDestination(destination, &pages_);
        if (r.kind != Resolution::Kind::kPage || r.page != page) continue;
        if (alike_only && !OpensEverywhere(destination, page, pages_)) continue;
        carry_ = probe;
        return fields;
      }
    }
    if (hand_on) return {};
    return Fields(entry, 0);
  }

  void Reset(const DestinationCarry& carry) { carry_ = carry; }

 private:
  const PageMap& pages_;
  const PageNumbering& numbering_;
  DestinationCarry carry_;
};

// A title as one line of the notation: no control characters, no field marks.
std::string LineTitle(const std::string& title) {
  std::string out;
  for (size_t i = 0; i < title.size(); ++i) {
    if (IsFieldMarkAt(title, i)) {
      out += "\xE2\x96\xA1";  // the white square in its place
      i += 2;
    } else if (static_cast<unsigned char>(title[i]) < 0x20 || title[i] == 0x7F) {
      out += ' ';  // no breaks, TABs or other control characters in a title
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

bool TitlesContradictPrintedNumbers(const std::vector<ContentsPage>& around, const PageMap& pages,
                                    const std::vector<size_t>& contents_pages) {
  size_t agree = 0, disagree = 0;
  for (const ContentsPage& page : around) {
    if (page.page < 1 || page.page > pages.size()) continue;
    if (std::find(contents_pages.begin(), contents_pages.end(), page.page) != contents_pages.end()) continue;
    const std::string& title = pages.page(page.page).title;
    bool any = false, same = false;
    for (const std::string& number : PrintedPageNumbers(page.text)) {
      if (ArabicLabelValue(number) == 0 && RomanLabelValue(number) == 0) continue;
      any = true;
      same = same || number == title;
    }
    if (!any) continue;
    ++(same ? agree : disagree);
  }
  // A few pages can print a number the converter titled otherwise (a
  // plate, a blank); more than twice as many as agree cannot.
  constexpr size_t kLeastDisagreeing = 3;
  return disagree >= kLeastDisagreeing && disagree > 2 * agree;
}

std::vector<size_t> PagesForOffset(const std::vector<size_t>& contents_pages, size_t page_count) {
  std::set<size_t> pages;
  if (contents_pages.empty()) return {};
  const size_t first = *std::min_element(contents_pages.begin(), contents_pages.end());
  const size_t last = *std::max_element(contents_pages.begin(), contents_pages.end());
  // Front matter for roman numbers, the body for arabic ones.
  for (size_t p = first > 10 ? first - 10 : 1; p <= last && p <= page_count; ++p) pages.insert(p);
  for (size_t p = last + 1; p <= last + 20 && p <= page_count; ++p) pages.insert(p);
  return {pages.begin(), pages.end()};
}

// An offset stands out from the page numbers of three pages that agree;
// roman ones, which only a few front pages print, from two without any
// that disagree.
constexpr int kLeastArabicVotes = 3, kLeastRomanVotes = 2;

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
    if (least < kLeastArabicVotes && second > 0) return std::nullopt;
    return best;
  };
  FoundOffset found;
  int arabic_count = 0, roman_count = 0;
  found.offset = winner(arabic_votes, kLeastArabicVotes, arabic_count);
  found.roman_offset = winner(roman_votes, kLeastRomanVotes, roman_count);
  if (found.offset) {
    found.how = Arg(Arg(Arg(translate("quirandelle", "the page numbers printed on %1 of %2 pages with text put "
                                                     "printed page 1 on page %3"),
                            static_cast<long long>(arabic_count)),
                        static_cast<long long>(pages.size())),
                    static_cast<long long>(1 + *found.offset));
    if (found.roman_offset) {
      found.how += Arg(translate("quirandelle", ", and page i on page %1"), static_cast<long long>(1 + *found.roman_offset));
    }
  } else if (numbered_pages == 0) {
    found.why = translate("quirandelle", "no printed page numbers were found on the pages around the contents");
  } else {
    found.why = translate("quirandelle",
                          "the page numbers printed on the pages around the contents do not agree on one offset");
  }
  return found;
}

ContentsOutline WriteContentsOutline(const std::vector<ContentsEntry>& entries, const PageMap& pages,
                                     const PageNumbering& numbering, const DestinationCarry& before,
                                     std::optional<std::string_view> below) {
  ContentsOutline out;
  ContentsWriter writer(pages, numbering, before);
  std::vector<std::string> lines;
  std::vector<size_t> line_pages;
  std::vector<DestinationCarry> carry_before;  // what each line was written after
  for (const ContentsEntry& entry : entries) {
    ContentsEntry e = entry;
    // A page found by the heading overrides the label: the label was misread,
    // lost, or names a page that the headings deny.
    const bool found = e.found_page >= 1 && e.found_page <= pages.size();
    size_t page = found ? 0 : PageOfLabel(e.label, pages, numbering);
    if (page == 0 && !found && !e.label.empty()) out.missing.push_back(e.label + " (" + e.title + ")");
    if (found) {
      // Written the way the contents would have printed it.
      page = e.found_page;
      if (numbering.kind == PageNumbering::Kind::kTitles) {
        const std::string& title = pages.page(page).title;
        if (!title.empty() && pages.FindTitle(title) == page) e.label = title;
      } else if (static_cast<int64_t>(page) - numbering.offset >= 1) {
        e.label = std::to_string(static_cast<int64_t>(page) - numbering.offset);
      }
    }
    if (e.unconfirmed && page != 0) {
      out.unconfirmed_lines.push_back(lines.size());
      out.unconfirmed.push_back(Arg(Arg(translate("quirandelle", "%1 (page %2)"), e.title), static_cast<long long>(page)));
    }
    carry_before.push_back(writer.carry());
    const std::string fields = writer.Fields(e, page);
    std::string line(static_cast<size_t>(e.depth), '\t');
    line += LineTitle(e.title);
    if (!fields.empty()) {
      line += kFieldMarkUtf8;
      line += fields;
    }
    if (page == 0 || fields.empty()) ++out.without_page;
    if (e.confirmed && page != 0) ++out.confirmed;
    lines.push_back(std::move(line));
    line_pages.push_back(fields.empty() ? 0 : page);
    ++out.entries;
  }
  if (below) {
    // The lines below count their pages on from the operator part handed to
    // them: the last line that names a page hands it back.
    const std::optional<int64_t> wanted = CarriedOffset(before);
    const DestinationCarry& after = writer.carry();
    if (!wanted) {
      out.cannot_hand_back = after.first_operator != before.first_operator ||
                             after.first_operand != before.first_operand ||
                             after.second_operator != before.second_operator ||
                             after.second_operand != before.second_operand;
    } else if (CarriedOffset(writer.carry()) != wanted) {
      size_t k = lines.size();
      while (k > 0 && line_pages[k - 1] == 0) --k;
      out.cannot_hand_back = true;
      if (k > 0) {
        writer.Reset(carry_before[k - 1]);
        const std::string fields = writer.Fields(entries[k - 1], line_pages[k - 1], wanted);
        if (!fields.empty()) {
          lines[k - 1] = std::string(static_cast<size_t>(entries[k - 1].depth), '\t') +
                         LineTitle(entries[k - 1].title) + std::string(kFieldMarkUtf8) + fields;
          // The lines after it name no page and leave the operator part alone.
          for (size_t i = k; i < lines.size(); ++i) {
            writer.Fields(entries[i], 0);
          }
          out.cannot_hand_back = false;
        }
      }
    }
    // A line below that takes its file part from above is given it in full.
    if (!out.cannot_hand_back && writer.carry().file_part != before.file_part) {
      out.below_rewritten = WithOwnFilePart(*below, before.file_part);
    }
  }
  if (out.cannot_hand_back) return out;
  for (const std::string& line : lines) {
    if (!out.text.empty()) out.text += "\r\n";
    out.text += line;
  }
  return out;
}

}  // namespace quirandelle
