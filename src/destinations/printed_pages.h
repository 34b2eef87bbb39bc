// A document's pages found by the numbers they print, which the document
// keeps as its pages' titles ("153", "xii").
#pragma once

#include <string_view>

#include "destinations/page_map.h"
#include "outline/destination_fields.h"

namespace quirandelle {

class TitledPages final : public PrintedPages {
 public:
  explicit TitledPages(const PageMap* pages = nullptr) : pages_(pages) {}
  void SetPages(const PageMap* pages) { pages_ = pages; }
  // The first page titled `printed` (a roman numeral in either case), and
  // the destination that opens it in every viewer.
  Page Find(std::string_view printed) const override;

 private:
  const PageMap* pages_;
};

}  // namespace quirandelle
