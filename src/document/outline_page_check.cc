#include "document/outline_page_check.h"

#include <map>

#include "contents/contents_extractor.h"
#include "contents/text_layer.h"
#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "outline/translation.h"

namespace quirandelle {

OutlinePageCheck CheckOutlineAgainstPages(const std::string& document, const PageMap& pages,
                                          std::string_view utf8_text, const KeepWaiting& keep_waiting) {
  OutlinePageCheck result;
  std::vector<BookmarkOnPage> bookmarks;
  ForEachLineDestination(utf8_text, [&](size_t line_number, const LineDestination& line) {
    if (line.malformed()) return;
    const Resolution r = ResolveDestination(line.destination, &pages);
    if (r.kind == Resolution::Kind::kPage) bookmarks.push_back({line_number, ShownTitle(line.title), r.page});
  });
  // Every page's text, in one run of djvused.
  std::vector<size_t> all(pages.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i + 1;
  std::vector<std::string> texts;
  result.outcome = PrintPageTexts(document, all, texts, keep_waiting);
  if (!result.outcome.ok()) return result;
  std::map<size_t, std::vector<std::string>> lines;
  for (size_t i = 0; i < texts.size(); ++i) {
    ParsedTextLayer parsed = ParseTextLayer(texts[i]);
    if (!parsed.error.empty()) {
      result.outcome = {DjvusedOutcome::Kind::kFailed,
                        Arg(Arg(translate("quirandelle", "the text of page %1 is not understood: %2"),
                                static_cast<long long>(i + 1)),
                            parsed.error)};
      return result;
    }
    if (!parsed.page) continue;
    lines[i + 1] = PageLines(*parsed.page);
    ++result.pages_with_text;
  }
  result.check = CheckAgainstPages(bookmarks, PageHeadings(lines), pages.size());
  return result;
}

}  // namespace quirandelle
