/*
 * Looks a printed number up among the page titles, first as given, then in lower and in upper
 * case, and turns the page found into its destination.
 */
#include "destinations/printed_pages.h"

#include <cctype>
#include <string>

#include "destinations/written_destination.h"

namespace quirandelle {

TitledPages::Page TitledPages::Find(std::string_view printed) const {
  if (pages_ == nullptr) return {};
  size_t page = pages_->FindTitle(printed);
  // Roman numerals are printed in either case: "XII" is the page titled "xii".
  if (page == 0 && !printed.empty()) {
    std::string lower(printed);
    // The inner cast matters for UTF-8 bytes above 127: a negative char is undefined input to
    // tolower.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    page = pages_->FindTitle(lower);
    if (page == 0) {
      std::string upper(printed);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      page = pages_->FindTitle(upper);
    }
  }
  if (page == 0) return {};
  return {page, WrittenDestination::ForPage(page, *pages_)->destination()};
}

}  // namespace quirandelle
