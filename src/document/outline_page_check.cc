#include "document/outline_page_check.h"

#include "destinations/printed_pages.h"

#include <map>

#include "contents/contents_extractor.h"
#include "contents/text_layer.h"
#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "outline/translation.h"

namespace quirandelle {

DocumentHeadings ReadDocumentHeadings(const std::string& document, const PageMap& pages,
                                      const KeepWaiting& keep_waiting) {
  DocumentHeadings result;
  // Every page's text, in one run of djvused.
  std::vector<size_t> all(pages.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i + 1;
  std::vector<std::string> texts;
  result.outcome = PrintPageTexts(document, all, texts, keep_waiting);
  if (!result.outcome.ok()) return result;
  std::map<size_t, BoxedPage> boxed;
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
    const TextZone& page = *parsed.page;
    boxed[i + 1] = {page.right - page.left, page.top - page.bottom, PageBoxedLines(page)};
    ++result.pages_with_text;
  }
  result.headings = std::make_shared<const PageHeadings>(boxed);
  return result;
}

PageCheck CheckOutlineText(std::string_view utf8_text, const PageMap& pages, const PageHeadings& headings) {
  std::vector<BookmarkOnPage> bookmarks;
  const TitledPages printed(&pages);
  ForEachLineDestination(utf8_text, [&](size_t line_number, const LineDestination& line) {
    if (line.malformed()) return;
    const Resolution r = ResolveDestination(line.destination, &pages);
    if (r.kind == Resolution::Kind::kPage) bookmarks.push_back({line_number, ShownTitle(line.title), r.page});
  }, &printed);
  return CheckAgainstPages(bookmarks, headings, pages.size());
}

OutlinePageCheck CheckOutlineAgainstPages(const std::string& document, const PageMap& pages,
                                          std::string_view utf8_text, const KeepWaiting& keep_waiting) {
  OutlinePageCheck result;
  DocumentHeadings read = ReadDocumentHeadings(document, pages, keep_waiting);
  result.outcome = std::move(read.outcome);
  if (!result.outcome.ok()) return result;
  result.pages_with_text = read.pages_with_text;
  result.check = CheckOutlineText(utf8_text, pages, *read.headings);
  return result;
}

}  // namespace quirandelle
