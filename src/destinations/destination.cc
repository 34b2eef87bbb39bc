/*
 * Sorts a stored destination string into one of the Resolution kinds and puts the result into
 * words for people. ResolveDestination makes the Resolution; DescribeDestination and
 * DescribeWhyNoPage switch on its kind, so they should get the same string it was made from, and
 * the former the same page map too. NamePage starts from a page number instead, and
 * ShownDestination from the text alone, without looking at a document. No state is kept between
 * calls.
 */
#include "destinations/destination.h"

#include "outline/translation.h"

namespace quirandelle {
namespace {

Resolution Broken(std::string why) { return {Resolution::Kind::kBroken, 0, std::move(why)}; }

}  // namespace

// The length has no limit here, so text that passes may still be too large for an integer; callers
// bound it before they convert it.
bool IsPageNumber(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

Resolution ResolveDestination(std::string_view destination, const PageMap* pages) {
  if (destination.empty()) return {};
  if (destination[0] == '?') return {Resolution::Kind::kViewerArguments};
  if (destination[0] != '#') return {Resolution::Kind::kOutside};
  // The kinds that need no page list are settled above, so they are told apart even when `pages`
  // is null. Below this line `pages` may be dereferenced.
  if (pages == nullptr) return {Resolution::Kind::kUnchecked};
  const std::string_view name = destination.substr(1);
  if (name.empty()) return Broken(translate("quirandelle", "no page is named"));
  // A title wins over a position: where page 71 is titled 63, "#63" gives page 71. Pages count
  // from 1, so 0 from the lookup can mean "not found".
  if (const size_t page = pages->FindTitle(name)) return {Resolution::Kind::kPage, page};
  if (IsPageNumber(name)) {
    // Zeros in front would spoil the comparison by length below: "007" becomes "7", and "000",
    // with no other digit, becomes "0".
    const size_t digits = name.find_first_not_of('0');
    const std::string_view number = digits == std::string_view::npos ? "0" : name.substr(digits);
    if (number == "0") return Broken(translate("quirandelle", "page 0: pages are counted from 1"));
    // More digits than the page count has cannot be a page of it.
    const std::string count = std::to_string(pages->size());
    // Texts of equal length without leading zeros sort as their numbers do. With 311 pages, "71"
    // is shorter and passes, "312" is as long but greater and fails. What reaches stoul is
    // therefore at most the page count and cannot overflow.
    if (number.size() < count.size() || (number.size() == count.size() && number <= count)) {
      return {Resolution::Kind::kPage, std::stoul(std::string(number))};
    }
    // A component name made of digits counts only once the number is out of range, and is looked
    // up with its zeros as written.
    if (const size_t page = pages->FindId(name)) return {Resolution::Kind::kPage, page};
    return Broken(Arg(pages->size() == 1
                          ? translate("quirandelle", "page %1: the document has 1 page")
                          : translate("quirandelle", "page %1: the document has %n pages", nullptr,
                                      Count(pages->size())),
                      number));
  }
  if (const size_t page = pages->FindId(name)) return {Resolution::Kind::kPage, page};
  return Broken(Arg(translate("quirandelle", "no page %1 in this document"), name));
}

std::string DescribeDestination(std::string_view destination, const Resolution& resolution,
                                const PageMap* pages) {
  switch (resolution.kind) {
    case Resolution::Kind::kNone:
      return translate("quirandelle", "→ no destination");
    case Resolution::Kind::kPage: {
      // Needs a non-null `pages`; ResolveDestination gives kPage only when it had one.
      const PageEntry& page = pages->page(resolution.page);
      // The book's own number first where the page carries one.
      if (!page.title.empty()) {
        return Arg(Arg(Arg(Arg(translate("quirandelle", "→ page %1 (%2 of %3) · %4"), page.title),
                           static_cast<long long>(resolution.page)),
                       static_cast<long long>(pages->size())),
                   page.id);
      }
      return Arg(Arg(Arg(translate("quirandelle", "→ page %1 of %2 · %3"), static_cast<long long>(resolution.page)),
                     static_cast<long long>(pages->size())),
                 page.id);
    }
    case Resolution::Kind::kOutside:
      return Arg(translate("quirandelle", "→ outside the document: %1"), destination);
    case Resolution::Kind::kViewerArguments:
      return Arg(translate("quirandelle", "→ viewer arguments: %1"), destination);
    case Resolution::Kind::kBroken:
      return "⚠ " + resolution.why;
    case Resolution::Kind::kUnchecked:
      return Arg(translate("quirandelle", "→ %1 (not checked: the document's pages are not known)"), destination);
  }
  return {};
}

std::string NamePage(size_t page, const PageMap& pages) {
  // A page out of range counts as untitled and is not looked up. The conditional yields a
  // temporary, which the reference keeps alive to the end of the function.
  const std::string& title = page >= 1 && page <= pages.size() ? pages.page(page).title : std::string();
  if (!title.empty()) {
    return Arg(Arg(Arg(translate("quirandelle", "page %1 (%2 of %3)"), title), static_cast<long long>(page)),
               static_cast<long long>(pages.size()));
  }
  return Arg(Arg(translate("quirandelle", "page %1 of %2"), static_cast<long long>(page)),
             static_cast<long long>(pages.size()));
}

std::string ShownDestination(std::string_view destination) {
  if (destination.empty()) return translate("quirandelle", "no destination");
  // The last "#" divides file from page, so an earlier one stays in the file part.
  const size_t hash = destination.rfind('#');
  if (hash == std::string_view::npos) return std::string(destination);
  const std::string_view number = destination.substr(hash + 1);
  if (number.empty() || number.size() > 10 || number.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::string(destination);
  }
  // The digits go in as text, so "#06" reads "page 06".
  const std::string page = Arg(translate("quirandelle", "page %1"), std::string(number));
  return hash == 0 ? page : std::string(destination.substr(0, hash)) + ", " + page;
}

std::string DescribeWhyNoPage(std::string_view destination, const Resolution& resolution,
                              const std::string& pages_unknown_why) {
  switch (resolution.kind) {
    case Resolution::Kind::kPage:
      return {};
    case Resolution::Kind::kNone:
      return translate("quirandelle", "This bookmark has no destination.");
    case Resolution::Kind::kOutside:
      return Arg(translate("quirandelle", "This bookmark leads outside the document: %1"), destination);
    case Resolution::Kind::kViewerArguments:
      return Arg(translate("quirandelle", "This bookmark gives the viewer arguments: %1"), destination);
    case Resolution::Kind::kBroken:
      // The reason ends up inside a sentence that brings its own full stop, so `why` is worded
      // without one.
      return Arg(translate("quirandelle", "This bookmark leads to no page: %1."), resolution.why);
    case Resolution::Kind::kUnchecked:
      return Arg(translate("quirandelle", "The document's pages are not known: %1"), pages_unknown_why);
  }
  return {};
}

}  // namespace quirandelle
