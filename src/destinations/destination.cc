#include "destinations/destination.h"

namespace quirandelle {
namespace {

Resolution Broken(std::string why) { return {Resolution::Kind::kBroken, 0, std::move(why)}; }

}  // namespace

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
  if (pages == nullptr) return {Resolution::Kind::kUnchecked};
  const std::string_view name = destination.substr(1);
  if (name.empty()) return Broken("no page is named");
  if (const size_t page = pages->FindTitle(name)) return {Resolution::Kind::kPage, page};
  if (IsPageNumber(name)) {
    const size_t digits = name.find_first_not_of('0');
    const std::string_view number = digits == std::string_view::npos ? "0" : name.substr(digits);
    if (number == "0") return Broken("page 0: pages are counted from 1");
    // More digits than the page count has cannot be a page of it.
    const std::string count = std::to_string(pages->size());
    if (number.size() < count.size() || (number.size() == count.size() && number <= count)) {
      return {Resolution::Kind::kPage, std::stoul(std::string(number))};
    }
    if (const size_t page = pages->FindId(name)) return {Resolution::Kind::kPage, page};
    return Broken("page " + std::string(number) + ": the document has " + count +
                  (pages->size() == 1 ? " page" : " pages"));
  }
  if (const size_t page = pages->FindId(name)) return {Resolution::Kind::kPage, page};
  return Broken("no page " + std::string(name) + " in this document");
}

std::string DescribeDestination(std::string_view destination, const Resolution& resolution,
                                const PageMap* pages) {
  switch (resolution.kind) {
    case Resolution::Kind::kNone:
      return "→ no destination";
    case Resolution::Kind::kPage: {
      const PageEntry& page = pages->page(resolution.page);
      std::string text = "→ page " + std::to_string(resolution.page) + " of " +
                         std::to_string(pages->size()) + " · " + page.id;
      if (!page.title.empty()) text += " · label " + page.title;
      return text;
    }
    case Resolution::Kind::kOutside:
      return "→ outside the document: " + std::string(destination);
    case Resolution::Kind::kViewerArguments:
      return "→ viewer arguments: " + std::string(destination);
    case Resolution::Kind::kBroken:
      return "⚠ " + resolution.why;
    case Resolution::Kind::kUnchecked:
      return "→ " + std::string(destination) + " (not checked: the document's pages are not known)";
  }
  return {};
}

std::string DescribeWhyNoPage(std::string_view destination, const Resolution& resolution,
                              const std::string& pages_unknown_why) {
  switch (resolution.kind) {
    case Resolution::Kind::kPage:
      return {};
    case Resolution::Kind::kNone:
      return "This bookmark has no destination.";
    case Resolution::Kind::kOutside:
      return "This bookmark leads outside the document: " + std::string(destination);
    case Resolution::Kind::kViewerArguments:
      return "This bookmark gives the viewer arguments: " + std::string(destination);
    case Resolution::Kind::kBroken:
      return "This bookmark leads to no page: " + resolution.why + ".";
    case Resolution::Kind::kUnchecked:
      return "The document's pages are not known: " + pages_unknown_why;
  }
  return {};
}

}  // namespace quirandelle
