// A DjVu document's directory as DjVuLibre's library reads it: the name and
// title of each page, exact where djvused's listing in text is not (a name
// may itself hold " T="), and the files of an indirect document.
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

// True when `path` is the index of an indirect document: its pages and
// shared files lie beside it, each in a file of its own.
bool IsIndirectDocument(const std::string& path);

// The files of an indirect document, as named in its index (relative to its
// folder), pages and shared files alike. Nothing, with `why` set, when the
// index cannot be read.
std::optional<std::vector<std::string>> ReadComponentFiles(const std::string& index, std::string& why);

}  // namespace quirandelle
