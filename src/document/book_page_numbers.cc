/*
 * Turns the numbers printed in a document into its page titles, in two separate steps. Reading
 * gathers the text of each page through a PageTextSource and hands it to NumberPages. Storing
 * takes that result later, lists the pages afresh under the document's lock, lets TitlesFor work
 * out which titles differ, and rewrites the bookmarks those changes would mislead. Outline and
 * titles then go to the store in a single call, and a failure at an earlier step returns before
 * it.
 */
#include "document/book_page_numbers.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "bridge/document_lock.h"
#include "document/page_texts.h"
#include "ocr/page_ocr.h"
#include "document/open_outline.h"
#include "document/outline_document.h"
#include "editing/editing_commands.h"
#include "outline/translation.h"

namespace quirandelle {

Outcome<PageNumbers> ReadBookPageNumbers(const std::string& document, size_t page_count,
                                         const KeepWaiting& keep_waiting, const WorkProgress& progress) {
  PageTextSource source(document, page_count, {.keep_waiting = keep_waiting, .progress = progress});
  return ReadBookPageNumbers(source);
}

Outcome<PageNumbers> ReadBookPageNumbers(PageTextSource& source) {
  std::vector<size_t> all(source.page_count());
  // Pages count from 1: a document of three gives 1, 2, 3.
  std::iota(all.begin(), all.end(), size_t{1});
  // Of a scan's pages, only the heads and feet are read: the numbers stand there.
  PageTexts texts;
  // One failure ends the reading; no numbers are drawn from part of the pages.
  if (auto failed = source.Texts(all, texts, OcrLayout::kFirstAndLastLines,
                                 translate("quirandelle", "Reading the page numbers by OCR"))) {
    return *failed;
  }
  return NumberPages(texts.pages);
}

// A page that loses its number is written in two ways: page 3 with id "p0003.djvu", titled "5" and
// now without a number, goes into `titles` as "p0003.djvu" but into `after` with an empty title.
// One untitled before and still without a number is skipped.
TitleChange TitlesFor(const PageNumbers& numbers, const PageMap& pages) {
  TitleChange change;
  std::vector<PageEntry> entries = pages.pages();
  for (size_t p = 1; p <= entries.size(); ++p) {
    const std::string number = numbers.NumberOf(p);
    if (number == entries[p - 1].title) continue;
    change.titles.emplace_back(p, number.empty() ? entries[p - 1].id : number);
    entries[p - 1].title = number;
  }
  change.after = PageMap(std::move(entries));
  return change;
}

Outcome<StoredPageNumbers> StoreBookPageNumbers(const std::string& document, const PageNumbers& numbers,
                                                const KeepWaiting& keep_waiting) {
  PrivateDirectory exchange;
  if (exchange.path().empty()) return Failure{Failure::Kind::kExchangeFile, exchange.error()};
  // Read and stored under one lock: no other store can come between.
  DocumentLock lock;
  if (auto failed = FailureOf(lock.Take(document, keep_waiting))) return *failed;
  ListedPages listed;
  const ReadOutline opened = ReadDocumentOutlineAndPages(document, exchange.path(), listed, keep_waiting);
  if (!opened.ok()) {
    // Here what is malformed is the document's own outline, not the ranges given.
    Failure failed = opened.failure();
    if (failed.kind == Failure::Kind::kMalformed) failed.kind = Failure::Kind::kDocumentFile;
    return failed;
  }
  if (!listed.ok()) {
    return Failure{Failure::Kind::kDjvusedFailed,
                   translate("quirandelle", "cannot list the pages: ") + listed.failure().message};
  }
  const PageMap& before = *listed;
  const TitleChange change = TitlesFor(numbers, before);
  StoredPageNumbers stored;
  stored.titles_changed = change.titles.size();
  // Stays as read when no bookmark needs rewriting; `rewritten` is then 0.
  std::u16string text = opened->text;
  if (const auto kept = KeepPagesUnderNewTitles(PlainTextLines(text), before, change.after)) {
    text = ApplySplices(text, kept->change.splices);
    stored.rewritten = kept->lines;
  }
  // Lines rewritten to name a page by its new printed number read so.
  const TitledPages printed(&change.after);
  const ComposedOutline composed = ComposeEditorText(text, &printed);
  if (composed.malformed()) {
    return FailureOf(composed.fault);
  }
  // Reached even when no title changed, so the outline is stored again then too.
  const Stored outcome =
      StoreOutlineExpression(document, composed.expression, exchange.path(), keep_waiting, change.titles);
  if (!outcome.ok()) return outcome.failure();
  return stored;
}

}  // namespace quirandelle
