// Outlines in other tools' files: put in at the caret, and the text written
// out in another tool's format.
#pragma once

#include "document/open_document.h"

namespace quirandelle {

class OutlineExchange : private DocumentRoom {
 public:
  OutlineExchange(EditorView& view, Questions& questions, WorkView& work, OpenDocument& document)
      : DocumentRoom(view, questions, work, document) {}
  // An outline in another tool's format (or outline text) put in at the
  // caret as one undo step; what could not be taken as it stood is listed.
  void InsertOutlineFromFile();
  // The text written to a file in another tool's format.
  void ExportOutline();
};

}  // namespace quirandelle
