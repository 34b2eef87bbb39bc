// View › Page Numbers: the book's own numbers found, mended by the user and
// stored as the pages' titles with the outline.
#include "contents/page_numbers.h"
#include "contents/page_range.h"
#include "document/book_page_numbers.h"
#include "document/controller_work.h"
#include "document/document_controller.h"
#include "outline/translation.h"

namespace quirandelle {

void DocumentController::PageNumbers() {
  if (busy_) return;
  const std::string caption = translate("quirandelle", "Page Numbers");
  if (document_path_.empty() || !pages_) {
    questions_.ShowMessage(caption,
                           document_path_.empty()
                               ? translate("quirandelle", "Open a document first: its page numbers are read from its pages.")
                               : pages_unknown_why_,
                           true);
    return;
  }
  std::optional<Outcome<quirandelle::PageNumbers>> found;
  {
    Work work(work_, busy_, FileNameOf(document_path_));
    found = ReadBookPageNumbers(document_path_, pages_->size(), work.keep_waiting(), work.progress());
  }
  if (!found->ok()) {
    if (found->failure().kind != Failure::Kind::kCancelled) questions_.ShowMessage(caption, found->failure().message, true);
    return;
  }
  std::string ranges = RangesText(**found);
  for (size_t at; (at = ranges.find("; ")) != std::string::npos;) ranges.replace(at, 2, "\n");
  const std::string disagreeing = PageRangeText((*found)->disagreeing);
  std::string problem;
  while (questions_.AskPageNumbers(document_path_, *pages_, disagreeing, problem, ranges)) {
    const Outcome<quirandelle::PageNumbers> numbers = ParseRanges(ranges, pages_->size());
    if (!numbers.ok()) {
      problem = numbers.failure().message;
      continue;
    }
    TitleChange change = TitlesFor(*numbers, *pages_);
    if (change.titles.empty()) {
      view_.ShowNotice(translate("quirandelle", "The pages already carry these numbers: nothing was stored"));
      return;
    }
    size_t rewritten = 0;
    if (const auto kept = KeepPagesUnderNewTitles(view_.Lines(), *pages_, change.after)) {
      view_.ApplyChange(kept->change);
      rewritten = kept->lines;
    }
    titles_to_store_ = std::move(change.titles);
    pages_after_titles_ = std::move(change.after);
    const size_t count = titles_to_store_.size();
    const bool saved = Save();
    titles_to_store_.clear();
    pages_after_titles_.reset();
    if (saved) {
      view_.ShowNotice(Arg(Arg(translate("quirandelle", "Page titles stored on %1 pages; %2 bookmarks rewritten to "
                                                        "open the pages they opened before in every viewer"),
                               static_cast<long long>(count)),
                           static_cast<long long>(rewritten)));
    }
    return;
  }
}

}  // namespace quirandelle
