// Everything the program asks of the user, and the messages the user must
// dismiss: one interface, which the window answers with its dialogs and a
// test with a plain fake.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "destinations/page_map.h"
#include "document/outline_page_check.h"
#include "document/open_outline.h"
#include "formats/outline_formats.h"

namespace quirandelle {

class Questions {
 public:
  enum class SaveAnswer { kSave, kDiscard, kCancel };
  enum class BrokenAnswer { kSaveAnyway, kShow, kCancel, kKeepTheirPages };
  enum class DiskAnswer { kOverwrite, kReload, kCancel };
  enum class PortableAnswer { kMakePortable, kKeepAsIs, kCancel };
  // What the user chose to do with one finding of Check Against Pages: show
  // it, point its line at the page its title stands on, or move the run it
  // belongs to.
  struct FindingAnswer {
    enum class Action { kClose, kShow, kFix, kFixRun } action = Action::kClose;
    size_t finding = 0;  // index into the check's findings
  };
  // Contents from Pages: which pages hold the printed contents ("5-7") and,
  // optionally, the offset.
  struct ContentsAnswer {
    std::string pages;
    std::string offset;  // empty: found from the document
    bool pages_found = false;  // `pages` are those found to hold contents, not yet the user's
    // Tesseract's languages for pages without text ("fra+eng"); empty:
    // those of the document's own text, else the user's and English.
    std::string languages;
    std::string languages_found;  // those a scan was read in to find its contents
    bool ocr_always = false;      // read the pages by OCR even where they have text
    // Add the headings found in the body beneath the entries whose pages
    // they stand on: for a contents that lists the chapters only.
    bool add_headings = false;
  };

  virtual ~Questions() = default;
  // Files: an empty path means cancelled. Open and Save start in `start`
  // (a folder, or the open document); Save As asks where the copy goes,
  // and a file there is replaced once the user says so.
  virtual std::string ChooseDocumentToOpen(const std::string& start) = 0;
  virtual std::string ChooseDocumentToSave(const std::string& start) = 0;
  virtual std::string ChooseCopyToSave(const std::string& start) = 0;
  // Insert Outline From File: the file, starting in `folder`.
  virtual std::string ChooseOutlineFileToInsert(const std::string& folder) = 0;
  // Export Outline: the file to write and its format (`format` offered
  // first), starting in `folder`.
  virtual std::string ChooseExportFile(OutlineFormat& format, const std::string& folder) = 0;
  // The format `file` is in, when its content leaves that open; `likely`
  // (possibly empty) first. None when cancelled.
  virtual std::optional<OutlineFormat> AskOutlineFormat(const std::string& file,
                                                        const std::vector<OutlineFormat>& likely) = 0;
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
  // (from 1) on chosen; `pages` names the pages as the user reads them.
  virtual FindingAnswer ShowPageFindings(const PageCheck& check, const PageMap& pages, size_t from_line) = 0;
  // `problem` says what was wrong with the last answer. False when the user
  // cancelled.
  virtual bool AskContentsPages(const std::string& document, const PageMap& pages, const std::string& problem,
                                ContentsAnswer& answer) = 0;
  // Page Numbers: the ranges found (one a line, "15-400: 1-386"), for the
  // user to mend in `ranges`; `disagreeing` names the pages whose number
  // was not read on them (none, or another), `problem` what was wrong with the last
  // answer. False when the user cancelled.
  virtual bool AskPageNumbers(const std::string& document, const PageMap& pages, const std::string& disagreeing,
                              const std::string& problem, std::string& ranges) = 0;
  // A draft that `why` says is probably wrong, before it is put in: true
  // puts it in (Put In), false leaves the text as it is (Cancel, the default).
  virtual bool AskPutInDraftInDoubt(const std::string& why) = 0;
  // Make Searchable, where `with_text` of the document's `pages` have a
  // text layer: leave them as they are, or read them by OCR too and store
  // over it.
  enum class PagesWithTextAnswer { kLeave, kReadAgain, kCancel };
  virtual PagesWithTextAnswer AskAboutPagesWithText(size_t with_text, size_t pages) = 0;
  // Go to Line: a line from 1 to `count`, or 0 when cancelled.
  virtual size_t AskLineNumber(size_t current, size_t count) = 0;
  // A message the user dismisses. `owned`: the window owns the box; false
  // while the window is not there yet. An empty caption is the program's name.
  virtual void ShowMessage(const std::string& caption, const std::string& text, bool owned) = 0;
};

}  // namespace quirandelle
