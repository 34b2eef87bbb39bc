// The open outline's text as the program understands it, without a window:
// where each line leads, which lines an edit elsewhere sent elsewhere, and
// the edits that point a line at a page, give changed lines their pages back
// or put a draft of the printed contents in. Each edit is returned as an
// EditorChange for the editor to apply; nothing here changes the text.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "destinations/page_map.h"
#include "destinations/printed_pages.h"
#include "destinations/tracked_destinations.h"
#include "destinations/written_destination.h"
#include "document/contents_from_pages.h"
#include "editing/editing_commands.h"

namespace quirandelle {

// The editor's text, whole and by lines. The widget keeps its lines apart
// already, so a line is found without scanning the text in front of it.
class TextLines {
 public:
  virtual ~TextLines() = default;
  // UTF-16, CR LF between lines, none after the last.
  virtual const std::u16string& Text() const = 0;
  virtual size_t LineCount() const = 0;
  // Line `n` (from 0) as UTF-8, without its break.
  virtual std::string Line(size_t n) const = 0;
  // Where line `n` stands in Text(), without its break.
  virtual Selection LineSpan(size_t n) const = 0;
};

// TextLines over a text of its own.
class PlainTextLines : public TextLines {
 public:
  explicit PlainTextLines(std::u16string text);
  const std::u16string& Text() const override { return text_; }
  size_t LineCount() const override { return starts_.size(); }
  std::string Line(size_t n) const override;
  Selection LineSpan(size_t n) const override;

 private:
  std::u16string text_;
  std::vector<size_t> starts_;
};

// What the status bar and the page pane show for the caret's line.
struct CaretLine {
  size_t line = 0;                 // from 0
  std::string destination;         // as stored; empty for none
  const char* fault = nullptr;     // the line is malformed: what is wrong
  Resolution resolution;           // what the destination is in the document
  std::string status;              // for the status bar; empty for an empty text
};

// A line that Save would refuse, or that leads elsewhere than its reader
// would expect.
struct LineProblem {
  enum class Kind {
    kMalformed,  // its fields cannot be read: Save refuses it
    kTooDeep,    // more than one level deeper than the line above: Save refuses it
    kChanged,    // an edit elsewhere sent it elsewhere
    kNoPage,     // it leads to no page of the document
    kUntitled,   // it has no title: an empty line is stored as a bookmark without one
    kUnconfirmed,  // drafted from the contents, and its title is no heading of its page
  };
  size_t line = 0;  // from 0
  Kind kind = Kind::kMalformed;
  bool refused() const { return kind == Kind::kMalformed || kind == Kind::kTooDeep; }
  bool operator==(const LineProblem&) const = default;
};

// Contents put in at the caret, or why they cannot go there.
struct PlacedContents {
  std::optional<EditorChange> change;
  std::string summary;  // what the entries are, for the status bar
  std::string why;      // no change: why not
  std::vector<std::string> unconfirmed;  // the lines, as written, whose titles are no headings of their pages
  size_t entries = 0, confirmed = 0;     // the entries put in, and those confirmed on their pages
};

class OpenOutline {
 public:
  // The text now leads where it is meant to: as opened or as stored. Every
  // later edit is compared with it.
  void Reset(const TextLines& lines);
  // Lines [first, first + removed) became [first, first + inserted).
  void Follow(size_t first, size_t removed, size_t inserted, const TextLines& lines);

  const TrackedDestinations& tracked() const { return tracked_; }
  // The lines, from 0, that lead elsewhere than they did although nobody
  // touched them.
  const std::vector<size_t>& changed_lines() const { return tracked_.changed_lines(); }
  std::vector<ChangedDestination> Changed(const TextLines& lines) const;

  // What the status line and the pane say of line `n` (from 0).
  CaretLine DescribeLine(size_t n, const TextLines& lines, const PageMap* pages) const;

  // The document's pages now (none: not known), against which the lines'
  // destinations are checked.
  void SetPages(const PageMap* pages);
  // Every line with a problem, in order; a line with more than one has the
  // first of its kinds in the order of LineProblem::Kind. Kept up to date
  // by every change, for the lines the change touched.
  const std::vector<LineProblem>& Problems() const { return problems_; }
  // The same, found again line by line.
  std::vector<LineProblem> ScanProblems() const;
  // What the last change did to Problems(): the problems of lines
  // [first, first + removed) became those of [first, first + inserted), the
  // lines below moving with theirs; or every line's anew. Each change counts
  // one revision up, so that a viewer that missed one knows.
  struct ProblemsChange {
    uint64_t revision = 0;
    bool all = true;
    size_t first = 0, removed = 0, inserted = 0;
  };
  const ProblemsChange& problems_change() const { return problems_change_; }

  // Line `n` pointed at `page`, the next line taking over what it must so
  // that it leads where it did; none when no field of the line can lead
  // there.
  std::optional<EditorChange> UseThisPage(const TextLines& lines, size_t n, size_t page,
                                          const PageMap& pages) const;
  // Lines [first, last] (from 0) moved `offset` pages, as when the offset
  // they count their pages with is off: one operator part set on the first
  // line and carried down the run, and the one in force before handed back
  // to the line below it, so that every other line still leads where it
  // did. Where the operators cannot carry the move (they end in "*" or "/"),
  // each line of the run is pointed at its page. One undo step; none when a
  // line of the run cannot be moved so.
  std::optional<EditorChange> MovePages(const TextLines& lines, size_t first, size_t last, int64_t offset,
                                        const PageMap& pages) const;
  // Where lines [first, last] lead now is meant: not changes by an edit above.
  void Accept(size_t first, size_t last);
  // The changed lines given their old destinations; one undo step, or none.
  std::optional<EditorChange> KeepTheirPages(const TextLines& lines) const;
  // The draft written for the place at `selection`, so that the lines below
  // still lead where they did.
  PlacedContents PlaceContents(const TextLines& lines, Selection selection, const ContentsDraft& draft,
                               const PageMap& pages) const;
  // The drafted lines whose titles are no headings of their pages (as
  // PlaceContents named them) stay marked while they read as drafted.
  void MarkUnconfirmed(const std::vector<std::string>& lines);
  void ClearUnconfirmed();
  // Outline text from elsewhere (UTF-8, a line break after each line) put in
  // at `selection` as siblings of the line below it: each of its lines leads
  // where it leads on its own, and the lines below where they led. The
  // lines numbered in `unconfirmed_lines` (from 0, ascending) are named in
  // the result's `unconfirmed` as they were written.
  PlacedContents PlaceOutline(const TextLines& lines, Selection selection, std::string_view outline_text,
                              const std::vector<size_t>& unconfirmed_lines = {}) const;
  // A line of print taken from a page (Put In Line From Page) put in at
  // `selection` with the destination written for its page: a sibling of
  // the line below, deeper where its numbering says so beside the line above.
  PlacedContents PlaceTakenLine(const TextLines& lines, Selection selection, std::string_view title,
                                const WrittenDestination& written) const;
  // The lines whose destination opens different pages in different viewers,
  // rewritten to the destination every viewer opens on the page this program
  // shows for them, where there is one; every other line still leads where
  // it did. None when no line needs it.
  struct PortableChange {
    EditorChange change;
    size_t lines = 0;  // how many destinations were made portable
  };
  std::optional<PortableChange> MakePortable(const TextLines& lines, const PageMap& pages) const;

 private:
  void Reread(const TextLines& lines);
  // " · +2 taken over from line 5": what line `n` takes over from a line
  // above and leads elsewhere by, so that it is seen where it acts.
  std::string CarriedNote(size_t n, std::string_view text) const;
  bool TooDeep(size_t n) const;
  // The problem of line `n`, if it has one; `changed` when it is marked as such.
  std::optional<LineProblem::Kind> ProblemOf(size_t n, bool changed) const;
  void FindAllProblems();
  // Lines [first, first + removed) became [first, first + inserted): their problems found again.
  void FindProblems(size_t first, size_t removed, size_t inserted);
  TrackedDestinations tracked_;
  std::vector<LineProblem> problems_;
  ProblemsChange problems_change_;
  const PageMap* pages_ = nullptr;
  // The pages by the numbers they print, for the lines that name one; its
  // own place, so that the index's pointer to it survives a move.
  std::unique_ptr<TitledPages> printed_ = std::make_unique<TitledPages>();
  std::unordered_set<uint64_t> unconfirmed_;  // the hashes of drafted lines not confirmed
  // Per destination number: 1 when it leads to no page, 0 when it does, -1
  // not yet known. Numbers last until the next Reset.
  mutable std::vector<int8_t> no_page_;
};

// "12 entries from the contents; …": what a placed draft holds.
std::string DescribeContents(const ContentsDraft& draft, const ContentsOutline& outline);

// Before the pages' titles change from those of `before` to those of
// `after`: the lines whose destination would then open another page than
// the one this program shows for it now, in any viewer, rewritten to the
// destination every viewer opens on that page. None when no line needs it.
std::optional<OpenOutline::PortableChange> KeepPagesUnderNewTitles(const TextLines& lines, const PageMap& before,
                                                                   const PageMap& after);

}  // namespace quirandelle
