// View › Page Numbers: the ranges of the book's own page numbers as found,
// in a small text of their own to mend, beside the document's pages with
// the number each would carry, and the page chosen.
#pragma once

#include <QString>
#include <string>

#include "destinations/page_map.h"

class QWidget;

namespace quirandelle {

// False when the user cancelled; `ranges` holds what the user typed. The
// page chosen in the list, or the first of the range the caret is on, is
// shown from `document`.
bool AskPageNumbersBox(QWidget* owner, const std::string& document, const PageMap& pages,
                       const QString& disagreeing, const QString& problem, std::string& ranges);

}  // namespace quirandelle
