#include "document/contents_ocr.h"

#include <algorithm>
#include <optional>

#include "contents/contents_extractor.h"
#include "contents/contents_pages.h"
#include "contents/page_range.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Of a scan's pages laid out as contents, at most this many are read by OCR
// to find the contents among them.
constexpr size_t kMostPagesReadToFindContents = 16;

// Between the end of the longest title and a column of page numbers, in
// page units: a little more than the rounding of Tesseract's boxes.
constexpr int kColumnGap = 10;

bool IsLabel(const std::string& text) { return ArabicLabelValue(text) > 0 || RomanLabelValue(text) > 0; }

bool EndsWithLabel(const TextZone& line) { return !line.children.empty() && IsLabel(line.children.back().text); }

// The right end of the lines of `page` that end without a page number; 0
// where none does.
int RightOfUnnumberedLines(const TextZone& page) {
  int right = 0;
  for (const TextZone& line : page.children) {
    if (!EndsWithLabel(line)) right = std::max(right, line.right);
  }
  return right;
}

// The page numbers read in `column` put at the ends of the lines of `page`
// beside them that end without one (in place of a lone number Tesseract
// read there on its own); the others as lines of their own.
TextZone WithNumbersOf(TextZone page, const TextZone& column) {
  for (const TextZone& column_line : column.children) {
    for (const TextZone& word : column_line.children) {
      if (!IsLabel(word.text)) continue;
      const int middle = (word.top + word.bottom) / 2;
      std::erase_if(page.children, [&](const TextZone& line) {
        return line.children.size() == 1 && EndsWithLabel(line) && line.left < word.right && word.left < line.right &&
               line.bottom < word.top && word.bottom < line.top;
      });
      const auto beside = std::find_if(page.children.begin(), page.children.end(), [&](const TextZone& line) {
        return !EndsWithLabel(line) && line.bottom <= middle && middle <= line.top && line.right < word.left;
      });
      if (beside == page.children.end()) {
        TextZone alone = column_line;
        alone.children = {word};
        page.children.push_back(std::move(alone));
        continue;
      }
      beside->children.push_back(word);
      beside->right = std::max(beside->right, word.right);
    }
  }
  return page;
}

}  // namespace

// A contents page read by OCR. Where most lines came without a page number,
// Tesseract may have dropped the column of numbers: the column is read on
// its own, and where that does not give most lines their numbers, the page
// is read again as one block; the reading with more entries is kept.
PageRead OcrContentsPage(PageTextSource& source, size_t page, double seconds) {
  PageRead ocr = source.ReadByOcr(page, OcrLayout::kAuto, seconds);
  if (!TextOf(ocr)) return ocr;
  const ContentsSigns signs = ReadContentsSigns(**ocr);
  if (signs.lines < 3 || 2 * signs.labels.size() >= signs.lines) return ocr;
  // The column right of the titles is read as one block first: it holds the
  // numbers, and it is all that need be read again.
  size_t labels = signs.labels.size();
  if (const int left = RightOfUnnumberedLines(**ocr); left > 0) {
    const PageRead column = source.ReadColumnByOcr(page, left + kColumnGap, seconds);
    if (column.cancelled()) return column;
    if (const TextZone* numbers = TextOf(column)) {
      TextZone joined = WithNumbersOf(**ocr, *numbers);
      const ContentsSigns joined_signs = ReadContentsSigns(joined);
      if (joined_signs.labels.size() > labels) {
        *ocr = std::move(joined);
        labels = joined_signs.labels.size();
        if (2 * labels >= joined_signs.lines) return ocr;
      }
    }
  }
  PageRead block = source.ReadByOcr(page, OcrLayout::kOneBlock, seconds);
  if (block.cancelled()) return block;
  if (TextOf(block) && ReadContentsSigns(**block).labels.size() > labels) ocr = std::move(block);
  return ocr;
}

std::optional<Failure> OcrContentsPages(PageTextSource& source, const ContentsRequest& request, ContentsText& text) {
  const std::string languages = source.Languages();
  const WorkProgress& progress = source.progress();
  if (const std::string missing = source.OcrMissing(); !missing.empty()) {
    return Failure{Failure::Kind::kOcrFailed,
                   Arg(Arg(request.pages.size() == 1
                               ? translate("quirandelle", "page %1 has no text layer, and %2")
                               : translate("quirandelle", "pages %1 have no text layer, and %2"),
                           PageRangeText(request.pages)),
                       missing)};
  }
  std::vector<ContentsPage>& contents = text.contents;
  const auto find = [](std::vector<ContentsPage>& in, size_t page) {
    return std::find_if(in.begin(), in.end(),
                        [&](const ContentsPage& c) { return c.page == page; });
  };
  std::vector<ContentsPage> read, earlier = request.read_by_ocr;
  for (const size_t page : request.pages) {
    if (const auto has = find(contents, page); has != contents.end() && !request.ocr_always) {
      read.push_back(std::move(*has));
      continue;
    }
    ++text.ocr_pages;
    if (const auto before = find(earlier, page);
        before != earlier.end() && request.read_languages == languages) {
      source.TakeKept(page);
      read.push_back(std::move(*before));
      continue;
    }
    if (progress) progress(ReadingByOcr(page), read.size(), request.pages.size());
    PageRead ocr = OcrContentsPage(source, page, request.ocr_seconds_per_page);
    if (TookTooLong(ocr)) {
      text.ocr_left_out.push_back(page);
      continue;
    }
    if (!ocr.ok()) return ocr.failure();
    if (*ocr) read.push_back({page, std::move(**ocr)});
  }
  contents = std::move(read);
  text.ocr_languages = languages;
  return std::nullopt;
}

std::optional<Failure> FindScannedContentsPages(PageTextSource& source, const std::vector<size_t>& searched,
                                                const std::vector<ContentsPage>& read, ContentsPagesRead& scanned,
                                                std::vector<size_t>& found) {
  const KeepWaiting& keep_waiting = source.keep_waiting();
  const WorkProgress& progress = source.progress();
  // A scan: the pages without text whose picture is laid out as contents
  // (and the page after each run of them, which may end the contents with
  // a few entries) are read by OCR, and looked at as text.
  const auto has_text = [&](size_t page) {
    return std::any_of(read.begin(), read.end(),
                       [&](const ContentsPage& c) { return c.page == page; });
  };
  std::vector<size_t> candidates;
  for (size_t i = 0; i < searched.size(); ++i) {
    const size_t page = searched[i];
    if (StopAsked(keep_waiting)) return Cancelled();
    if (has_text(page)) continue;
    if (progress) {
      progress(Arg(translate("quirandelle", "Looking for the contents on page %1"),
                   static_cast<long long>(page)),
               i, searched.size());
    }
    const PageRead layout = source.LayOut(page);
    if (!layout.ok()) return layout.failure();
    if (!TextOf(layout) || !LaidOutAsContents(**layout)) continue;
    if (!candidates.empty() && candidates.back() == page)
      candidates.pop_back();  // already in, as a page after
    candidates.push_back(page);
    if (page < source.page_count() && !has_text(page + 1)) candidates.push_back(page + 1);
    if (candidates.size() >= kMostPagesReadToFindContents) break;
  }
  if (candidates.empty()) {
    found = FindContentsPages(read);
    return std::nullopt;
  }
  const std::string languages = source.Languages();
  if (const std::string missing = source.OcrMissing(); !missing.empty()) {
    return Failure{Failure::Kind::kOcrFailed,
                   Arg(translate("quirandelle", "the pages that look like contents have no text layer, and %1"),
                       missing)};
  }
  std::vector<ContentsPage> ocr_read;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const size_t page = candidates[i];
    if (progress) progress(ReadingByOcr(page), i, candidates.size());
    PageRead ocr = OcrContentsPage(source, page);
    if (TookTooLong(ocr)) {
      scanned.left_out.push_back(page);
      continue;
    }
    if (!ocr.ok()) return ocr.failure();
    if (*ocr) ocr_read.push_back({page, std::move(**ocr)});
  }
  scanned.languages = languages;
  std::vector<ContentsPage> all = read;
  all.insert(all.end(), ocr_read.begin(), ocr_read.end());
  std::sort(all.begin(), all.end(),
            [](const ContentsPage& a, const ContentsPage& b) { return a.page < b.page; });
  found = FindContentsPages(all);
  for (ContentsPage& page : ocr_read) {
    if (std::find(found.begin(), found.end(), page.page) != found.end())
      scanned.pages.push_back(std::move(page));
  }
  return std::nullopt;
}

}  // namespace quirandelle
