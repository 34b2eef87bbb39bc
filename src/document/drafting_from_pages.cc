// Outline › Contents from Pages: the pages of the printed contents asked
// for (proposed where they are found), drafted, and put in at the caret;
// Outline › Headings from Pages: the body's headings, put in the same way.
#include "contents/page_range.h"
#include "document/controller_work.h"
#include "document/headings_from_pages.h"
#include "document/drafting_from_pages.h"
#include "outline/translation.h"

namespace quirandelle {

void DraftingFromPages::ContentsFromPages() {
  if (document_.busy) return;
  const std::string caption = translate("quirandelle", "Contents from Pages");
  if (document_.path.empty()) {
    questions_.ShowMessage(caption,
                      translate("quirandelle", "Open a document first: its printed contents are read from its pages."),
                      true);
    return;
  }
  if (!document_.pages) {
    questions_.ShowMessage(caption,
                      Arg(Arg(translate("quirandelle", "The pages of %1 are not known: %2"), FileNameOf(document_.path)),
                          document_.pages_unknown_why),
                      true);
    return;
  }
  std::string problem;
  Questions::ContentsAnswer& answer = contents_answer_;
  if (contents_answer_document_ != document_.path) {
    answer = {};
    contents_scanned_ = {};
    contents_answer_document_ = document_.path;
  }
  if (answer.pages.empty()) {
    // The pages that read as contents are proposed.
    std::vector<size_t> found;
    {
      Work work(work_, document_.busy, FileNameOf(document_.path));
      ContentsPagesRead scanned{answer.languages, {}};
      // Where none are found (or the search failed), the user names them.
      const Outcome<std::vector<size_t>> search =
          FindDocumentContentsPages(document_.path, *document_.pages, work.keep_waiting(), &scanned, work.progress());
      if (search.ok()) found = *search;
      contents_scanned_ = std::move(scanned);
      answer.languages_found = contents_scanned_.languages;
    }
    answer.pages = PageRangeText(found);
    answer.pages_found = !found.empty();
  }
  while (questions_.AskContentsPages(document_.path, *document_.pages, problem, answer)) {
    answer.pages_found = false;
    const PageRange range = ParsePageRange(answer.pages, document_.pages->size());
    ContentsRequest request{range.ok() ? *range : std::vector<size_t>{}, std::nullopt, answer.languages, answer.ocr_always};
    // The pages OCR read while the contents were looked for are not read again.
    request.read_by_ocr = contents_scanned_.pages;
    request.read_languages = contents_scanned_.languages;
    if (!range.ok()) {
      problem = range.failure().message;
      continue;
    }
    if (answer.offset.find_first_not_of(' ') != std::string::npos) {
      request.offset = ParseOffset(answer.offset);
      if (!request.offset) {
        problem = translate("quirandelle", "the offset is a whole number, such as 14 or -2");
        continue;
      }
    }
    std::optional<Outcome<ContentsDraft>> drafted;
    {
      Work work(work_, document_.busy, FileNameOf(document_.path));
      drafted = DraftContents(document_.path, *document_.pages, request, work.keep_waiting(), work.progress());
    }
    if (!drafted->ok()) {
      if (drafted->failure().kind == Failure::Kind::kCancelled) return;
      problem = drafted->failure().message;
      continue;
    }
    ContentsDraft& draft = **drafted;
    std::string beneath;  // what the body's headings added
    if (answer.add_headings) {
      std::optional<Outcome<HeadingsDraft>> headings;
      {
        Work work(work_, document_.busy, FileNameOf(document_.path));
        headings = DraftHeadings(document_.path, *document_.pages, {}, answer.languages, work.keep_waiting(), work.progress());
      }
      if (!headings->ok() && headings->failure().kind == Failure::Kind::kCancelled) return;
      const size_t added =
          headings->ok() ? AddHeadingsBeneathEntries(draft.entries, (*headings)->headings, *document_.pages, draft.numbering) : 0;
      beneath = added == 1 ? translate("quirandelle", "; 1 heading of the body added beneath the entries")
                           : translate("quirandelle", "; %n headings of the body added beneath the entries", nullptr,
                                       Count(added));
    }
    PlacedContents placed = document_.outline.PlaceContents(view_.Lines(), view_.CurrentSelection(), draft, *document_.pages);
    if (placed.change) {
      // Cancel leaves the text as it is, and the pages and the offset to check.
      const std::string doubt = DescribeDraftInDoubt(placed.confirmed, placed.entries);
      if (DraftInDoubt(placed.confirmed, placed.entries) && !questions_.AskPutInDraftInDoubt(doubt)) {
        problem = doubt;
        continue;
      }
      document_.outline.MarkUnconfirmed(placed.unconfirmed);
      view_.ApplyChange(*placed.change);
      view_.ShowNotice(placed.summary + beneath);
      return;
    }
    problem = placed.why;
  }
}

void DraftingFromPages::HeadingsFromPages() {
  if (document_.busy) return;
  const std::string caption = translate("quirandelle", "Headings from Pages");
  if (document_.path.empty() || !document_.pages) {
    questions_.ShowMessage(caption,
                           document_.path.empty()
                               ? translate("quirandelle", "Open a document first: its headings are read from its pages.")
                               : Arg(Arg(translate("quirandelle", "The pages of %1 are not known: %2"),
                                         FileNameOf(document_.path)),
                                     document_.pages_unknown_why),
                           true);
    return;
  }
  // The OCR languages the user chose for this document's contents, if any.
  const std::string languages = contents_answer_document_ == document_.path ? contents_answer_.languages : "";
  std::optional<Outcome<HeadingsDraft>> drafted;
  {
    Work work(work_, document_.busy, FileNameOf(document_.path));
    drafted = DraftHeadings(document_.path, *document_.pages, {}, languages, work.keep_waiting(), work.progress());
  }
  if (!drafted->ok()) {
    if (drafted->failure().kind != Failure::Kind::kCancelled) {
      questions_.ShowMessage(caption, drafted->failure().message, true);
    }
    return;
  }
  const HeadingsDraft& draft = **drafted;
  // A draft whose headings mostly stand unlike the book's is put in only
  // once the user agrees; those not confirmed are marked either way.
  if (HeadingsInDoubt(draft) && !questions_.AskPutInDraftInDoubt(DescribeHeadingsInDoubt(draft))) return;
  std::vector<size_t> unconfirmed;
  for (size_t i = 0; i < draft.headings.size(); ++i) {
    if (!draft.headings[i].confirmed) unconfirmed.push_back(i);
  }
  const PlacedContents placed =
      document_.outline.PlaceOutline(view_.Lines(), view_.CurrentSelection(), draft.text, unconfirmed);
  if (!placed.change) {
    questions_.ShowMessage(caption, placed.why, true);
    return;
  }
  document_.outline.MarkUnconfirmed(placed.unconfirmed);
  view_.ApplyChange(*placed.change);
  view_.ShowNotice(DescribeHeadings(draft));
}

}  // namespace quirandelle
