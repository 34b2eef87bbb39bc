#include "document/hocr_exchange.h"

#include <optional>
#include <vector>

#include "bridge/djvused.h"
#include "contents/hocr.h"
#include "document/outline_document.h"
#include "document/text_layer_commands.h"

namespace quirandelle {
namespace {

// Each page's name and size, as hOCR sees them.
Outcome<std::vector<HocrPage>> HocrPagesOf(const std::string& document, const KeepWaiting& keep_waiting) {
  const ListedPages listed = ListDocumentPages(document, keep_waiting);
  if (!listed.ok()) return listed.failure();
  std::vector<std::pair<int, int>> sizes;
  if (const DjvusedOutcome o = PrintPageSizes(document, listed->size(), sizes, keep_waiting); !o.ok()) {
    return *FailureOf(o);
  }
  std::vector<HocrPage> pages;
  for (size_t i = 0; i < sizes.size(); ++i) {
    pages.push_back({listed->page(i + 1).id, sizes[i].first, sizes[i].second});
  }
  return pages;
}

}  // namespace

Outcome<size_t> ImportHocr(const std::string& document, std::string_view hocr, const KeepWaiting& keep_waiting) {
  const Outcome<std::vector<HocrPage>> pages = HocrPagesOf(document, keep_waiting);
  if (!pages.ok()) return pages.failure();
  const Outcome<HocrPages> read = ReadHocr(hocr, *pages);
  if (!read.ok()) return read.failure();
  if (read->empty()) return size_t{0};
  PrivateDirectory exchange;
  if (exchange.path().empty()) return Failure{Failure::Kind::kDjvusedFailed, exchange.error()};
  const DjvusedOutcome stored = StoreScript(document, exchange.path(), SetTextCommands(*read), keep_waiting);
  if (!stored.ok()) return *FailureOf(stored);
  return read->size();
}

Outcome<std::string> ExportHocr(const std::string& document, const KeepWaiting& keep_waiting) {
  const Outcome<std::vector<HocrPage>> pages = HocrPagesOf(document, keep_waiting);
  if (!pages.ok()) return pages.failure();
  std::vector<size_t> numbers(pages->size());
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = i + 1;
  std::vector<std::string> printed;
  if (const DjvusedOutcome o = PrintPageTexts(document, numbers, printed, keep_waiting); !o.ok()) return *FailureOf(o);
  std::vector<std::optional<TextZone>> texts;
  for (size_t i = 0; i < printed.size(); ++i) {
    ParsedTextLayer parsed = ParseTextLayer(printed[i]);
    if (!parsed.ok()) {
      Failure failure = parsed.failure();
      failure.page = i + 1;
      return failure;
    }
    texts.push_back(std::move(*parsed));
  }
  return WriteHocr(*pages, texts);
}

}  // namespace quirandelle
