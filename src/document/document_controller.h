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
#include "destinations/line_destinations.h"
#include "destinations/page_map.h"
#include "destinations/tracked_destinations.h"
#include "document/contents_from_pages.h"
#include "document/open_outline.h"
#include "document/outline_page_check.h"
#include "formats/outline_formats.h"
#include "document/outline_document.h"

namespace quirandelle {

// The part after the last '/'.
std::string FileNameOf(const std::string& path);

// What the controller needs of the window and of the user.
class DocumentView {
 public:
  enum class SaveAnswer { kSave, kDiscard, kCancel };
  enum class BrokenAnswer { kSaveAnyway, kShow, kCancel, kKeepTheirPages };
  enum class DiskAnswer { kOverwrite, kReload, kCancel };
  enum class PortableAnswer { kMakePortable, kKeepAsIs, kCancel };

  virtual ~DocumentView() = default;
  // The editor's text as it is now.
  virtual const TextLines& Lines() = 0;
  // Replaces the text; the modified flag is cleared.
  virtual void LoadEditorText(std::u16string_view text) = 0;
  virtual bool IsModified() = 0;
  virtual void SetModified(bool modified) = 0;
  // Selects line `line` (1-based) without its break and scrolls it into view.
  virtual void SelectLine(size_t line) = 0;
  // The caret at `column` (from 1, in characters) of line `line` (from 1),
  // nothing selected: where a fault is, so that typing mends it there.
  virtual void PlaceCaretAt(size_t line, size_t column) = 0;
  // The open document's file name ("" for none) and whether there are
  // unsaved edits.
  virtual void ShowTitle(const std::string& document_name, bool edited) = 0;
  // Says what is wrong with the line Save selected; empty clears it.
  virtual void ShowFault(const std::string& text) = 0;
  // An empty path means cancelled.
  virtual std::string ChooseDocumentToOpen(const std::string& start) = 0;
  virtual std::string ChooseDocumentToSave(const std::string& start) = 0;
  // Save As: where the copy goes; a file there is replaced once the user
  // says so.
  virtual std::string ChooseCopyToSave(const std::string& start) = 0;
  virtual SaveAnswer AskSaveChanges(const std::string& name) = 0;
  // "NAME has changed on disk since it was opened": another program stored
  // an outline in it meanwhile.
  virtual DiskAnswer AskChangedOnDisk(const std::string& name) = 0;
  // Reload was chosen while the text has edits: true lets them go and
  // reads the document again; nothing is stored either way.
  virtual bool AskDiscardEditsToReload(const std::string& name) = 0;
  // Before a save that would store bookmarks that point to no page, or that
  // an edit elsewhere moved (kKeepTheirPages is offered only for those).
  virtual BrokenAnswer AskAboutBrokenDestinations(const std::vector<BrokenDestination>& broken,
                                                  const std::vector<ChangedDestination>& changed) = 0;
  // Before a save that would store `count` destinations that viewers open
  // on different pages, each of which has one that every viewer opens on
  // the same page.
  virtual PortableAnswer AskMakePortable(size_t count) = 0;
  // The findings of Check Against Pages, the first from line `from_line`
  // (from 1) on chosen; what the user chose to do with one: show it, point
  // its line at the page its title stands on, or move the run it belongs to.
  struct FindingAnswer {
    enum class Action { kClose, kShow, kFix, kFixRun } action = Action::kClose;
    size_t finding = 0;  // index into the check's findings
  };
  virtual FindingAnswer ShowPageFindings(const PageCheck& check, size_t from_line) = 0;
  // Page `page` in the page pane, the place of a heading on it marked.
  virtual void ShowPageMarked(size_t page, const HeadingPlace& place) = 0;
  // An edit the program makes, as one undo step.
  virtual void ApplyChange(const EditorChange& change) = 0;
  // Where the lines lead was read anew (the text was opened or stored): the
  // marks and the caret's line are shown again.
  virtual void ShowDestinations() = 0;
  // The document's pages were listed anew (or could not be).
  virtual void PagesChanged() = 0;
  // Contents from Pages: which pages hold the printed contents ("5-7") and,
  // optionally, the offset; `problem` says what was wrong with the last
  // answer. False when the user cancelled.
  struct ContentsAnswer {
    std::string pages;
    std::string offset;  // empty: found from the document
    bool pages_found = false;  // `pages` are those found to hold contents, not yet the user's
    // Tesseract's languages for pages without text ("fra+eng"); empty:
    // those of the document's own text, else the user's and English.
    std::string languages;
    std::string languages_found;  // those a scan was read in to find its contents
    bool ocr_always = false;      // read the pages by OCR even where they have text
  };
  virtual bool AskContentsPages(const PageMap& pages, const std::string& problem,
                                ContentsAnswer& answer) = 0;
  // The caret and the selection, for what goes in at the caret.
  virtual Selection CurrentSelection() = 0;
  // Insert Outline From File: the file; empty when cancelled.
  virtual std::string ChooseOutlineFileToInsert() = 0;
  // The format `file` is in, when its content leaves that open; `likely`
  // (possibly empty) first. None when cancelled.
  virtual std::optional<OutlineFormat> AskOutlineFormat(const std::string& file,
                                                        const std::vector<OutlineFormat>& likely) = 0;
  // Export Outline: the file to write and its format; empty when cancelled.
  virtual std::string ChooseExportFile(OutlineFormat& format) = 0;
  // A passing word in the status bar, such as what Save stored; empty
  // clears one that no longer holds.
  virtual void ShowNotice(const std::string& text) = 0;
  // `owned`: the window owns the box; false while the window is not there yet.
  // An empty caption is the program's name.
  virtual void ShowMessage(const std::string& caption, const std::string& text, bool owned) = 0;
  // Around each djvused run: the wait cursor, and while it runs, asked again
  // and again; false ends the run.
  virtual void BeginWork(const std::string& name) = 0;
  virtual bool KeepWorking(const std::string& name, double seconds) = 0;
  virtual void EndWork() = 0;
  // For work that counts its steps (OCR, page by page): how far it has come.
  virtual void ShowWorkProgress(const std::string& what, size_t done, size_t of) {
    (void)what, (void)done, (void)of;
  }
};

class DocumentController {
 public:
  // The controller has its own private directory for djvused's exchange
  // file, removed with it.
  explicit DocumentController(DocumentView& view) : view_(view), exchange_directory_(exchange_.path()) {}
  const std::string& exchange_directory() const { return exchange_.path(); }
  // Why there is no exchange directory; empty when there is one.
  const std::string& exchange_error() const { return exchange_.error(); }

  const std::string& document_path() const { return document_path_; }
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
  // Reads the printed contents on the pages the user names into outline text
  // at the caret; nothing is stored until Save.
  void ContentsFromPages();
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
  // What a file on disk is: any write or replacement changes it.
  struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    // A rewrite may keep the size and put the time back (touch -r); the
    // change time it cannot.
    long long modified_ns = 0, changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static std::optional<FileStamp> StampOf(const std::string& path);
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

  DocumentView& view_;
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
  DocumentView::ContentsAnswer contents_answer_;  // the last, offered again
  std::string contents_answer_document_;        // the document it was for
  ContentsPagesRead contents_scanned_;          // a scan's pages OCR read to find its contents
  DiskState disk_;
  std::optional<FileStamp> asked_about_;  // the change last asked about on coming to the front
  bool noticing_ = false;
  bool overwrite_agreed_ = false;  // the user just chose Overwrite: Save stores without asking again
};

}  // namespace quirandelle
