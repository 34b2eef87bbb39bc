#include "document/outline_page_check.h"

#include <cstring>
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
  DestinationCarry carry;
  size_t line_number = 1;
  for (size_t p = 0; p < utf8_text.size(); ++line_number) {
    const void* cr = std::memchr(utf8_text.data() + p, '\r', utf8_text.size() - p);
    const size_t end = cr == nullptr ? utf8_text.size() : static_cast<const char*>(cr) - utf8_text.data();
    const LineDestination line = ReadLineDestination(utf8_text.substr(p, end - p), carry);
    if (!line.malformed()) {
      const Resolution r = ResolveDestination(line.destination, &pages);
      if (r.kind == Resolution::Kind::kPage) bookmarks.push_back({line_number, ShownTitle(line.title), r.page});
    }
    p = end + (end + 1 < utf8_text.size() && utf8_text[end + 1] == '\n' ? 2 : 1);
  }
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
