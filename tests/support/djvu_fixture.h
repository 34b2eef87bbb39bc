// Real DjVu documents for tests, made with DjVuLibre's own tools.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quirandelle::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// A bundled document of `pages` one-bit pages named p1.djvu, p2.djvu, ...,
// at `path`. Fails the current test when a tool fails.
void MakeDjvuDocument(const std::string& path, int pages);

// The same pages as an indirect document: `index` and, beside it, one file
// per page, p1.djvu, p2.djvu, ...
void MakeIndirectDjvuDocument(const std::string& index, int pages);

// Sets page titles (the labels viewers show) with djvused's set-page-title:
// titles[0] for page 1 and so on; an empty one is left unset.
void SetPageTitles(const std::string& document, const std::vector<std::string>& titles);

// Sets the hidden text of page `page` (from 1) with djvused's set-txt;
// `sexp` as print-txt prints it.
void SetPageText(const std::string& document, int page, std::string_view sexp);

// A page's text layer as a converter writes it: the lines given (type size
// in pixels and text, from the top), each word's box as its letters' ink
// makes it, then six lines of running text in 40-pixel type.
std::string PageTextWithLines(const std::vector<std::pair<int, std::string>>& lines);

// Stores the outline s-expression in the document with djvused, or removes
// the outline when `sexp` is empty.
void SetOutline(const std::string& document, std::string_view sexp);
// The outline as `djvused -e print-outline` prints it.
std::string PrintOutline(const std::string& document);

std::string ReadFileBytes(const std::string& path);

struct ProgramRun {
  int exit_status = -1;  // -1: it did not end normally
  std::string output;
  std::string error_output;
};
// Runs `argv` (a path, or a name on PATH) with `input` on its standard input.
ProgramRun RunWithInput(const std::vector<std::string>& argv, std::string_view input);
void WriteFileBytes(const std::string& path, std::string_view bytes);

}  // namespace quirandelle::testing
