#include "document/contents_from_pages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "bridge/djvused.h"
#include "contents/contents_pages.h"
#include "contents/heading_search.h"
#include "contents/page_range.h"
#include "contents/text_layer.h"
#include "contents/unicode_text.h"
#include "document/contents_ocr.h"
#include "ocr/page_ocr.h"
#include "ocr/underscores.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

constexpr size_t kMostPagesSearched = 400;
// Without text, the page numbers of this many pages after the contents are
// read by OCR of the first and last line of print on each page.
constexpr size_t kOcrNumberPages = 12;
// Of a scan's body pages where an entry's page is in doubt, at most this
// many are read by OCR to find its heading.
constexpr size_t kMostPagesReadToCheck = 12;

// The text of `pages` read into zones; pages without text are left out.
ContentsDraft ReadPages(const std::string& document, const std::vector<size_t>& pages,
                        const KeepWaiting& keep_waiting, std::vector<ContentsPage>& read) {
  std::vector<std::string> texts;
  const DjvusedOutcome outcome = PrintPageTexts(document, pages, texts, keep_waiting);
  if (outcome.kind == DjvusedOutcome::Kind::kCancelled) {
    return FailedDraft(ContentsDraft::Kind::kCancelled,
                       translate("quirandelle", "djvused was stopped"));
  }
  if (!outcome.ok()) return FailedDraft(ContentsDraft::Kind::kDjvusedFailed, outcome.detail);
  for (size_t i = 0; i < pages.size(); ++i) {
    ParsedTextLayer parsed = ParseTextLayer(texts[i]);
    if (!parsed.error.empty()) {
      return FailedDraft(
          ContentsDraft::Kind::kDjvusedFailed,
          Arg(Arg(translate("quirandelle", "the text of page %1 is not understood: %2"),
                  static_cast<long long>(pages[i])),
              parsed.error));
    }
    if (parsed.page) read.push_back({pages[i], std::move(*parsed.page)});
  }
  return {};
}

// Every entry looked for on the page it leads to, in one reading of the
// pages: a heading there confirms it; an entry whose printed number is out
// of order with its neighbours' (OCR misread it) takes the page between
// them where its heading stands; an entry whose printed page the text lost
// is found by its heading between the pages of the entries around it; and a
// title whose words the text layer ran together is spaced as its heading is.
ContentsDraft CheckOnPages(const std::string& document, const PageMap& pages,
                           const ContentsRequest& request, const KeepWaiting& keep_waiting,
                           const WorkProgress& progress, ContentsDraft& draft) {
  std::vector<ContentsEntry>& entries = draft.entries;
  std::vector<size_t> entry_pages;
  for (const ContentsEntry& e : entries)
    entry_pages.push_back(PageOfLabel(e.label, pages, draft.numbering));
  const size_t after_contents = *std::max_element(request.pages.begin(), request.pages.end()) + 1;
  const std::vector<HeadingSpan> lost =
      HeadingSpans(entries, entry_pages, after_contents, pages.size());
  // The pages of the entries before and after each one.
  const size_t n = entries.size();
  std::vector<size_t> before(n, 0), after(n, 0);
  for (size_t i = 1; i < n; ++i)
    before[i] = entry_pages[i - 1] != 0 ? entry_pages[i - 1] : before[i - 1];
  for (size_t i = n - 1; i-- > 0;)
    after[i] = entry_pages[i + 1] != 0 ? entry_pages[i + 1] : after[i + 1];
  // A printed number that leads before the entry above or past the one
  // below, or to no page at all: misread, most likely by OCR.
  const auto out_of_order = [&](size_t i) {
    const size_t p = entry_pages[i];
    if (p == 0 && (entries[i].label.empty() || entries[i].found_page != 0)) return false;
    return before[i] != 0 && after[i] != 0 && before[i] <= after[i] && after[i] - before[i] <= 30 &&
           (p < before[i] || p > after[i]);
  };
  std::set<size_t> wanted;
  const std::set<size_t> contents(request.pages.begin(), request.pages.end());
  const auto want = [&](size_t first, size_t last) {
    for (size_t p = std::max<size_t>(first, 1); p <= std::min(last, pages.size()); ++p) {
      if (wanted.size() >= kMostPagesSearched || contents.count(p)) continue;
      wanted.insert(p);
    }
  };
  for (const HeadingSpan& span : lost) want(span.first, span.last);
  for (size_t i = 0; i < n; ++i) {
    if (out_of_order(i)) want(before[i], after[i]);
  }
  // The pages where an entry's page is in doubt, before those that only
  // confirm one.
  const std::set<size_t> doubtful = wanted;
  // Converters title front pages 1, 2, … as well as the body's: a label
  // titles several pages, and the heading tells which one it means.
  std::vector<std::vector<size_t>> also_titled(n);
  if (draft.numbering.kind == PageNumbering::Kind::kTitles) {
    std::map<std::string_view, std::vector<size_t>> titled;
    for (size_t p = 1; p <= pages.size(); ++p) {
      if (!pages.page(p).title.empty()) titled[pages.page(p).title].push_back(p);
    }
    for (size_t i = 0; i < n; ++i) {
      const auto it = titled.find(entries[i].label);
      if (it == titled.end() || it->second.size() < 2) continue;
      for (const size_t p : it->second) {
        if (p != entry_pages[i]) also_titled[i].push_back(p);
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (entry_pages[i] != 0) want(entry_pages[i] - 1, entry_pages[i] + 1);
  }
  for (size_t i = 0; i < n; ++i) {
    for (const size_t p : also_titled[i]) want(p, p);
  }
  if (wanted.empty()) return {};
  std::vector<ContentsPage> read;
  ContentsDraft outcome = ReadPages(document, {wanted.begin(), wanted.end()}, keep_waiting, read);
  if (outcome.kind != ContentsDraft::Kind::kDone) return outcome;
  // A scan's body has no text either: the pages where an entry's page is
  // in doubt (a number OCR misread or lost) are read by OCR, a few of them.
  if (draft.ocr_pages > 0) {
    std::vector<size_t> unread;
    for (const size_t p : doubtful) {
      const bool has =
          std::any_of(read.begin(), read.end(), [&](const ContentsPage& c) { return c.page == p; });
      if (!has && unread.size() < kMostPagesReadToCheck) unread.push_back(p);
    }
    for (size_t i = 0; i < unread.size(); ++i) {
      if (progress) progress(ReadingByOcr(unread[i]), i, unread.size());
      OcrOutcome ocr = OcrWaiting(document, unread[i], draft.ocr_languages, keep_waiting);
      if (ocr.cancelled) return OcrStopped();
      if (ocr.timed_out) continue;  // a page to check against, not one of the draft's
      if (!ocr.error.empty()) return FailedDraft(ContentsDraft::Kind::kDjvusedFailed, ocr.error);
      if (ocr.page) read.push_back({unread[i], std::move(*ocr.page)});
    }
  }
  if (read.empty()) return {};  // a scan's body: no text to check against
  std::map<size_t, std::vector<std::string>> lines;
  for (const ContentsPage& page : read) lines[page.page] = PageLines(page.text);
  const PageHeadings headings(lines);

  const std::vector<size_t> found = FindHeadingPages(entries, lost, lines);
  for (size_t i = 0; i < lost.size(); ++i) {
    if (found[i] == 0) continue;
    entries[lost[i].entry].found_page = found[i];
    ++draft.found_by_heading;
  }
  for (size_t i = 0; i < n; ++i) {
    ContentsEntry& e = entries[i];
    const size_t page = e.found_page != 0 ? e.found_page : entry_pages[i];
    if (page == 0 && !out_of_order(i)) continue;
    // Only what can be checked counts: the page has text to look in.
    if (page == 0 || headings.HasText(page)) ++draft.with_page;
    size_t heading_page = 0;  // where the title stands as a heading
    if (page != 0 && headings.HasTitle(page, e.title)) {
      heading_page = page;
      ++draft.confirmed;
    } else if (out_of_order(i)) {
      for (size_t p = before[i]; p <= after[i] && heading_page == 0; ++p) {
        if (headings.HasTitle(p, e.title)) heading_page = p;
      }
      if (heading_page != 0) {
        e.found_page = heading_page;
        ++draft.corrected;
      }
    } else {
      for (const size_t p : also_titled[i]) {
        if (heading_page == 0 && headings.HasTitle(p, e.title)) heading_page = p;
      }
      if (heading_page != 0) {
        e.found_page = heading_page;
        ++draft.corrected;
      }
      for (const size_t p : {page - 1, page + 1}) {
        if (heading_page == 0 && headings.HasTitle(p, e.title)) heading_page = p;
      }
    }
    // Where its page has text to look in and no heading of it there, the
    // entry is for the user to look at.
    if (page != 0 && headings.HasText(page) && heading_page != page &&
        !(heading_page != 0 && e.found_page == heading_page)) {
      e.unconfirmed = true;
    }
    // Text layers of contents pages often lose the spaces between words
    // ("Versionsconseilléespourleslogiciels") where the body keeps them:
    // the title takes the spaces its heading has between the same letters.
    if (heading_page == 0) continue;
    if (const auto text = headings.FindTitleText(heading_page, e.title)) {
      if (auto spaced = SpacedLike(e.title, *text); spaced && *spaced != e.title) {
        e.title = std::move(*spaced);
        ++draft.spaced;
      }
    }
  }
  return {};
}

}  // namespace

std::string DescribeLeftOut(const std::vector<size_t>& pages) {
  return Arg(Arg(pages.size() == 1 ? translate("quirandelle", "OCR did not finish page %1 in %2 seconds: it was left out")
                                   : translate("quirandelle", "OCR did not finish pages %1 in %2 seconds: they were left out"),
                 PageRangeText(pages)),
             static_cast<long long>(std::lround(kOcrSecondsPerPage)));
}

std::string DescribeChecks(const ContentsDraft& draft) {
  std::string text =
      Arg(Arg(translate("quirandelle", "%1 of %2 links confirmed by the headings on their pages"),
              static_cast<long long>(draft.confirmed)),
          static_cast<long long>(draft.with_page));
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

std::vector<size_t> FindDocumentContentsPages(const std::string& document, const PageMap& pages,
                                              const KeepWaiting& keep_waiting,
                                              ContentsDraft* failed, ContentsPagesRead* scanned,
                                              const WorkProgress& progress) {
  const auto fail = [&](ContentsDraft outcome) {
    if (failed != nullptr) *failed = std::move(outcome);
    return std::vector<size_t>{};
  };
  const std::vector<size_t> searched = PagesToSearchForContents(pages.size());
  std::vector<ContentsPage> read;
  ContentsDraft outcome = ReadPages(document, searched, keep_waiting, read);
  if (outcome.kind != ContentsDraft::Kind::kDone) return fail(std::move(outcome));
  if (2 * read.size() >= searched.size() || scanned == nullptr) return FindContentsPages(read);

  std::vector<size_t> found;
  if (ContentsDraft outcome = FindScannedContentsPages(document, pages.size(), searched, read,
                                                       keep_waiting, progress, *scanned, found);
      outcome.kind != ContentsDraft::Kind::kDone) {
    return fail(std::move(outcome));
  }
  return found;
}

ContentsDraft DraftContents(const std::string& document, const PageMap& pages,
                            const ContentsRequest& asked, const KeepWaiting& keep_waiting,
                            const WorkProgress& progress) {
  ContentsRequest request = asked;
  std::vector<size_t> scanned_left_out;  // while the contents pages were looked for
  if (request.pages.empty()) {
    ContentsDraft failed;
    ContentsPagesRead scanned{request.ocr_languages, {}};
    request.pages =
        FindDocumentContentsPages(document, pages, keep_waiting, &failed, &scanned, progress);
    if (failed.kind != ContentsDraft::Kind::kDone) return failed;
    request.read_by_ocr = std::move(scanned.pages);
    request.read_languages = scanned.languages;
    scanned_left_out = std::move(scanned.left_out);
    if (request.ocr_languages.empty()) request.ocr_languages = scanned.languages;
    if (request.pages.empty()) {
      return FailedDraft(
          ContentsDraft::Kind::kNoEntries,
          translate("quirandelle",
                    "no page near the start or the end of the document reads as a table "
                    "of contents; name its pages"));
    }
  }
  for (size_t page : request.pages) {
    if (page < 1 || page > pages.size()) {
      return FailedDraft(
          ContentsDraft::Kind::kNoText,
          Arg(pages.size() == 1 ? translate("quirandelle", "page %1: the document has 1 page")
                                : translate("quirandelle", "page %1: the document has %n pages",
                                            nullptr, Count(pages.size())),
              static_cast<long long>(page)));
    }
  }
  std::vector<ContentsPage> contents;
  ContentsDraft draft = ReadPages(document, request.pages, keep_waiting, contents);
  if (draft.kind != ContentsDraft::Kind::kDone) return draft;
  draft.contents_pages = request.pages;
  draft.ocr_left_out = std::move(scanned_left_out);
  // A PDF's text has no underscores where TeX drew them as rules; the
  // picture shows them.
  if (!request.ocr_always) {
    for (ContentsPage& page : contents) RestoreUnderscores(document, page.page, page.text);
  }
  // The pages around the contents: the numbers printed on them give the
  // offset, and their text the language to read the contents in by OCR;
  // read only when one of the two is wanted.
  const bool by_ocr = contents.size() < request.pages.size() || request.ocr_always;
  std::vector<ContentsPage> around;
  if (!request.offset || (by_ocr && request.ocr_languages.empty())) {
    if (ContentsDraft read =
            ReadPages(document, PagesForOffset(request.pages, pages.size()), keep_waiting, around);
        read.kind != ContentsDraft::Kind::kDone) {
      return read;
    }
  }
  // A scan usually has no hidden text at all: its contents are read by OCR.
  if (by_ocr) {
    const std::string languages = OcrLanguagesFor(request.ocr_languages, around);
    if (ContentsDraft failed =
            OcrContentsPages(document, request, languages, keep_waiting, progress, contents, draft);
        failed.kind != ContentsDraft::Kind::kDone) {
      return failed;
    }
    if (contents.empty() && !draft.ocr_left_out.empty()) {
      return FailedDraft(ContentsDraft::Kind::kNoText, DescribeLeftOut(draft.ocr_left_out));
    }
  }
  const std::string range = PageRangeText(request.pages);
  const bool one = request.pages.size() == 1;
  if (contents.empty()) {
    return FailedDraft(
        ContentsDraft::Kind::kNoText,
        Arg(one ? translate("quirandelle", "page %1 has no text layer")
                : translate("quirandelle", "pages %1 have no text layer"),
            range) +
            (draft.ocr_pages > 0 ? translate("quirandelle", ", and OCR read no text on them")
                                 : std::string()));
  }
  draft.entries = ExtractContents(contents);
  bool any_label = false;
  for (const ContentsEntry& e : draft.entries) any_label = any_label || !e.label.empty();
  if (!any_label) {
    return FailedDraft(
        ContentsDraft::Kind::kNoEntries,
        Arg(one ? translate("quirandelle", "no line of page %1 reads as a title with a page number")
                : translate("quirandelle",
                            "no line of pages %1 reads as a title with a page number"),
            range) +
            (draft.ocr_pages > 0
                 ? translate("quirandelle", " (read by OCR: they have no text layer)")
                 : std::string()));
  }

  if (request.offset) {
    draft.numbering.kind = PageNumbering::Kind::kOffset;
    draft.numbering.offset = *request.offset;
    draft.numbering.how =
        Arg(translate("quirandelle", "the offset given: printed page 1 is page %1"),
            static_cast<long long>(1 + *request.offset));
  } else {
    // The numbers printed on the pages around the contents: the offset, and
    // a check on page titles that seem to hold the printed numbers.
    if (around.empty() && draft.ocr_pages > 0) {
      // No text around the contents either: the page numbers printed at the
      // top and foot of the pages that follow them, read by OCR.
      const size_t last = *std::max_element(request.pages.begin(), request.pages.end());
      const size_t end = std::min(pages.size(), last + kOcrNumberPages);
      for (size_t p = last + 1; p <= end; ++p) {
        if (progress) {
          progress(Arg(translate("quirandelle", "Reading the page number of page %1 by OCR"),
                       static_cast<long long>(p)),
                   p - last - 1, end - last);
        }
        OcrOutcome ocr = OcrWaiting(document, p, draft.ocr_languages, keep_waiting,
                                    OcrLayout::kFirstAndLastLines);
        if (ocr.cancelled) return OcrStopped();
        if (ocr.page) around.push_back({p, std::move(*ocr.page)});
      }
    }
    const FoundOffset found = FindPageOffset(around, request.pages);
    if (TitlesHoldLabels(draft.entries, pages) &&
        !(found.offset && TitlesContradictPrintedNumbers(around, pages, request.pages))) {
      draft.numbering.kind = PageNumbering::Kind::kTitles;
      draft.numbering.how =
          translate("quirandelle", "the page titles hold the printed page numbers");
    } else if (!found.offset) {
      return FailedDraft(
          ContentsDraft::Kind::kNoNumbering,
          Arg(translate("quirandelle",
                        "the printed page numbers cannot be turned into pages: %1. Give "
                        "the offset: the document's page number minus the printed one"),
              found.why));
    } else {
      draft.numbering.kind = PageNumbering::Kind::kOffset;
      draft.numbering.offset = *found.offset;
      draft.numbering.roman_offset = found.roman_offset;
      draft.numbering.how = found.how;
    }
  }
  if (ContentsDraft found = CheckOnPages(document, pages, request, keep_waiting, progress, draft);
      found.kind != ContentsDraft::Kind::kDone) {
    return found;
  }
  return draft;
}

}  // namespace quirandelle
