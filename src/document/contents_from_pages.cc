#include "document/contents_from_pages.h"

#include "outline/translation.h"
#include <algorithm>
#include <map>
#include <set>

#include "bridge/djvused.h"
#include "contents/heading_search.h"
#include "contents/page_range.h"
#include "contents/text_layer.h"

namespace quirandelle {
namespace {

constexpr size_t kMostPagesSearched = 400;

ContentsDraft Failed(ContentsDraft::Kind kind, std::string message) {
  ContentsDraft draft;
  draft.kind = kind;
  draft.message = std::move(message);
  return draft;
}

// The text of `pages` read into zones; pages without text are left out.
ContentsDraft ReadPages(const std::string& document, const std::vector<size_t>& pages,
                        const KeepWaiting& keep_waiting, std::vector<ContentsPage>& read) {
  std::vector<std::string> texts;
  const DjvusedOutcome outcome = PrintPageTexts(document, pages, texts, keep_waiting);
  if (outcome.kind == DjvusedOutcome::Kind::kCancelled) {
    return Failed(ContentsDraft::Kind::kCancelled, translate("quirandelle", "djvused was stopped"));
  }
  if (!outcome.ok()) return Failed(ContentsDraft::Kind::kDjvusedFailed, outcome.detail);
  for (size_t i = 0; i < pages.size(); ++i) {
    ParsedTextLayer parsed = ParseTextLayer(texts[i]);
    if (!parsed.error.empty()) {
      return Failed(ContentsDraft::Kind::kDjvusedFailed,
                    Arg(Arg(translate("quirandelle", "the text of page %1 is not understood: %2"),
                            static_cast<long long>(pages[i])),
                        parsed.error));
    }
    if (parsed.page) read.push_back({pages[i], std::move(*parsed.page)});
  }
  return {};
}

// Entries whose printed page the text layer lost are looked for by their
// headings in the body, between the pages of the entries around them.
ContentsDraft FindLostPages(const std::string& document, const PageMap& pages,
                            const ContentsRequest& request, const KeepWaiting& keep_waiting,
                            ContentsDraft& draft) {
  std::vector<size_t> entry_pages;
  for (const ContentsEntry& e : draft.entries) {
    entry_pages.push_back(PageOfLabel(e.label, pages, draft.numbering));
  }
  const size_t after_contents = *std::max_element(request.pages.begin(), request.pages.end()) + 1;
  const std::vector<HeadingSpan> spans = HeadingSpans(draft.entries, entry_pages, after_contents, pages.size());
  std::set<size_t> wanted;
  for (const HeadingSpan& span : spans) {
    // A bound on what one draft reads, whatever the gaps between pages.
    for (size_t p = span.first; p <= span.last && wanted.size() < kMostPagesSearched; ++p) wanted.insert(p);
  }
  if (wanted.empty()) return {};
  std::vector<ContentsPage> read;
  ContentsDraft outcome = ReadPages(document, {wanted.begin(), wanted.end()}, keep_waiting, read);
  if (outcome.kind != ContentsDraft::Kind::kDone) return outcome;
  std::map<size_t, std::vector<std::string>> lines;
  for (const ContentsPage& page : read) lines[page.page] = PageLines(page.text);
  const std::vector<size_t> found = FindHeadingPages(draft.entries, spans, lines);
  for (size_t i = 0; i < spans.size(); ++i) {
    if (found[i] == 0) continue;
    draft.entries[spans[i].entry].found_page = found[i];
    ++draft.found_by_heading;
  }
  return {};
}

}  // namespace

ContentsDraft DraftContents(const std::string& document, const PageMap& pages,
                            const ContentsRequest& request, const KeepWaiting& keep_waiting) {
  for (size_t page : request.pages) {
    if (page < 1 || page > pages.size()) {
      return Failed(ContentsDraft::Kind::kNoText,
                    Arg(pages.size() == 1 ? translate("quirandelle", "page %1: the document has 1 page")
                                          : translate("quirandelle", "page %1: the document has %n pages", nullptr,
                                                      Count(pages.size())),
                        static_cast<long long>(page)));
    }
  }
  std::vector<ContentsPage> contents;
  ContentsDraft draft = ReadPages(document, request.pages, keep_waiting, contents);
  if (draft.kind != ContentsDraft::Kind::kDone) return draft;
  const std::string range = PageRangeText(request.pages);
  const bool one = request.pages.size() == 1;
  if (contents.empty()) {
    return Failed(ContentsDraft::Kind::kNoText,
                  Arg(one ? translate("quirandelle", "page %1 has no text layer")
                          : translate("quirandelle", "pages %1 have no text layer"),
                      range));
  }
  draft.entries = ExtractContents(contents);
  bool any_label = false;
  for (const ContentsEntry& e : draft.entries) any_label = any_label || !e.label.empty();
  if (!any_label) {
    return Failed(ContentsDraft::Kind::kNoEntries,
                  Arg(one ? translate("quirandelle", "no line of page %1 reads as a title with a page number")
                          : translate("quirandelle", "no line of pages %1 reads as a title with a page number"),
                      range));
  }

  if (request.offset) {
    draft.numbering.kind = PageNumbering::Kind::kOffset;
    draft.numbering.offset = *request.offset;
    draft.numbering.how = Arg(translate("quirandelle", "the offset given: printed page 1 is page %1"),
                              static_cast<long long>(1 + *request.offset));
  } else if (TitlesHoldLabels(draft.entries, pages)) {
    draft.numbering.kind = PageNumbering::Kind::kTitles;
    draft.numbering.how = translate("quirandelle", "the page titles hold the printed page numbers");
  } else {
    std::vector<ContentsPage> around;
    ContentsDraft read =
        ReadPages(document, PagesForOffset(request.pages, pages.size()), keep_waiting, around);
    if (read.kind != ContentsDraft::Kind::kDone) return read;
    const FoundOffset found = FindPageOffset(around, request.pages);
    if (!found.offset) {
      return Failed(ContentsDraft::Kind::kNoNumbering,
                    Arg(translate("quirandelle", "the printed page numbers cannot be turned into pages: %1. Give "
                                                 "the offset: the document's page number minus the printed one"),
                        found.why));
    }
    draft.numbering.kind = PageNumbering::Kind::kOffset;
    draft.numbering.offset = *found.offset;
    draft.numbering.roman_offset = found.roman_offset;
    draft.numbering.how = found.how;
  }
  if (ContentsDraft found = FindLostPages(document, pages, request, keep_waiting, draft);
      found.kind != ContentsDraft::Kind::kDone) {
    return found;
  }
  return draft;
}

}  // namespace quirandelle
