#include "document/headings_from_pages.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "contents/contents_line.h"
#include "contents/contents_pages.h"
#include "contents/page_range.h"
#include "contents/unicode_text.h"
#include "destinations/physical_pages.h"
#include "document/contents_from_pages.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "formats/outline_entries.h"
#include "outline/translation.h"

namespace quirandelle {
std::string HeadingsText(const std::vector<BodyHeading>& headings, const PageMap& pages) {
  std::vector<OutlineEntry> entries;
  for (const BodyHeading& h : headings) {
    OutlineEntry entry;
    entry.depth = static_cast<size_t>(h.depth);
    entry.title = EncodeUtf8(h.title);
    entry.page = static_cast<int64_t>(h.page);
    entries.push_back(std::move(entry));
  }
  // A page no destination opens alike everywhere gets its page name; Save
  // names such lines, as it names every line that viewers read apart.
  std::vector<FormatProblem> problems;
  PointAtPhysicalPages(entries, pages, problems);
  std::string text = OutlineTextFromEntries(entries);
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

Outcome<HeadingsDraft> DraftHeadings(const std::string& document, const PageMap& pages,
                                     std::vector<size_t> pages_asked, const std::string& ocr_languages,
                                     const KeepWaiting& keep_waiting, const WorkProgress& progress) {
  PageTextSource source(document, pages.size(),
                        {.languages = ocr_languages, .keep_waiting = keep_waiting, .progress = progress});
  return DraftHeadings(source, pages, std::move(pages_asked));
}

Outcome<HeadingsDraft> DraftHeadings(PageTextSource& source, const PageMap& pages, std::vector<size_t> pages_asked) {
  if (pages_asked.empty()) {
    pages_asked.resize(pages.size());
    std::iota(pages_asked.begin(), pages_asked.end(), size_t{1});
  }
  for (size_t page : pages_asked) {
    if (page < 1 || page > pages.size()) {
      return PageNotInDocument(page, pages.size());
    }
  }
  if (source.progress()) source.progress()(translate("quirandelle", "Reading the pages' text"), 0, pages_asked.size());
  PageTexts texts;
  if (auto failed = source.Texts(pages_asked, texts, OcrLayout::kAuto, translate("quirandelle", "Reading the pages by OCR"))) {
    return *failed;
  }
  Outcome<HeadingsDraft> draft = HeadingsOfTexts(texts.pages, pages, pages_asked);
  if (draft.ok() && texts.by_ocr > 0) {
    draft->ocr_pages = texts.by_ocr;
    draft->ocr_languages = source.Languages();
  }
  return draft;
}

namespace {

// The headings' titles shorter than this (letters and digits) are found in
// any contents' text by chance.
constexpr size_t kLeastKeyLetters = 3;
// A contents lists a depth where it lists this share of its confirmed headings.
constexpr double kListedDepthShare = 0.25;

// Where the book prints a contents, a heading at a depth the contents
// lists is the book's only where the contents lists it too: its title's
// letters in the contents' (a title wrapped there, or spaced otherwise,
// still is). A contents lists a depth where it lists most of the headings
// there that stand as the book's do; a shallow contents says nothing of the
// sections below its chapters.
void ConfirmByContents(std::vector<BodyHeading>& headings, const std::vector<std::optional<TextZone>>& texts,
                       const std::vector<size_t>& contents_pages) {
  if (contents_pages.empty()) return;
  std::u32string listed;
  for (size_t page : contents_pages) {
    for (const VisualLine& line : BuildLinesByColumn(*texts[page - 1])) listed += TitleKey(JoinedText(line), nullptr, true);
  }
  std::vector<bool> in_contents;
  std::map<int, std::pair<size_t, size_t>> by_depth;  // confirmed headings, and of them those listed
  for (const BodyHeading& h : headings) {
    const std::u32string key = TitleKey(h.title);
    in_contents.push_back(key.size() < kLeastKeyLetters || listed.find(key) != std::u32string::npos);
    if (!h.confirmed) continue;
    ++by_depth[h.depth].first;
    by_depth[h.depth].second += in_contents.back() ? 1 : 0;
  }
  for (size_t i = 0; i < headings.size(); ++i) {
    const auto [confirmed, listed_there] = by_depth[headings[i].depth];
    if (!in_contents[i] && listed_there >= kListedDepthShare * static_cast<double>(confirmed)) headings[i].confirmed = false;
  }
}

}  // namespace

Outcome<HeadingsDraft> HeadingsOfTexts(const std::vector<std::optional<TextZone>>& texts, const PageMap& pages,
                                       const std::vector<size_t>& pages_asked) {
  HeadingsDraft draft;
  draft.pages_read = pages_asked;
  // The printed contents, near the start or the end, is left out.
  std::vector<ContentsPage> searched;
  for (size_t page : PagesToSearchForContents(pages.size())) {
    if (texts[page - 1]) searched.push_back({page, *texts[page - 1]});
  }
  draft.contents_pages = FindContentsPages(searched);
  // What comes before a contents at the front (a title page, the imprint)
  // has no headings a reader looks up.
  size_t body_from = 1;
  if (!draft.contents_pages.empty() && draft.contents_pages.front() <= pages.size() / 2) {
    body_from = draft.contents_pages.front();
  }
  std::vector<PageOfLines> lines;
  for (size_t page : pages_asked) {
    if (!texts[page - 1] || page < body_from) continue;
    if (std::find(draft.contents_pages.begin(), draft.contents_pages.end(), page) != draft.contents_pages.end()) {
      continue;
    }
    lines.push_back({page, BuildLines(*texts[page - 1])});
  }
  draft.headings = FindBodyHeadings(lines);
  ConfirmByContents(draft.headings, texts, draft.contents_pages);
  if (draft.headings.empty()) {
    return Failure{Failure::Kind::kNoEntries,
                   lines.empty() ? translate("quirandelle", "the pages have no text, and OCR read none")
                                 : translate("quirandelle", "no line of the pages reads as a heading")};
  }
  draft.confirmed = static_cast<size_t>(
      std::count_if(draft.headings.begin(), draft.headings.end(), [](const BodyHeading& h) { return h.confirmed; }));
  draft.text = HeadingsText(draft.headings, pages);
  return draft;
}

size_t AddHeadingsBeneathEntries(std::vector<ContentsEntry>& entries, const std::vector<BodyHeading>& headings,
                                 const PageMap& pages, const PageNumbering& numbering) {
  std::vector<size_t> entry_pages;
  for (const ContentsEntry& e : entries) {
    entry_pages.push_back(e.found_page != 0 ? e.found_page : PageOfLabel(e.label, pages, numbering));
  }
  // The body's heading of each entry, where there is one near its page.
  std::vector<int> own_depth(entries.size(), -1);
  std::vector<bool> is_entry(headings.size(), false);
  for (size_t h = 0; h < headings.size(); ++h) {
    const std::u32string key = TitleKey(headings[h].title);
    for (size_t e = 0; e < entries.size() && !key.empty(); ++e) {
      const size_t page = entry_pages[e];
      if (page == 0 || headings[h].page + 1 < page || headings[h].page > page + 1) continue;
      if (TitleKey(DecodeUtf8(entries[e].title)) != key) continue;
      is_entry[h] = true;
      if (own_depth[e] < 0) own_depth[e] = headings[h].depth;
      break;
    }
  }
  // Each entry's new lines, in the body's order.
  std::vector<std::vector<ContentsEntry>> beneath(entries.size());
  size_t added = 0;
  for (size_t h = 0; h < headings.size(); ++h) {
    if (is_entry[h]) continue;
    size_t owner = entries.size();
    for (size_t e = 0; e < entries.size(); ++e) {
      if (entry_pages[e] != 0 && entry_pages[e] <= headings[h].page) owner = e;
    }
    if (owner == entries.size()) continue;
    // Only what the body sets below the entry's own heading.
    const int below = own_depth[owner] < 0 ? 1 : headings[h].depth - own_depth[owner];
    if (below < 1) continue;
    ContentsEntry entry;
    entry.title = EncodeUtf8(headings[h].title);
    entry.depth = entries[owner].depth + below;
    entry.found_page = headings[h].page;
    // A heading of that page, confirmed where it stands as the book's headings do.
    entry.confirmed = headings[h].confirmed;
    beneath[owner].push_back(std::move(entry));
    ++added;
  }
  std::vector<ContentsEntry> merged;
  for (size_t e = 0; e < entries.size(); ++e) {
    merged.push_back(std::move(entries[e]));
    for (ContentsEntry& b : beneath[e]) merged.push_back(std::move(b));
  }
  // Never more than one below the line before.
  for (size_t i = 1; i < merged.size(); ++i) merged[i].depth = std::min(merged[i].depth, merged[i - 1].depth + 1);
  entries = std::move(merged);
  return added;
}

std::string DescribeHeadings(const HeadingsDraft& draft) {
  std::string text = Arg(draft.headings.size() == 1
                             ? translate("quirandelle", "1 heading from %1")
                             : translate("quirandelle", "%n headings from %1", nullptr, Count(draft.headings.size())),
                         draft.pages_read.size() == 1
                             ? translate("quirandelle", "1 page")
                             : translate("quirandelle", "%n pages", nullptr, Count(draft.pages_read.size())));
  if (draft.ocr_pages > 0) {
    text += Arg(Arg(translate("quirandelle", " (%1 read by OCR in %2)"), static_cast<long long>(draft.ocr_pages)),
                draft.ocr_languages);
  }
  if (!draft.contents_pages.empty()) {
    text += Arg(translate("quirandelle", "; the contents on pages %1 left out"), PageRangeText(draft.contents_pages));
  }
  text += Arg(draft.headings.size() == 1
                  ? translate("quirandelle", "; %1 of 1 heading confirmed by the book's numbering and type")
                  : translate("quirandelle", "; %1 of %n headings confirmed by the book's numbering and type", nullptr,
                              Count(draft.headings.size())),
              static_cast<long long>(draft.confirmed));
  return text;
}

bool HeadingsInDoubt(const HeadingsDraft& draft) { return DraftInDoubt(draft.confirmed, draft.headings.size()); }

std::string DescribeHeadingsInDoubt(const HeadingsDraft& draft) {
  return Arg(draft.headings.size() == 1
                 ? translate("quirandelle",
                             "only %1 of 1 heading stands as the book's headings do: this draft is probably wrong — "
                             "check the pages it was drafted from")
                 : translate("quirandelle",
                             "only %1 of %n headings stand as the book's headings do: this draft is probably wrong — "
                             "check the pages it was drafted from",
                             nullptr, Count(draft.headings.size())),
             static_cast<long long>(draft.confirmed));
}

}  // namespace quirandelle
