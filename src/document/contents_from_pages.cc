/*
 * Turns the printed contents of a document into a draft outline and words the messages about how
 * far that draft can be trusted. Drafting runs in a fixed order: contents pages, their text, the
 * entries, a numbering, then a check of the entries on their pages. One PageTextSource is passed
 * through these stages, so what one of them reads is at hand for the next. When printed numbers
 * give no offset, or lead too few entries to their headings, the headings themselves are tried as
 * the numbering. Stages report trouble as a Failure, which ends the draft except where a missing
 * numbering can still come from headings.
 */
#include "document/contents_from_pages.h"

#include <algorithm>
#include <cmath>

#include "contents/contents_pages.h"
#include "contents/page_range.h"
#include "document/contents_ocr.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "ocr/page_ocr.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// The headings deny the printed numbers when they put a quarter of the
// entries more on their pages: a few more are the headings' own errors (a
// running head, a title said twice), not a numbering that counts otherwise.
constexpr size_t kHeadingsOutweighDivisor = 4;

}  // namespace

// The inner Arg fills in the page range and the outer one the seconds, rounded to a whole number.
// The singular wording is chosen by the count of pages, so one page gives "page 3 ... it was left
// out".
std::string DescribeLeftOut(const std::vector<size_t>& pages) {
  return Arg(Arg(pages.size() == 1 ? translate("quirandelle", "OCR did not finish page %1 in %2 seconds: it was left out")
                                   : translate("quirandelle", "OCR did not finish pages %1 in %2 seconds: they were left out"),
                 PageRangeText(pages)),
             static_cast<long long>(std::lround(kOcrSecondsPerPage)));
}

// The count decides only between the two wordings; the refused page also travels in the Failure
// itself, apart from the text.
Failure PageNotInDocument(size_t page, size_t page_count) {
  return Failure{Failure::Kind::kNoText,
                 Arg(page_count == 1 ? translate("quirandelle", "page %1: the document has 1 page")
                                     : translate("quirandelle", "page %1: the document has %n pages", nullptr,
                                                 Count(page_count)),
                     static_cast<long long>(page)),
                 0, page};
}

std::string DescribeChecks(const ContentsDraft& draft) {
  return Arg(Arg(translate("quirandelle", "%1 of %2 links confirmed by the headings on their pages"),
                 static_cast<long long>(draft.confirmed)),
             static_cast<long long>(draft.with_page)) +
         DescribeCorrections(draft);
}

// An empty draft is not in doubt. With 76 entries the bound is 0.85 * 76 = 64.6, so 64 confirmed
// is in doubt and 65 is not.
bool DraftInDoubt(size_t confirmed, size_t entries) {
  return entries > 0 && static_cast<double>(confirmed) < kLeastConfirmedShare * static_cast<double>(entries);
}

std::string DescribeConfirmed(size_t confirmed, size_t entries) {
  return Arg(entries == 1 ? translate("quirandelle", "%1 of 1 entry confirmed on its page")
                          : translate("quirandelle", "%1 of %n entries confirmed on their pages", nullptr, Count(entries)),
             static_cast<long long>(confirmed));
}

std::string DescribeDraftInDoubt(size_t confirmed, size_t entries) {
  return Arg(entries == 1
                 ? translate("quirandelle",
                             "only %1 of 1 entry was found on its page: this draft is probably wrong — check the "
                             "contents pages or the offset")
                 : translate("quirandelle",
                             "only %1 of %n entries were found on their pages: this draft is probably wrong — check "
                             "the contents pages or the offset",
                             nullptr, Count(entries)),
             static_cast<long long>(confirmed));
}

// Each part opens with "; " because DescribeChecks appends the result to its own sentence. With
// nothing corrected or spaced the string is empty and adds nothing.
std::string DescribeCorrections(const ContentsDraft& draft) {
  std::string text;
  if (draft.corrected > 0) {
    text += draft.corrected == 1
                ? translate("quirandelle", "; 1 misread page number put right by its heading")
                : translate("quirandelle", "; %n misread page numbers put right by their headings",
                            nullptr, Count(draft.corrected));
  }
  if (draft.spaced > 0) {
    text += draft.spaced == 1
                ? translate("quirandelle", "; 1 title spaced as its heading prints it")
                : translate("quirandelle", "; %n titles spaced as their headings print them",
                            nullptr, Count(draft.spaced));
  }
  return text;
}

namespace {

// The contents pages found in the pages the source reads first; on a scan
// (with `scanned`), those found by their pictures and read by OCR.
Outcome<std::vector<size_t>> FindContentsPagesIn(PageTextSource& source, ContentsPagesRead* scanned) {
  const std::vector<size_t> searched = PagesToSearchForContents(source.page_count());
  std::vector<ContentsPage> read;
  // Text layers come first even for a scan: the pages that have text are passed on in `read`, and
  // FindScannedContentsPages skips them when it looks at pictures.
  if (auto failed = source.TextLayers(searched, read)) return *failed;
  // Without `scanned` there is nowhere to return OCR readings, so even a scan is then judged by
  // its text layers alone.
  if (!source.Scan() || scanned == nullptr) return FindContentsPages(read);
  std::vector<size_t> found;
  if (auto failed = FindScannedContentsPages(source, searched, read, *scanned, found)) return *failed;
  return found;
}

}  // namespace

Outcome<std::vector<size_t>> FindDocumentContentsPages(const std::string& document, const PageMap& pages,
                                                       const KeepWaiting& keep_waiting, ContentsPagesRead* scanned,
                                                       const WorkProgress& progress) {
  // This source lives only for the call: what OCR read outlasts it only through `scanned`, which
  // may be null and is therefore tested before its languages are taken.
  PageTextSource source(document, pages.size(),
                        {.languages = scanned != nullptr ? scanned->languages : std::string(),
                         .keep_waiting = keep_waiting,
                         .progress = progress});
  return FindContentsPagesIn(source, scanned);
}

Outcome<ContentsDraft> DraftContents(const std::string& document, const PageMap& pages,
                                     const ContentsRequest& asked, const KeepWaiting& keep_waiting,
                                     const WorkProgress& progress) {
  PageTextSource source(document, pages.size(),
                        {.languages = asked.ocr_languages, .keep_waiting = keep_waiting, .progress = progress});
  return DraftContents(source, pages, asked);
}

// Does the drafting for both overloads. It works on a copy of `asked`, completed below with
// whatever the search finds, so the later stages need not know whether the pages were named or
// found.
Outcome<ContentsDraft> DraftContents(PageTextSource& source, const PageMap& pages, const ContentsRequest& asked) {
  // The contents pages: as asked, or found.
  ContentsRequest request = asked;
  std::vector<size_t> scanned_left_out;  // while the contents pages were looked for
  // Earlier OCR readings are handed to the source before the search, filed under the languages
  // they were read in.
  for (const ContentsPage& page : asked.read_by_ocr) source.Keep(page.page, asked.read_languages, page.text);
  if (request.pages.empty()) {
    // `languages` goes in as asked and comes back as those used, if OCR read any candidates;
    // otherwise it stays unchanged.
    ContentsPagesRead scanned{request.ocr_languages, {}};
    Outcome<std::vector<size_t>> found = FindContentsPagesIn(source, &scanned);
    if (!found.ok()) return found.failure();
    // From here the request looks like one whose caller named the pages and supplied their
    // readings. OcrContentsPages takes those readings instead of running OCR again, provided
    // `read_languages` equals the source's languages.
    request.pages = std::move(*found);
    request.read_by_ocr = std::move(scanned.pages);
    request.read_languages = scanned.languages;
    scanned_left_out = std::move(scanned.left_out);
    if (request.ocr_languages.empty()) request.ocr_languages = scanned.languages;
    // The later stages need at least one contents page: NumberingByHeadings, for one, dereferences
    // the largest page number in the list.
    if (request.pages.empty()) {
      return Failure{Failure::Kind::kNoEntries,
                     translate("quirandelle",
                               "no page near the start or the end of the document reads as a table "
                               "of contents; name its pages")};
    }
  }
  // Pages count from 1, so 0 is refused as well as anything past the last page.
  for (size_t page : request.pages) {
    if (page < 1 || page > pages.size()) {
      return PageNotInDocument(page, pages.size());
    }
  }
  // Their text, the entries in it, and the numbering of their pages.
  Outcome<ContentsText> text = ReadContentsText(source, request, std::move(scanned_left_out));
  if (!text.ok()) return text.failure();
  Outcome<std::vector<ContentsEntry>> entries = EntriesOf(*text, request.pages);
  if (!entries.ok()) return entries.failure();
  // Kept because the entries are moved into the first check, and a second numbering must start
  // from them as they were read.
  const std::vector<ContentsEntry> as_read = *entries;
  Outcome<PageNumbering> numbering = NumberingOf(source, pages, request, *entries, *text);
  size_t placed = 0;
  bool by_headings = false;
  // Only a missing numbering falls back to headings; other failures, such as a cancelled reading,
  // are returned as they are. For a scan NumberingByHeadings gives nothing, and the original
  // failure stands.
  if (!numbering.ok() && numbering.failure().kind == Failure::Kind::kNoNumbering) {
    // No printed number tells the offset: the headings the titles stand as may.
    const std::optional<int64_t> roman = FindPageOffset(text->around, request.pages).roman_offset;
    if (auto headed = NumberingByHeadings(source, request.pages, roman, *entries, placed)) {
      numbering = std::move(*headed);
      by_headings = true;
    }
  }
  if (!numbering.ok()) return numbering.failure();
  // May run twice, once for each numbering tried, so it copies the pages and OCR results shared by
  // both drafts and moves only its own arguments.
  const auto checked = [&](std::vector<ContentsEntry> drafted, PageNumbering numbered) -> Outcome<ContentsDraft> {
    ContentsDraft draft;
    draft.entries = std::move(drafted);
    draft.contents_pages = request.pages;
    draft.ocr_pages = text->ocr_pages;
    draft.ocr_languages = text->ocr_languages;
    draft.ocr_left_out = text->ocr_left_out;
    draft.numbering = std::move(numbered);
    // Each entry checked on its page.
    if (auto failed = CheckOnPages(source, pages, draft)) return *failed;
    // Must follow CheckOnPages, since it withdraws confirmations given there.
    UnconfirmNumbersOutOfSequence(draft.entries);
    return draft;
  };
  Outcome<ContentsDraft> draft = checked(std::move(*entries), std::move(*numbering));
  if (!draft.ok()) return draft.failure();
  // Counts the flags on the entries, so confirmations withdrawn for being out of sequence are left
  // out.
  const auto confirmed = [](const ContentsDraft& d) {
    return static_cast<size_t>(std::count_if(d.entries.begin(), d.entries.end(), [](const ContentsEntry& e) { return e.confirmed; }));
  };
  // Skipped when headings already gave the numbering, and when the user gave the offset, which is
  // not second-guessed.
  if (!by_headings && !request.offset && DraftInDoubt(confirmed(*draft), draft->entries.size())) {
    // Printed numbers that lead few entries to their headings: the contents
    // may count otherwise than the pages print (a contents left from an
    // earlier run, the labels of another edition), and the headings tell.
    std::vector<ContentsEntry> again = as_read;
    // Headings that agree with the printed offset leave it be: the doubt is
    // in the reading of the contents, not in the numbers.
    const PageNumbering& printed = draft->numbering;
    auto headed = NumberingByHeadings(source, request.pages, printed.roman_offset, again, placed);
    // A numbering taken from page titles has no offset to compare, so any offset the headings
    // yield counts as a denial.
    const bool denied = headed && (printed.kind != PageNumbering::Kind::kOffset || headed->offset != printed.offset);
    // With 76 entries and 30 confirmed, the headings must place at least 30 + 76 / 4 = 49. Below
    // four entries the division gives 0 and matching the confirmed count is enough.
    if (denied && placed >= confirmed(*draft) + draft->entries.size() / kHeadingsOutweighDivisor) {
      Outcome<ContentsDraft> redone = checked(std::move(again), std::move(*headed));
      // A failure in the second check, a cancellation included, ends the call; the first draft is
      // not returned in its place.
      if (!redone.ok()) return redone.failure();
      // The new draft must confirm strictly more entries after the full check; on a tie the first
      // numbering stays.
      if (confirmed(*redone) > confirmed(*draft)) draft = std::move(redone);
    }
  }
  // Taken last, so that readings made during either check are included, whichever draft was kept.
  draft->ocr_readings = source.readings();
  return draft;
}

}  // namespace quirandelle
