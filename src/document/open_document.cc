#include "document/open_document.h"

namespace quirandelle {

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const std::string& OpenDocument::FaultShownAt(size_t caret_line) {
  if (caret_line != fault_line) fault.clear();
  return fault;
}

void DocumentRoom::ShowFault(const std::string& text) {
  // The line the caret is on as the fault is said: the one just selected.
  const TextLines& lines = view_.Lines();
  const Selection at = view_.CurrentSelection();
  // The last line that starts at or before the caret.
  size_t line = 0;
  for (size_t step = lines.LineCount(); step > 0; step /= 2) {
    while (line + step < lines.LineCount() && lines.LineSpan(line + step).start <= at.start) line += step;
  }
  document_.fault = text;
  document_.fault_line = line;
  view_.ShowFault(text);
}

}  // namespace quirandelle
