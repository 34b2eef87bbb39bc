// The page-text source on real documents whose text layers the test writes,
// and the check of a contents draft fed page texts the test writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contents/text_layer.h"
#include "document/contents_stages.h"
#include "document/page_texts.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

TextZone Parsed(const std::string& text) {
  ParsedTextLayer parsed = ParseTextLayer(text);
  EXPECT_TRUE(parsed.ok()) << parsed.failure().message;
  return parsed.ok() ? parsed->value_or(TextZone{}) : TextZone{};
}

// A page's first line, as the source gave it.
std::string FirstLine(const std::optional<TextZone>& page) {
  if (!page) return {};
  const std::vector<std::string> lines = PageLines(*page);
  return lines.empty() ? std::string() : lines.front();
}

// Whether a document is a scan is told by most of the pages looked at: a
// text document's blank page stays blank, and its text comes as written.
TEST(PageTextSource, MostPagesWithoutTextMakeAScan) {
  const struct {
    const char* name;
    std::vector<int> with_text;  // of four pages
    bool scan;
  } cases[] = {
      {"a blank page among pages with text", {1, 2, 3}, false},
      {"half the pages with text", {1, 3}, false},
      {"one page of four with text", {2}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string book = dir / "book.djvu";
    testing::MakeDjvuDocument(book, 4);
    for (const int page : c.with_text) {
      testing::SetPageText(book, page, testing::PageTextWithLines({{50, "Heading of page " + std::to_string(page)}}));
    }
    // OCR not allowed: what the source makes of the text layers alone.
    PageTextSource source(book, 4, {.allowed = false});
    PageTexts texts;
    ASSERT_FALSE(source.Texts({1, 2, 3, 4}, texts));
    EXPECT_EQ(source.Scan(), c.scan);
    EXPECT_EQ(texts.by_ocr, 0u);
    for (int page = 1; page <= 4; ++page) {
      const bool has = std::find(c.with_text.begin(), c.with_text.end(), page) != c.with_text.end();
      EXPECT_EQ(FirstLine(texts.pages[page - 1]), has ? "Heading of page " + std::to_string(page) : "") << page;
    }
    EXPECT_EQ(MostPagesWithoutText(c.with_text.size(), 4), c.scan);
  }
}

// The check of a draft's entries is a rule over page texts: an entry is
// confirmed by its heading, and one whose printed number is out of order
// with its neighbours' goes to the page between them that its heading opens.
TEST(CheckOnPageTexts, ConfirmsEntriesAndPutsAMisreadNumberRight) {
  std::vector<PageEntry> entries(7);
  for (size_t p = 0; p < entries.size(); ++p) entries[p].id = "p" + std::to_string(p + 1) + ".djvu";
  const PageMap pages(entries);
  ContentsDraft draft;
  draft.contents_pages = {1};
  draft.entries = {{.title = "Introduction", .label = "2"},
                   {.title = "Methods of Work", .label = "9"},
                   {.title = "Results", .label = "6"}};
  std::vector<ContentsPage> read;
  for (size_t p = 2; p <= 7; ++p) {
    const std::string heading = p == 2 ? "Introduction" : p == 4 ? "Methods of Work" : p == 6 ? "Results" : "";
    read.push_back({p, Parsed(heading.empty() ? testing::PageTextWithLines({})
                                              : testing::PageTextWithLines({{70, heading}}))});
  }
  const CheckPlan plan = PlanCheck(pages, draft);
  EXPECT_TRUE(plan.out_of_order[1]);
  CheckOnPageTexts(plan, read, draft);
  EXPECT_EQ(draft.confirmed, 2u);
  EXPECT_EQ(draft.corrected, 1u);
  EXPECT_EQ(draft.entries[1].found_page, 4u);
  EXPECT_FALSE(draft.entries[0].unconfirmed);
  EXPECT_FALSE(draft.entries[2].unconfirmed);
}

}  // namespace
}  // namespace quirandelle
