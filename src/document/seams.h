// The three seams every command on the open document works over: the
// editor with what shows beside it, the work in progress, and (questions.h)
// the questions put to the user. The window is all three; a test puts
// plain ones in their place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "contents/heading_search.h"
#include "document/open_outline.h"
#include "editing/editing_commands.h"

namespace quirandelle {

// The editor's text as the commands read and change it, and what the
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

}  // namespace quirandelle
