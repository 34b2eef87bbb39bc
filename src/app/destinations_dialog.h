// The check before Save: bookmarks that lead to no page, and untouched
// lines that an edit elsewhere sent elsewhere, with Keep Their Pages, Save
// Anyway, Show and Cancel.
#pragma once

#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/tracked_destinations.h"
#include "document/document_controller.h"

class QWidget;

namespace quirandelle {

DocumentView::BrokenAnswer AskAboutBrokenDestinationsBox(QWidget* owner,
                                                         const std::vector<BrokenDestination>& broken,
                                                         const std::vector<ChangedDestination>& changed);

// Check Against Pages: each finding (line, title, its page, where the title
// stands, the run it belongs to), with Show and Fix for the one selected.
DocumentView::FindingAnswer ShowPageFindingsBox(QWidget* owner, const PageCheck& check);

}  // namespace quirandelle
