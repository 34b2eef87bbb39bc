// Contents from Pages: the dialog that asks which pages hold the printed
// table of contents, beside a list of the pages with their labels, and the
// offset.
#pragma once

#include <QString>

#include "destinations/page_map.h"
#include "document/document_controller.h"

class QWidget;

namespace quirandelle {

// False when the user cancelled; `problem` says what was wrong with the last answer.
bool AskContentsPagesBox(QWidget* owner, const PageMap& pages, const QString& problem,
                         DocumentView::ContentsAnswer& answer);

}  // namespace quirandelle
