// Any bytes as a page's hidden text, the way a document brings it: reading it,
// taking entries from it, finding an offset and writing the entries must
// neither crash nor read past anything, and what is written must be outline
// text the writer takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "contents/contents_extractor.h"
#include "contents/contents_outline.h"
#include "contents/heading_search.h"
#include "contents/text_layer.h"
#include "destinations/printed_pages.h"
#include "outline/outline_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quirandelle;
  const std::string_view printed(reinterpret_cast<const char*>(data), size);
  ParsedTextLayer layer = ParseTextLayer(printed);
  if (!layer.ok() || !*layer) return 0;
  const TextZone& page = **layer;
  const std::vector<ContentsPage> pages = {{2, page}, {3, page}};
  std::vector<ContentsEntry> entries = ExtractContents(pages);
  FindPageOffset(pages, {2});
  // The same text as the body that headings are looked for in.
  const std::vector<size_t> no_pages(entries.size(), 0);
  const std::vector<HeadingSpan> spans = HeadingSpans(entries, no_pages, 1, 4);
  const std::vector<size_t> found = FindHeadingPages(entries, spans, {{1, PageLines(page)}});
  for (size_t i = 0; i < spans.size(); ++i) entries[spans[i].entry].found_page = found[i];
  const PageMap map({{"p1.djvu", "i"}, {"p2.djvu", "1"}, {"p3.djvu", ""}, {"p4.djvu", "3"}});
  const TitledPages titled(&map);
  for (PageNumbering::Kind kind : {PageNumbering::Kind::kTitles, PageNumbering::Kind::kOffset}) {
    PageNumbering numbering;
    numbering.kind = kind;
    numbering.offset = 1;
    numbering.roman_offset = 0;
    const ContentsOutline outline = WriteContentsOutline(entries, map, numbering, {}, "Below■2");
    if (outline.cannot_hand_back) continue;
    // A NUL would cut the editor's text where it goes in.
    if (outline.text.find('\0') != std::string::npos) std::abort();
    try {
      // Fields that name a printed number ("■pi") are read in the same pages.
      ComposeOutline(outline.text + "\r\n", &titled);
    } catch (const OutlineStructureError&) {
      std::abort();  // the entries must always be outline text that stores
    }
  }
  return 0;
}
