/*
 * Collects the headings found in a document's page texts and checks the bookmarks of an outline
 * text against them. The two halves are separate: the headings come from the pages through
 * HeadingsOfPages, and CheckOutlineText takes them with whatever text is current, so an edited
 * outline can be checked again without another read. CheckOutlineAgainstPages does both in one
 * call. Page numbers count from 1, one above the index in the list of texts.
 */
#include "document/outline_page_check.h"

#include "destinations/printed_pages.h"

#include <map>

#include "contents/contents_extractor.h"
#include "contents/text_layer.h"
#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "document/page_texts.h"
#include "outline/translation.h"

namespace quirandelle {

Outcome<DocumentHeadings> ReadDocumentHeadings(const std::string& document, const PageMap& pages,
                                      const KeepWaiting& keep_waiting) {
  // The check looks for titles in the text the document holds: a scan's
  // pages are left unchecked, not read by OCR.
  PageTextSource source(document, pages.size(), {.allowed = false, .keep_waiting = keep_waiting});
  return ReadDocumentHeadings(source);
}

Outcome<DocumentHeadings> ReadDocumentHeadings(PageTextSource& source) {
  std::vector<size_t> all(source.page_count());
  // Asks for the whole document: three pages give 1, 2, 3.
  for (size_t i = 0; i < all.size(); ++i) all[i] = i + 1;
  PageTexts texts;
  if (auto failed = source.Texts(all, texts)) return *failed;
  return HeadingsOfPages(texts.pages);
}

DocumentHeadings HeadingsOfPages(const std::vector<std::optional<TextZone>>& texts) {
  DocumentHeadings result;
  std::map<size_t, BoxedPage> boxed;
  for (size_t i = 0; i < texts.size(); ++i) {
    // A page without text gets no entry, and the others keep their own numbers: with text on pages
    // 1 and 3 of three, the keys are 1 and 3 and pages_with_text is 2.
    if (!texts[i]) continue;
    const TextZone& page = *texts[i];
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
    // A malformed line is passed over, so the remaining bookmarks are still checked while the text
    // is being edited.
    if (line.malformed()) return;
    const Resolution r = ResolveDestination(line.destination, &pages);
    // Destinations that do not resolve to a page of this document are left out, as there is no
    // page to look on. The line number goes along so that a finding can be traced back to its
    // line.
    if (r.kind == Resolution::Kind::kPage) bookmarks.push_back({line_number, ShownTitle(line.title), r.page});
  }, &printed);
  return CheckAgainstPages(bookmarks, headings, pages.size());
}

Outcome<OutlinePageCheck> CheckOutlineAgainstPages(const std::string& document, const PageMap& pages,
                                                   std::string_view utf8_text, const KeepWaiting& keep_waiting) {
  const Outcome<DocumentHeadings> read = ReadDocumentHeadings(document, pages, keep_waiting);
  if (!read.ok()) return read.failure();
  OutlinePageCheck result;
  result.pages_with_text = read->pages_with_text;
  // `headings` is set whenever the read is ok, even if no page had text, because HeadingsOfPages
  // creates it in any case.
  result.check = CheckOutlineText(utf8_text, pages, *read->headings);
  return result;
}

}  // namespace quirandelle
