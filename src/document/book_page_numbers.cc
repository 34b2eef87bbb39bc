#include "document/book_page_numbers.h"

#include <numeric>
#include <optional>
#include <vector>

#include "document/contents_stages.h"

namespace quirandelle {

Outcome<PageNumbers> ReadBookPageNumbers(const std::string& document, size_t page_count,
                                         const KeepWaiting& keep_waiting) {
  std::vector<size_t> all(page_count);
  std::iota(all.begin(), all.end(), size_t{1});
  std::vector<ContentsPage> read;
  if (auto failed = ReadPages(document, all, keep_waiting, read)) return *failed;
  std::vector<std::optional<TextZone>> pages(page_count);
  for (ContentsPage& page : read) pages[page.page - 1] = std::move(page.text);
  return NumberPages(pages);
}

}  // namespace quirandelle
