// The editor's text and selection in marker notation, for the widget tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/editor.h"
#include "support/notation.h"

namespace quirandelle::testing {

// Puts the marked text in the editor with its caret or selection.
inline void LoadMarked(Editor& editor, std::string_view marked) {
  const auto m = WithSelection(marked);
  editor.SetText(m.text);
  editor.SetSelection(m.start, m.end);
}

// The editor's text with its caret or selection marked.
inline std::string ShownMarked(const Editor& editor) {
  const Selection s = editor.GetSelection();
  return MarkSelection(editor.Text(), s.start, s.end);
}

}  // namespace quirandelle::testing
