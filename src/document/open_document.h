// The open document as every room of its commands shares it: which one is
// open, its pages, the text's outline beside the editor, and what was said
// of a line. The controller opens, saves and lists the pages; the rooms
// (drafting, the page check, page numbers, insert and export, headings
// from the page pane) each work on it over the same three seams.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "destinations/page_map.h"
#include "document/open_outline.h"
#include "document/questions.h"
#include "document/seams.h"
#include "formats/outline_formats.h"

namespace quirandelle {

// The part after the last '/'.
std::string FileNameOf(const std::string& path);

// Where the file questions start and what they offer first: kept by the
// window across runs, brought up to date by the commands.
struct FilePlaces {
  std::string start_folder;                    // Open's without a document: where the user is
  std::string outline_folder;                  // Insert's and Export's: the folder used last
  std::optional<OutlineFormat> export_format;  // the format Export wrote last
};

struct OpenDocument {
  std::string path;   // empty: none is open
  bool busy = false;  // djvused runs: one run at a time
  // The pages as listed last; none when no document is open or they could
  // not be listed, and then `pages_unknown_why` says why.
  std::optional<PageMap> pages;
  std::string pages_unknown_why;
  OpenOutline outline;
  FilePlaces places;
  std::string exchange_directory;
  bool every_destination = false;  // outlines open with the file part on every line
  // What is wrong with a line, shown in the status line while the caret
  // stays on the line it was said for.
  std::string fault;
  size_t fault_line = 0;  // from 0

  const PageMap* page_map() const { return pages ? &*pages : nullptr; }
  // The fault said for line `caret_line` (from 0); empty, and forgotten,
  // once the caret has left the line.
  const std::string& FaultShownAt(size_t caret_line);
};

// What every room holds: the seams and the open document.
class DocumentRoom {
 protected:
  DocumentRoom(EditorView& view, Questions& questions, WorkView& work, OpenDocument& document)
      : view_(view), questions_(questions), work_(work), document_(document) {}
  // Says what is wrong with the line the caret is on; empty clears it.
  void ShowFault(const std::string& text);

  EditorView& view_;
  Questions& questions_;
  WorkView& work_;
  OpenDocument& document_;
};

}  // namespace quirandelle
