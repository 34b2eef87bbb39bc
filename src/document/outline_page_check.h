// The outline checked against the pages of its document: the pages' text is
// printed by djvused once, and each bookmark's title is looked for on the
// page it leads to and the pages near it.
#pragma once

#include <string>
#include <string_view>

#include "bridge/djvused.h"
#include "contents/page_check.h"
#include "destinations/page_map.h"

namespace quirandelle {

struct OutlinePageCheck {
  DjvusedOutcome outcome;  // not ok: the pages' text could not be read
  PageCheck check;
  size_t pages_with_text = 0;
};

// `utf8_text`: the outline text, lines ended by CR LF or by the end.
OutlinePageCheck CheckOutlineAgainstPages(const std::string& document, const PageMap& pages,
                                          std::string_view utf8_text, const KeepWaiting& keep_waiting = {});

}  // namespace quirandelle
