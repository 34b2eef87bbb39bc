// Opening and saving as the user sees them: which document is open, whether
// the text has edits, the questions and messages around djvused's runs. The
// window is a view of it. What the text means (where its lines lead) is the
// OpenOutline's, kept beside it; the window shows what both decide.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/djvused.h"
#include "bridge/file_stamp.h"
#include "destinations/line_destinations.h"
#include "destinations/page_map.h"
#include "destinations/tracked_destinations.h"
#include "document/contents_from_pages.h"
#include "document/questions.h"
#include "document/open_outline.h"
#include "document/outline_page_check.h"
#include "formats/outline_formats.h"
#include "document/outline_document.h"

namespace quirandelle {

// The part after the last '/'.
std::string FileNameOf(const std::string& path);

// The editor's text as the controller reads and changes it, and what the
// window shows beside it.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // The editor's text as it is now.
  virtual const TextLines& Lines() = 0;
  // Replaces the text; the modified flag is cleared.
  virtual void LoadEditorText(std::u16string_view text) = 0;
  virtual bool IsModified() = 0;
  virtual void SetModified(bool modified) = 0;
  // The caret and the selection, for what goes in at the caret.
  virtual Selection CurrentSelection() = 0;
  // Selects line `line` (1-based) without its break and scrolls it into view.
  virtual void SelectLine(size_t line) = 0;
  // The caret at `column` (from 1, in characters) of line `line` (from 1),
  // nothing selected: where a fault is, so that typing mends it there.
  virtual void PlaceCaretAt(size_t line, size_t column) = 0;
  // An edit the program makes, as one undo step.
  virtual void ApplyChange(const EditorChange& change) = 0;
  // The open document's file name ("" for none) and whether there are
  // unsaved edits.
  virtual void ShowTitle(const std::string& document_name, bool edited) = 0;
  // Says what is wrong with the line Save selected; empty clears it.
  virtual void ShowFault(const std::string& text) = 0;
  // A passing word in the status bar, such as what Save stored; empty
  // clears one that no longer holds.
  virtual void ShowNotice(const std::string& text) = 0;
  // Page `page` in the page pane, the place of a heading on it marked.
  virtual void ShowPageMarked(size_t page, const HeadingPlace& place) = 0;
  // Where the lines lead was read anew (the text was opened or stored): the
  // marks and the caret's line are shown again.
  virtual void ShowDestinations() = 0;
  // The document's pages were listed anew (or could not be).
  virtual void PagesChanged() = 0;
};

// Work in progress, around each djvused run or OCR reading.
class WorkView {
 public:
  virtual ~WorkView() = default;
  // The wait cursor, and while the work runs, asked again and again whether
  // it is still wanted; false ends it.
  virtual void BeginWork(const std::string& name) = 0;
  virtual bool KeepWorking(const std::string& name, double seconds) = 0;
  virtual void EndWork() = 0;
  // For work that counts its steps (OCR, page by page): how far it has come.
  virtual void ShowWorkProgress(const std::string& what, size_t done, size_t of) = 0;
};

// Where the file questions start and what they offer first: kept by the
// window across runs, brought up to date by the commands.
struct FilePlaces {
  std::string start_folder;    // Open's without a document: where the user is
  std::string outline_folder;  // Insert's and Export's: the folder used last
  std::optional<OutlineFormat> export_format;  // the format Export wrote last
};

// A line of print taken from a page: its words spaced as the page prints
// them, the page, and where it stands there.
struct TakenLine {
  std::string text;
  size_t page = 0;
  HeadingPlace place;
};

class DocumentController {
 public:
  // The controller has its own private directory for djvused's exchange
  // file, removed with it.
  DocumentController(EditorView& view, Questions& questions, WorkView& work)
      : view_(view), questions_(questions), work_(work), exchange_directory_(exchange_.path()) {}
  const std::string& exchange_directory() const { return exchange_.path(); }
  // Why there is no exchange directory; empty when there is one.
  const std::string& exchange_error() const { return exchange_.error(); }

  const std::string& document_path() const { return document_path_; }
  FilePlaces& places() { return places_; }
  bool busy() const { return busy_; }
  // The open document's pages; null when none is open or they could not be
  // listed, and then `pages_unknown_why` says why.
  const PageMap* pages() const { return pages_ ? &*pages_ : nullptr; }
  const std::string& pages_unknown_why() const { return pages_unknown_why_; }
  // Once the outline was checked against the pages: line `n` (from 0)
  // checked against its page, as the text reads now; none for a line that
  // leads to no page or before any check.
  std::optional<PageFinding> LineFinding(size_t n) const;
  // Outlines opened from now on show the file part on every line.
  void SetEveryDestination(bool on) { every_destination_ = on; }
  bool every_destination() const { return every_destination_; }

  // The document named on the command line, before the window is shown.
  void OpenAtStartUp(const std::string& path);
  // Open and drop: asks about unsaved edits first.
  void OpenCommand();
  void Open(const std::string& path);
  // Reads the open document's outline again, when the text has no edits.
  void ReadAgainIfUnedited();
  // Save; true when the text is stored or there was nothing to store. With
  // `copy_to`, the text goes into a copy of the document there instead,
  // which the window then goes on with.
  bool Save(const std::string& copy_to = {});
  // Save As: asks where, and saves a copy there (Save, for the document itself).
  bool SaveAs();
  // Use This Page: points line `line` (from 0) at page `page` of the
  // document, as one undo step; false when it cannot be pointed there.
  bool UseThisPage(size_t line, size_t page);
  // View › Page Numbers: the book's own page numbers found on its pages,
  // shown for the user to mend, and stored as the pages' titles together
  // with the text (Save), its bookmarks first rewritten where the titles
  // would send them to other pages, as one undo step.
  void PageNumbers();
  // The line of print on page `page` at the point (`fx`, `fy`), as shares of
  // the page's width and height from its top left; none where the page has
  // no text there.
  std::optional<TakenLine> LineOfPrintAt(size_t page, double fx, double fy);
  // The lines of print of page `page` between two heights (shares from the
  // top, either order) as one title: a heading that wraps, the hyphen of a
  // word broken at a line's end taken out. From the text layer only.
  std::optional<TakenLine> LinesOfPrintBetween(size_t page, double from_fy, double to_fy);
  // `taken` put in at the caret as a bookmark to its page, as a sibling of
  // the line below, one undo step; false where it cannot go in.
  bool PutInTakenLine(const TakenLine& taken);
  // The lines of page `page` that read as headings, in order, for the key
  // that steps through them: from the text layer, told beside the pages
  // around it (their running heads); on a page without text, by OCR.
  std::vector<TakenLine> HeadingsOnPage(size_t page);
  // Reads the printed contents on the pages the user names into outline text
  // at the caret; nothing is stored until Save.
  void ContentsFromPages();
  // Outline › Headings from Pages: every page read for the headings of the
  // book's body (by OCR where a page has no text), and the outline they
  // make put in at the caret, for a book without a usable contents.
  void HeadingsFromPages();
  // An outline in another tool's format (or outline text) put in at the
  // caret as one undo step; what could not be taken as it stood is listed.
  void InsertOutlineFromFile();
  // The text written to a file in another tool's format.
  void ExportOutline();
  // Each bookmark's title looked for on its page and near it; the findings
  // listed, one shown or fixed (its page field pointed where the title stands).
  void CheckAgainstPages();
  // Before the text goes (closing, opening another document): asks about
  // unsaved edits; false when the user cancelled or the save failed.
  bool MaySetTextAside();

  // The window came to the front: a document whose outline another program
  // changed meanwhile is read again when the text has no edits, and asked
  // about when it has.
  void NoticeChangesOnDisk();

  // The text has edits since it was loaded or last stored. The empty editor
  // of a start without a document counts as unedited until typed into.
  bool HasUnsavedEdits();
  // The editor tells of every change to its text and to its modified flag.
  void TextChanged();
  void ModifiedChanged();
  // Lines [first, first + removed) of the editor's text became
  // [first, first + inserted).
  void TextEdited(size_t first, size_t removed, size_t inserted);
  // The editor's text as it is now is the one every edit is compared with:
  // as opened, or as stored.
  void TakeTextAsMeant();
  const OpenOutline& outline() const { return outline_; }

 private:
  bool Load(const std::string& path, bool at_start_up);
  void ReportFailure(const char* doing, const std::string& path, const DjvusedOutcome& outcome,
                     bool owned);
  void UpdateTitle();
  // Lines without a title (an empty line is one) join the lines Save asks
  // about, in the order of the lines.
  void AddUntitledLines(std::vector<BrokenDestination>& broken) const;
  // " · also lines 15, 40 (F8 goes to each)": the other lines Save cannot
  // store besides `fault_line` (1-based); empty when there are none.
  std::string OtherRefusedLines(size_t fault_line) const;
  // The open document's pages as listed now; the view is told.
  void AdoptPages(ListedPages listed);
  // What the document on disk was when its outline was last read or stored.
  struct DiskState {
    std::optional<FileStamp> stamp;  // none: not known
    size_t outline_hash = 0;          // of the outline as read, or as stored
    bool hash_of_expression = false;  // stored: the hash is of the s-expression
  };
  void RememberDisk(size_t outline_hash, bool of_expression);
  // True when another program changed the document's outline since; a
  // change that left the outline as it was is taken in silently.
  bool OutlineChangedOnDisk();
  // Reload was chosen: reads the document again once the user lets the
  // unsaved edits go.
  void ReloadUnlessKept();

  EditorView& view_;
  Questions& questions_;
  FilePlaces places_;
  PageTitles titles_to_store_;  // set by Page Numbers for the Save it makes
  std::optional<PageMap> pages_after_titles_;  // the pages as that Save leaves them
  WorkView& work_;
  OpenOutline outline_;
  PrivateDirectory exchange_;  // this run's own, removed with the controller
  std::string exchange_directory_;
  std::string document_path_;
  bool typed_ = false;  // the text changed since start-up or the last load
  bool busy_ = false;   // djvused runs: one run at a time
  bool loading_ = false;  // the view takes a new text
  std::optional<PageMap> pages_;
  std::string pages_unknown_why_;
  // The pages' headings, read at the first check and kept while the document is open.
  std::shared_ptr<const PageHeadings> headings_;
  bool every_destination_ = false;
  Questions::ContentsAnswer contents_answer_;  // the last, offered again
  std::string contents_answer_document_;        // the document it was for
  ContentsPagesRead contents_scanned_;          // a scan's pages OCR read to find its contents
  DiskState disk_;
  std::optional<FileStamp> asked_about_;  // the change last asked about on coming to the front
  bool noticing_ = false;
  bool overwrite_agreed_ = false;  // the user just chose Overwrite: Save stores without asking again
};

}  // namespace quirandelle
