// Pages for contents entries whose printed page number the text layer lost
// (OCR often drops the column of numbers): the entry's heading is looked for
// in the body, between the pages of the entries around it, where a heading
// line reads like the entry's title.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contents/contents_extractor.h"

namespace quirandelle {

struct HeadingSpan {
  size_t entry = 0;  // index into the entries
  size_t first = 0, last = 0;  // the pages to look in, from 1
};

// For each entry whose label was lost: the pages from that of the entry with
// a page before it (or `first_page`) to that of the next one (or, past the
// last, at most `tail` pages on). `entry_pages[i]` is entry i's page, 0 for none.
inline constexpr size_t kHeadingSpanTail = 30;
std::vector<HeadingSpan> HeadingSpans(const std::vector<ContentsEntry>& entries,
                                      const std::vector<size_t>& entry_pages, size_t first_page,
                                      size_t page_count, size_t tail = kHeadingSpanTail);

// The page of each span's entry, in order, each not before the page found for
// the one before it: the first page of the span with a line (or two lines
// together) that reads as the title, numbering aside and with small OCR errors
// forgiven. 0 where none does. `lines` holds each page's lines of text.
std::vector<size_t> FindHeadingPages(const std::vector<ContentsEntry>& entries,
                                     const std::vector<HeadingSpan>& spans,
                                     const std::map<size_t, std::vector<std::string>>& lines);

// `title` with the spaces that `spaced` has between the same letters: a text
// layer that lost its spaces ("2.1Systèmed'exploitation") spaced as a heading
// that kept them prints it ("2.1 Système d'exploitation"). The letters must
// be the same, case aside, and `spaced` may hold more around them; only
// spaces are put in. None when the letters are not there.
std::optional<std::string> SpacedLike(std::string_view title, std::string_view spaced);

// Where a title stands on its page: the box of its heading line (or two
// lines), in the page's pixels with y upwards, and the page's size. All zero
// where the lines came without their boxes.
struct HeadingPlace : Box {
  int page_width = 0, page_height = 0;
  bool known() const { return page_width > 0 && page_height > 0 && right > left && top > bottom; }
  bool operator==(const HeadingPlace&) const = default;
};

// A page's lines of text with their boxes, and its size.
struct BoxedPage {
  int width = 0, height = 0;
  std::vector<BoxedLine> lines;
};

// The heading lines of pages, kept as keys (letters and digits, a leading
// section number left out) so that titles can be looked for in them.
class PageHeadings {
 public:
  explicit PageHeadings(const std::map<size_t, std::vector<std::string>>& lines);
  explicit PageHeadings(const std::map<size_t, BoxedPage>& pages);
  // Whether the page has text at all.
  bool HasText(size_t page) const;
  // Whether a heading line of the page (or two together) reads as `title`,
  // numbering aside and with small OCR errors forgiven; false for titles
  // too short to tell.
  bool HasTitle(size_t page, std::string_view title) const { return FindLines(page, title).has_value(); }
  // The same, with where the heading stands.
  std::optional<HeadingPlace> FindTitle(size_t page, std::string_view title) const;
  // The same, with the heading's text as the page prints it (two lines
  // joined by a space).
  std::optional<std::string> FindTitleText(size_t page, std::string_view title) const;
  // The same, also where the line's numbering starts with a word that the
  // title leaves out ("Appendix A Compiler options" for "A Compiler
  // options"); a running head ("ГЛАВА 3. ОБЪЕКТЫ") reads so too, so this is
  // the less sure sign.
  std::optional<HeadingPlace> FindTitleBehindItsNumbering(size_t page, std::string_view title) const;
  // A line of the page that the title opens, ending with one of the line's
  // words: a heading run into its paragraph ("Widths The widths of …").
  std::optional<HeadingPlace> FindRunIn(size_t page, std::string_view title) const;
  // The page reads as a contents (or an index): its lines end in page
  // numbers behind leaders. Titles are looked for only above its entries.
  bool IsContentsLike(size_t page) const;
  // The pages, in order, where FindTitle finds a heading line (or lines)
  // that reads as `title` letter for letter, numbering aside: looked up in
  // an index of every page's headings, not by reading the pages again.
  std::vector<size_t> PagesHeadedBy(std::string_view title) const;

  // A heading wraps onto this many lines at most.
  static constexpr size_t kMostHeadingLines = 3;

 private:
  struct LineKey {
    std::u32string key;             // letters and digits, numbering left out
    std::u32string whole;           // the same with the numbering in
    bool behind_word = false;       // its numbering starts with a word ("Chapter 3")
    std::vector<size_t> word_ends;  // the key's length at the end of each word
    bool heading = false;           // it starts as a heading does
    bool contents = false;          // it reads as a line of a contents
    bool listed = false;            // on a contents page, at or below its first entry
  };
  void AddLine(std::vector<LineKey>& keys, const std::string& text);
  void NoteContentsLike(size_t page, const std::vector<std::string>& texts);
  // The heading line (or lines) of `page` that reads as `title`, from 0, and
  // how many lines it takes; none when no line does.
  std::optional<std::pair<size_t, size_t>> FindLines(size_t page, std::string_view title, bool behind_word = true) const;
  HeadingPlace PlaceOf(size_t page, size_t line, size_t count) const;
  void IndexHeadings();
  std::map<size_t, std::vector<LineKey>> keys_;
  std::set<size_t> contents_like_;
  std::map<size_t, std::vector<std::string>> texts_;
  std::map<size_t, BoxedPage> boxes_;  // empty where the lines came without boxes
  // (hash of a heading's key, page), sorted: each heading line's key, and
  // its keys joined with the lines a wrapped heading goes on to.
  std::vector<std::pair<uint64_t, size_t>> heading_index_;
};

}  // namespace quirandelle
