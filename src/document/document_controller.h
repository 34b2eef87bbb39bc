// Opening and saving as the user sees them: which document is open, whether
// the text has edits, the questions and messages around djvused's runs, the
// watch on the document's file. The window is a view of it. What the text
// means (where its lines lead) is the OpenOutline's, kept beside it; the
// other command families are rooms of their own on the same open document.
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
#include "destinations/printed_pages.h"
#include "destinations/tracked_destinations.h"
#include "bridge/document_lock.h"
#include "document/drafting_from_pages.h"
#include "document/heading_from_page.h"
#include "document/open_document.h"
#include "document/outline_document.h"
#include "document/outline_exchange.h"
#include "document/page_check_commands.h"
#include "document/page_number_commands.h"

namespace quirandelle {

class DocumentController : private DocumentRoom {
 public:
  // The controller has its own private directory for djvused's exchange
  // file, removed with it.
  DocumentController(EditorView& view, Questions& questions, WorkView& work);
  const std::string& exchange_directory() const { return exchange_.path(); }
  // Why there is no exchange directory; empty when there is one.
  const std::string& exchange_error() const { return exchange_.error(); }

  const std::string& document_path() const { return open_.path; }
  FilePlaces& places() { return open_.places; }
  bool busy() const { return open_.busy; }
  // The open document's pages; null when none is open or they could not be
  // listed, and then `pages_unknown_why` says why.
  const PageMap* pages() const { return open_.page_map(); }
  const std::string& pages_unknown_why() const { return open_.pages_unknown_why; }
  // Outlines opened from now on show the file part on every line.
  void SetEveryDestination(bool on) { open_.every_destination = on; }
  bool every_destination() const { return open_.every_destination; }
  // What Save (or a command like it) found wrong with line `caret_line`
  // (from 0), while the caret stays on that line; empty once it moved on.
  const std::string& FaultShownAt(size_t caret_line) { return open_.FaultShownAt(caret_line); }

  // The other command families.
  DraftingFromPages& drafting() { return drafting_; }
  HeadingFromPage& heading_from_page() { return heading_from_page_; }
  PageCheckCommands& page_check() { return page_check_; }
  PageNumberCommands& page_numbers() { return page_numbers_; }
  OutlineExchange& outline_exchange() { return outline_exchange_; }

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
  const OpenOutline& outline() const { return open_.outline; }

 private:
  bool Load(const std::string& path, bool at_start_up);
  void ReportFailure(const char* doing, const std::string& path, const Failure& failure, bool owned);
  void UpdateTitle();
  // The open document's pages as listed now; the view is told.
  void AdoptPages(ListedPages listed);
  // The pages were listed anew, or lie elsewhere in the file after a store.
  void PagesChanged();

  // One Save: where it stores, the pages' titles it stores with the text,
  // and the text as composed for it.
  struct SaveRun {
    std::string copy_to;                   // empty: into the document itself
    const PageTitles* titles = nullptr;    // Page Numbers': set with the outline
    const PageMap* pages_after = nullptr;  // the pages as those titles leave them
    TitledPages printed;                   // the page numbers as printed once it is done
    ComposedOutline composed;
    bool sets_titles() const { return titles && !titles->empty(); }
  };
  bool RunSave(SaveRun& run);
  // Its steps, in order; each false when Save stops there, having said why.
  // Composes the text: a malformed line stops Save, the caret on it (with
  // `name_others`, the other lines it would refuse are named too).
  bool RefuseMalformed(SaveRun& run, bool name_others);
  bool ListPagesAgain(SaveRun& run);
  // Lines that lead nowhere, elsewhere than they did, or have no title.
  bool SettleDestinations(SaveRun& run);
  bool OfferPortable(SaveRun& run);
  // The outline on disk is the one read or stored last, or the user chose
  // to overwrite it; the document's lock is held from then on.
  bool ConfirmDiskUnchanged(const SaveRun& run, DocumentLock& lock);
  bool Store(const SaveRun& run, DocumentLock& lock);
  // Lines without a title (an empty line is one) join the lines Save asks
  // about, in the order of the lines.
  void AddUntitledLines(std::vector<BrokenDestination>& broken) const;
  // " · also lines 15, 40 (F8 goes to each)": the other lines Save cannot
  // store besides `fault_line` (1-based); empty when there are none.
  std::string OtherRefusedLines(size_t fault_line) const;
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

  PrivateDirectory exchange_;  // this run's own, removed with the controller
  // What every room works on; the controller's own `document_` (its base's) refers to it.
  OpenDocument open_;
  bool typed_ = false;  // the text changed since start-up or the last load
  bool loading_ = false;  // the view takes a new text
  DiskState disk_;
  std::optional<FileStamp> asked_about_;  // the change last asked about on coming to the front
  bool noticing_ = false;
  bool overwrite_agreed_ = false;  // the user just chose Overwrite: Save stores without asking again
  DraftingFromPages drafting_;
  HeadingFromPage heading_from_page_;
  PageCheckCommands page_check_;
  PageNumberCommands page_numbers_;
  OutlineExchange outline_exchange_;
};

}  // namespace quirandelle
