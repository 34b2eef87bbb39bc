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

Questions::BrokenAnswer AskAboutBrokenDestinationsBox(QWidget* owner,
                                                         const std::vector<BrokenDestination>& broken,
                                                         const std::vector<ChangedDestination>& changed);

// Check Against Pages: each finding (line, title, its page, where the title
// stands, the run it belongs to), the first from line `from_line` on
// selected, with Show, Fix and Fix Run for the one selected.
Questions::FindingAnswer ShowPageFindingsBox(QWidget* owner, const PageCheck& check, const PageMap& pages,
                                             size_t from_line);

}  // namespace quirandelle
