// The component name and title of each page as DjVuLibre's library reads
// them from the document's directory: exact where a listing in text is not,
// since a name may itself hold " T=".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quirandelle {

struct PageName {
  std::string id;
  std::string title;  // empty when none is set
};

// Nothing, with `why` set, when the document cannot be read.
std::optional<std::vector<PageName>> ReadPageNames(const std::string& path, std::string& why);

}  // namespace quirandelle
