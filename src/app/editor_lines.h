// The editor's text as the document model reads it.
#pragma once

#include "document/open_outline.h"

namespace quirandelle {

class Editor;

class EditorLines : public TextLines {
 public:
  explicit EditorLines(const Editor& editor) : editor_(editor) {}
  const std::u16string& Text() const override;
  size_t LineCount() const override;
  std::string Line(size_t n) const override;
  Selection LineSpan(size_t n) const override;

 private:
  const Editor& editor_;
};

}  // namespace quirandelle
