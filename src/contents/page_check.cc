#include "contents/page_check.h"

#include "outline/translation.h"

namespace quirandelle {

std::string DescribeFinding(const PageFinding& f) {
  switch (f.kind) {
    case PageFinding::Kind::kFound:
      return translate("quirandelle", " · ✓ title on this page");
    case PageFinding::Kind::kFoundElsewhere:
      return Arg(translate("quirandelle", " · ⚠ title on page %1, not here"), static_cast<long long>(f.found_page));
    case PageFinding::Kind::kNotFound:
      return translate("quirandelle", " · ⚠ title not on this page or near it");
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
  f.kind = headings.HasText(b.page) ? PageFinding::Kind::kNotFound : PageFinding::Kind::kNoText;
  f.found_page = 0;
  return f;
}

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
    if (f.kind != PageFinding::Kind::kFound || before.kind != PageFinding::Kind::kFoundElsewhere ||
        after.kind != PageFinding::Kind::kFoundElsewhere || offset_of(before) != offset_of(after)) {
      continue;
    }
    const int64_t p = static_cast<int64_t>(f.bookmark.page) + offset_of(before);
    if (p < 1 || p > static_cast<int64_t>(page_count)) continue;
    if (const auto place = headings.FindTitle(static_cast<size_t>(p), f.bookmark.title)) {
      f.kind = PageFinding::Kind::kFoundElsewhere;
      f.found_page = static_cast<size_t>(p);
      f.place = *place;
    }
  }
  // Runs: bookmarks found the same number of pages away, one after another;
  // those that could not be looked for (not found, no text) neither break a
  // run nor belong to it.
  size_t start = 0;
  int64_t offset = 0;
  size_t members = 0, last = 0;
  auto close = [&] {
    if (members >= 2) check.runs.push_back({start, last, offset});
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
