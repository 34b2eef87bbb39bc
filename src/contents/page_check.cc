#include "contents/page_check.h"

#include <algorithm>

#include "destinations/destination.h"
#include "outline/translation.h"

namespace quirandelle {

std::string DescribeFinding(const PageFinding& f, const PageMap& pages) {
  switch (f.kind) {
    case PageFinding::Kind::kFound:
      return translate("quirandelle", " · ✓ title on this page");
    case PageFinding::Kind::kFoundElsewhere:
      return Arg(translate("quirandelle", " · ⚠ title on %1, not here"), NamePage(f.found_page, pages));
    case PageFinding::Kind::kNotFound:
      if (f.far_pages > 0) {
        return translate("quirandelle", " · ⚠ title not here; a heading on %n pages far from it", nullptr,
                         Count(f.far_pages));
      }
      return translate("quirandelle", " · ⚠ title not found on this page or any other");
    case PageFinding::Kind::kNoText:
      break;
  }
  return {};
}

PageFinding CheckBookmark(const BookmarkOnPage& b, const PageHeadings& headings, size_t page_count, size_t reach) {
  PageFinding f{b, PageFinding::Kind::kFound, b.page};
  // A heading line that reads as the title is the surest sign, one that
  // reads as it only behind a numbering word the title lacks ("ГЛАВА 3.
  // ОБЪЕКТЫ", a running head, for "Объекты") the next, a heading run into
  // its paragraph the last; a page near the bookmark's own counts only with
  // a surer sign than its own page has.
  using Find = std::optional<HeadingPlace> (PageHeadings::*)(size_t, std::string_view) const;
  for (const Find find : {&PageHeadings::FindTitle, &PageHeadings::FindTitleBehindItsNumbering, &PageHeadings::FindRunIn}) {
    if (const auto place = (headings.*find)(b.page, b.title)) {
      f.place = *place;
      return f;
    }
    // The nearest page first, the one before before the one after.
    for (size_t d = 1; d <= reach; ++d) {
      for (const int64_t sign : {-1, 1}) {
        const int64_t p = static_cast<int64_t>(b.page) + sign * static_cast<int64_t>(d);
        if (p < 1 || p > static_cast<int64_t>(page_count)) continue;
        if (const auto place = (headings.*find)(static_cast<size_t>(p), b.title)) {
          f.found_page = static_cast<size_t>(p);
          f.kind = PageFinding::Kind::kFoundElsewhere;
          f.place = *place;
          return f;
        }
      }
    }
  }
  f.found_page = 0;
  if (!headings.HasText(b.page)) {
    f.kind = PageFinding::Kind::kNoText;
    return f;
  }
  f.kind = PageFinding::Kind::kNotFound;
  // Further away: the nearest page where the title stands as a heading,
  // when it is clearly the nearest. Pages as near as that (a running head
  // on every page of a chapter, a common phrase, one as far before as
  // after) would make any choice a guess.
  std::vector<size_t> far = headings.PagesHeadedBy(b.title);
  std::erase_if(far, [&](size_t p) { return p > page_count; });
  const auto distance = [&](size_t p) { return p > b.page ? p - b.page : b.page - p; };
  std::sort(far.begin(), far.end(), [&](size_t x, size_t y) { return distance(x) < distance(y); });
  if (far.empty()) return f;
  if (far.size() > 1 && distance(far[1]) <= kFarRivalRatio * distance(far[0])) {
    f.far_pages = far.size();
    return f;
  }
  if (const auto place = headings.FindTitle(far[0], b.title)) {
    f.kind = PageFinding::Kind::kFoundElsewhere;
    f.found_page = far[0];
    f.place = *place;
  }
  return f;
}

namespace {

// Bookmarks found the same number of pages away make a run from this many.
constexpr size_t kLeastRunBookmarks = 2;

}  // namespace

PageCheck CheckAgainstPages(const std::vector<BookmarkOnPage>& bookmarks, const PageHeadings& headings,
                            size_t page_count, size_t reach) {
  PageCheck check;
  for (const BookmarkOnPage& b : bookmarks) check.findings.push_back(CheckBookmark(b, headings, page_count, reach));
  // A title printed on several pages ("Background" in every section) is
  // found on its own page even inside a run moved together: where the
  // bookmarks around it were found the same number of pages away and its
  // title stands there too, it went with them.
  const auto offset_of = [&](const PageFinding& f) {
    return static_cast<int64_t>(f.found_page) - static_cast<int64_t>(f.bookmark.page);
  };
  for (size_t i = 1; i + 1 < check.findings.size(); ++i) {
    PageFinding& f = check.findings[i];
    const PageFinding& before = check.findings[i - 1];
    const PageFinding& after = check.findings[i + 1];
    const bool undecided = f.kind == PageFinding::Kind::kNotFound && f.far_pages > 0;
    if ((f.kind != PageFinding::Kind::kFound && !undecided) || before.kind != PageFinding::Kind::kFoundElsewhere ||
        after.kind != PageFinding::Kind::kFoundElsewhere || offset_of(before) != offset_of(after)) {
      continue;
    }
    const int64_t p = static_cast<int64_t>(f.bookmark.page) + offset_of(before);
    if (p < 1 || p > static_cast<int64_t>(page_count)) continue;
    if (const auto place = headings.FindTitle(static_cast<size_t>(p), f.bookmark.title)) {
      f.kind = PageFinding::Kind::kFoundElsewhere;
      f.found_page = static_cast<size_t>(p);
      f.place = *place;
      f.far_pages = 0;
    }
  }
  // Runs: bookmarks found the same number of pages away, one after another;
  // those that could not be looked for (not found, no text) neither break a
  // run nor belong to it.
  size_t start = 0;
  int64_t offset = 0;
  size_t members = 0, last = 0;
  auto close = [&] {
    if (members >= kLeastRunBookmarks) check.runs.push_back({start, last, offset});
    members = 0;
  };
  for (size_t i = 0; i < check.findings.size(); ++i) {
    const PageFinding& f = check.findings[i];
    if (f.kind == PageFinding::Kind::kNotFound || f.kind == PageFinding::Kind::kNoText) continue;
    const int64_t k = f.kind == PageFinding::Kind::kFound
                          ? 0
                          : static_cast<int64_t>(f.found_page) - static_cast<int64_t>(f.bookmark.page);
    if (k == 0) {
      close();
      continue;
    }
    if (members > 0 && k == offset) {
      ++members;
      last = i;
      continue;
    }
    close();
    start = last = i;
    offset = k;
    members = 1;
  }
  close();
  return check;
}

}  // namespace quirandelle
