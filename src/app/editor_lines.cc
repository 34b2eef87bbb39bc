/*
 * Answers the document model's reads from the editor at each call and keeps no copy of the text.
 */
#include "app/editor_lines.h"

#include <QTextBlock>

#include "outline/text_codec.h"
#include "platform/editor.h"

namespace quirandelle {

const std::u16string& EditorLines::Text() const { return editor_.Text(); }

size_t EditorLines::LineCount() const { return static_cast<size_t>(editor_.document()->blockCount()); }

// Recodes the block's UTF-16 text as UTF-8; a number past the last block reads as empty text.
std::string EditorLines::Line(size_t n) const {
  const QString line = editor_.document()->findBlockByNumber(static_cast<int>(n)).text();
  std::string utf8;
  AppendUtf16AsUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size())),
                    utf8);
  return utf8;
}

Selection EditorLines::LineSpan(size_t n) const { return editor_.LineSpan(static_cast<int32_t>(n)); }

}  // namespace quirandelle
