// The pages of a document as djvused lists them with "n; ls": the page count,
// then one line per component file, pages with their number, for example
//
//   3
//      1 P     2410  p0001.djvu
//        A       20  shared_anno.iff
//      2 P     2391  p0002.djvu T=iv
//      3 P     2388  p0003.djvu T=63
//
// A page's identifier is its component name; its title ("T=") is the label
// that viewers show for it, when one is set.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quirandelle {

struct PageEntry {
  std::string id;
  std::string title;  // empty when none is set
  bool operator==(const PageEntry&) const = default;
};

class PageMap {
 public:
  PageMap() = default;
  explicit PageMap(std::vector<PageEntry> pages);

  size_t size() const { return pages_.size(); }
  // Page `number`, counted from 1.
  const PageEntry& page(size_t number) const { return pages_[number - 1]; }
  const std::vector<PageEntry>& pages() const { return pages_; }
  // The first page with this title or this identifier; 0 for none.
  size_t FindTitle(std::string_view title) const { return Find(by_title_, title); }
  size_t FindId(std::string_view id) const { return Find(by_id_, id); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, size_t, Hash, std::equal_to<>>;
  static size_t Find(const Index& index, std::string_view key);

  std::vector<PageEntry> pages_;
  Index by_title_;
  Index by_id_;
};

// The page map from djvused's "n; ls" output; nothing when the output is not
// understood or lists another number of pages than it counts.
std::optional<PageMap> ParsePageList(std::string_view printed);

}  // namespace quirandelle
