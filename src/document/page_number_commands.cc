// View › Page Numbers: the book's own numbers found, mended by the user and
// stored as the pages' titles with the outline.
#include "contents/page_numbers.h"
#include "contents/page_range.h"
#include "document/book_page_numbers.h"
#include "document/controller_work.h"
#include "document/page_number_commands.h"
#include "outline/translation.h"

namespace quirandelle {

// Works in a fixed order: find the numbers, let the user mend them as text, work out the titles,
// rewrite the bookmarks, then save. Nothing is changed before the user's text parses and leaves at
// least one title to set.
void PageNumberCommands::PageNumbers() {
  if (document_.busy) return;
  const std::string caption = translate("quirandelle", "Page Numbers");
  if (document_.path.empty() || !document_.pages) {
    questions_.ShowMessage(caption,
                           document_.path.empty()
                               ? translate("quirandelle", "Open a document first: its page numbers are read from its pages.")
                               : document_.pages_unknown_why,
                           true);
    return;
  }
  // Declared outside the block so that the outcome outlives Work, whose scope ends before a
  // message or the question about the numbers is shown.
  std::optional<Outcome<quirandelle::PageNumbers>> found;
  {
    Work work(work_, document_.busy, FileNameOf(document_.path));
    found = ReadBookPageNumbers(document_.path, document_.pages->size(), work.keep_waiting(), work.progress());
  }
  if (!found->ok()) {
    // A reading the user cancelled ends silently; other failures are shown.
    if (found->failure().kind != Failure::Kind::kCancelled) questions_.ShowMessage(caption, found->failure().message, true);
    return;
  }
  std::string ranges = RangesText(**found);
  // One range to a line for editing: "a; b; c" becomes three lines. The search starts over after
  // each replacement and ends because a newline never forms another separator.
  for (size_t at; (at = ranges.find("; ")) != std::string::npos;) ranges.replace(at, 2, "\n");
  const std::string disagreeing = PageRangeText((*found)->doubtful);
  std::string problem;
  // Text that does not parse comes round again as the user left it, with the reason in `problem`.
  // When the question returns false the loop ends and nothing is stored.
  while (questions_.AskPageNumbers(document_.path, *document_.pages, disagreeing, problem, ranges)) {
    const Outcome<quirandelle::PageNumbers> numbers = ParseRanges(ranges, document_.pages->size());
    if (!numbers.ok()) {
      problem = numbers.failure().message;
      continue;
    }
    TitleChange change = TitlesFor(*numbers, *document_.pages);
    // With no title to set, save_ is not called, so edits to the outline are not stored by this
    // command either.
    if (change.titles.empty()) {
      view_.ShowNotice(translate("quirandelle", "The pages already carry these numbers: nothing was stored"));
      return;
    }
    size_t rewritten = 0;
    // Must come before save_, which stores the outline's text in the same step as the titles;
    // bookmarks rewritten later would be missing from what was stored.
    if (const auto kept = KeepPagesUnderNewTitles(view_.Lines(), *document_.pages, change.after)) {
      view_.ApplyChange(kept->change);
      rewritten = kept->lines;
    }
    const size_t count = change.titles.size();
    if (save_(change.titles, change.after)) {
      view_.ShowNotice(Arg(Arg(translate("quirandelle", "Page titles stored on %1 pages; %2 bookmarks rewritten to "
                                                        "open the pages they opened before in every viewer"),
                               static_cast<long long>(count)),
                           static_cast<long long>(rewritten)));
    }
    // One attempt at saving ends the command, whether it succeeded or not; only text that does not
    // parse goes round the loop.
    return;
  }
}

}  // namespace quirandelle
