// From printed page labels to the document's pages, and the entries of a
// printed contents as outline text. Where the document's page titles hold the
// printed labels, a label names its page ("Naming■3", "Preface■-#iv");
// otherwise one offset turns the printed numbers into pages, written once as
// an operator part that the lines below carry, so that the text reads like the
// contents page:
//
//   1 Introduction■1+5
//   2 Copyright■2
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contents/contents_extractor.h"
#include "destinations/page_map.h"
#include "outline/destination_fields.h"

namespace quirandelle {

struct PageNumbering {
  enum class Kind {
    kTitles,   // the page titles hold the printed labels
    kOffset,   // document page = printed number + offset
  };
  Kind kind = Kind::kOffset;
  int64_t offset = 0;
  std::optional<int64_t> roman_offset;  // kOffset: the same for roman numerals, when known
  std::string how;                      // for people: how the numbering was found
};

// The document page a printed label stands for; 0 for none.
size_t PageOfLabel(const std::string& label, const PageMap& pages, const PageNumbering& numbering);

// Whether the titles of `pages` hold the printed labels of `entries`: most of
// the labels are titles, and the titles are not simply the page numbers.
bool TitlesHoldLabels(const std::vector<ContentsEntry>& entries, const PageMap& pages);

// Whether the numbers printed on `around` (the pages near the contents, the
// contents pages themselves aside) contradict the page titles: a PDF's page
// labels may count from another page than its printed numbers do.
bool TitlesContradictPrintedNumbers(const std::vector<ContentsPage>& around, const PageMap& pages,
                                    const std::vector<size_t>& contents_pages);

struct FoundOffset {
  std::optional<int64_t> offset;        // none: not found, and `why` says why
  std::optional<int64_t> roman_offset;
  std::string how;
  std::string why;
};

// The offset between printed and document page numbers, from the page numbers
// printed at the top or bottom of `pages` (pages of the body, not the
// contents): each number found votes for its page minus itself. It refuses to
// guess unless at least three pages agree and no other offset has half as
// many votes; roman numbers, which only front matter carries, need two pages
// and no disagreement. On the `contents_pages` themselves only a number that
// stands alone on its line counts.
FoundOffset FindPageOffset(const std::vector<ContentsPage>& pages,
                           const std::vector<size_t>& contents_pages);

// The pages around the contents whose printed numbers tell the offset.
std::vector<size_t> PagesForOffset(const std::vector<size_t>& contents_pages, size_t page_count);

struct ContentsOutline {
  std::string text;  // UTF-8 lines, CR LF between them, none after the last
  size_t entries = 0;
  size_t without_page = 0;           // entries written without a destination
  size_t confirmed = 0;              // entries confirmed on the pages they lead to
  std::vector<std::string> missing;  // labels that name no page: "iv (Preface)", ...
  // The lines (from 0) of entries whose title is no heading of their page,
  // and those entries as people read them: "Preface (page 3)".
  std::vector<size_t> unconfirmed_lines;
  std::vector<std::string> unconfirmed;
  // Inserted above `below`: that line as it must now read, naming the file
  // part it took from the lines above itself; none when it stays as it is.
  std::optional<std::string> below_rewritten;
  // Inserted above lines whose page numbers count with an operator part that
  // the text cannot hand back to them (one with * or /): nothing is written.
  bool cannot_hand_back = false;
};

// The entries as outline text, each destination checked by resolving it the
// way the outline's readers will. `before` is what the lines above the place
// of insertion carry; `below`, the line right under it, when there is one:
// the lines below then lead where they led before.
ContentsOutline WriteContentsOutline(const std::vector<ContentsEntry>& entries, const PageMap& pages,
                                     const PageNumbering& numbering,
                                     const DestinationCarry& before = {},
                                     std::optional<std::string_view> below = std::nullopt);

}  // namespace quirandelle
