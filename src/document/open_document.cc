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
  size_t first = 0, last = lines.LineCount() == 0 ? 0 : lines.LineCount() - 1;
  while (first < last) {
    const size_t mid = first + (last - first + 1) / 2;
    if (lines.LineSpan(mid).start <= at.start) first = mid;
    else last = mid - 1;
  }
  const size_t line = first;
  document_.fault = text;
  document_.fault_line = line;
  view_.ShowFault(text);
}

}  // namespace quirandelle
