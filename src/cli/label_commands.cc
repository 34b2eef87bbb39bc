// labels DOCUMENT and labels --set RANGES DOCUMENT: the book's own page
// numbers, printed and stored.
#include <ostream>

#include "cli/tool_commands.h"
#include "contents/page_numbers.h"
#include "contents/page_range.h"
#include "document/book_page_numbers.h"
#include "document/outline_document.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// labels --set RANGES DOCUMENT: the ranges stored as the pages' titles, and
// the bookmarks kept on their pages.
int SetLabels(const std::string& ranges, const std::string& document, std::ostream& err) {
  const ListedPages listed = ListDocumentPages(document);
  if (!listed.ok()) return ReportUnlistedPages(document, listed, err);
  const Outcome<PageNumbers> numbers = ParseRanges(ranges, listed->size());
  if (!numbers.ok()) {
    err << "quirandelle-outline: " << numbers.failure().message << "; " << translate("quirandelle", "nothing was stored")
        << "\n";
    return 1;
  }
  const Outcome<StoredPageNumbers> stored = StoreBookPageNumbers(document, *numbers);
  if (!stored.ok()) {
    err << "quirandelle-outline: " << document << ": " << stored.failure().message << "\n";
    return ExitStatus(stored.failure());
  }
  err << "quirandelle-outline: "
      << Arg(Arg(translate("quirandelle", "page titles changed on %1 pages; %2 bookmarks rewritten to open the "
                                          "pages they opened before in every viewer"),
                 static_cast<long long>(stored->titles_changed)),
             static_cast<long long>(stored->rewritten))
      << "\n";
  return 0;
}

}  // namespace

int Labels(const std::vector<std::string>& args, const std::optional<std::string>& set, std::ostream& out,
           std::ostream& err) {
  if (set) return SetLabels(*set, args[1], err);
  const ListedPages listed = ListDocumentPages(args[1]);
  if (!listed.ok()) return ReportUnlistedPages(args[1], listed, err);
  const Outcome<PageNumbers> numbers = ReadBookPageNumbers(args[1], listed->size());
  if (!numbers.ok()) {
    err << "quirandelle-outline: " << args[1] << ": " << numbers.failure().message << "\n";
    return ExitStatus(numbers.failure());
  }
  // One range a line, then the pages whose number was not read on them.
  std::string ranges = RangesText(*numbers);
  for (size_t at; (at = ranges.find("; ")) != std::string::npos;) ranges.replace(at, 2, "\n");
  out << ranges << "\n";
  if (!numbers->doubtful.empty()) {
    err << "quirandelle-outline: "
        << Arg(translate("quirandelle", "pages whose number was not read on them, to check: %1"),
               PageRangeText(numbers->doubtful))
        << "\n";
  }
  return 0;
}

}  // namespace quirandelle
