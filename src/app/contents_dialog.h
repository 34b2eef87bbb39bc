// Contents from Pages: the dialog that asks which pages hold the printed
// table of contents, beside a list of the pages with their labels, and the
// offset.
#pragma once

#include <QString>
#include <string>

#include "destinations/page_map.h"
#include "document/document_controller.h"

class QWidget;

namespace quirandelle {

// False when the user cancelled; `problem` says what was wrong with the last
// answer. `document` is rendered into small pictures of the pages, so that a
// user sees which pages are the contents.
bool AskContentsPagesBox(QWidget* owner, const std::string& document, const PageMap& pages,
                         const QString& problem, Questions::ContentsAnswer& answer);

}  // namespace quirandelle
