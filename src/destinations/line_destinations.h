// Where the lines of outline text point: for any line, the destination that
// Save stores for it, found with the writer's own reading of the fields and
// of what earlier lines carry, and what that destination is in the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "destinations/destination.h"
#include "outline/destination_fields.h"
#include "outline/text_fault.h"

namespace quirandelle {

struct LineDestination {
  std::string_view title;   // without the leading TABs; a pair of field marks is a line break
  std::string destination;  // as stored
  TextFault fault;  // the fields are malformed: what, and at which column
  bool malformed() const { return bool(fault); }
};

// A title as shown in lists: a pair of field marks (a line break) or a
// single one becomes a space.
std::string ShownTitle(std::string_view title);

// One line of UTF-8 outline text without its line break, given the carry of
// the lines above; `carry` becomes the carry for the line below.
// A printed page number ("■p153") is found in `printed`.
LineDestination ReadLineDestination(std::string_view line, DestinationCarry& carry,
                                    const PrintedPages* printed = nullptr);

// "⚠ line 12, column 3: a number is expected here" for a malformed line, else
// what DescribeDestination says.
std::string DescribeLine(size_t line_number, const LineDestination& line, const PageMap* pages);
// "#12", "#xiv": a destination by the book's own page number, which viewers
// that read page titles and viewers that count pages take differently; the
// window says so once for the document, not on each such line.
bool LeadsByPrintedNumber(std::string_view destination);

struct BrokenDestination {
  size_t line = 0;  // 1-based
  std::string title;  // as shown: a pair of field marks becomes a space
  std::string destination;
  std::string why;
  bool untitled = false;  // not a destination at fault: the line has no title
  bool viewers_differ = false;  // it leads to a page, but not the same one in every viewer
};

// Each line of `utf8_text` (lines ended by CR LF or by the end of the text)
// with its number from 1 and where it leads, read in order.
void ForEachLineDestination(std::string_view utf8_text,
                            const std::function<void(size_t line, const LineDestination& read)>& visit,
                            const PrintedPages* printed = nullptr);

// Every bookmark of `utf8_text` (lines ended by CR LF or by the end of the
// text) whose destination points to no page of the document. Lines with
// malformed fields are not reported here; Save reports them.
std::vector<BrokenDestination> FindBrokenDestinations(std::string_view utf8_text, const PageMap& pages);

// What each line of a text carries to the next, kept up to date as the text
// changes, so that the carry in force at any line is known without reading
// the lines above it again.
class DestinationIndex {
 public:
  // The UTF-8 text of line `n` (from 0), without its line break.
  using LineSource = std::function<std::string(size_t n)>;

  DestinationIndex();
  // Where lines that name a printed page number find it; none to read them
  // as faults. Kept, not copied: it must outlive the index's use.
  void SetPrintedPages(const PrintedPages* printed) { printed_ = printed; }
  const PrintedPages* printed_pages() const { return printed_; }
  // The whole text, UTF-8 with CR LF line breaks.
  void Reset(std::string_view utf8_text);
  void Reset(size_t line_count, const LineSource& line);
  // The same, telling `read` what each line leads to as it is read.
  using LineRead = std::function<void(size_t n, std::string_view text, const LineDestination& read)>;
  void Reset(size_t line_count, const LineSource& line, const LineRead& read);
  void Reset(const std::vector<std::string_view>& lines, const LineRead& read);
  // Lines [first, first + removed) of the text became [first, first + inserted).
  // Only those are read again, and the lines below as long as what they carry
  // differs from before. False, and nothing changed, when the counts do not fit.
  // `read_up_to`, when given, becomes the end of the lines read again: no
  // line from there on leads elsewhere than before.
  bool Update(size_t first, size_t removed, size_t inserted, const LineSource& line,
              size_t* read_up_to = nullptr);

  size_t line_count() const { return after_.size(); }
  // The carry in force at the start of line `n`.
  const DestinationCarry& CarryBefore(size_t n) const {
    return carries_[n == 0 || n > after_.size() ? 0 : after_[n - 1]];
  }
  // Line `n` with the text `text`.
  LineDestination Resolve(size_t n, std::string_view text) const;

 private:
  // Reads line text `text` after `carry_index` and returns the index of its carry.
  uint32_t Step(uint32_t carry_index, std::string_view text, LineDestination* read = nullptr);
  void CompactIfNeeded();

  std::vector<uint32_t> after_;            // per line: index in carries_ of the carry behind it
  std::vector<DestinationCarry> carries_;  // [0] is the empty carry
  DestinationCarry scratch_;
  const PrintedPages* printed_ = nullptr;
};

}  // namespace quirandelle
