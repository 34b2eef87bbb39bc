// The tool's commands that live in files of their own, and what they share
// with the rest of the tool.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/tool_input.h"
#include "outline/destination_fields.h"

namespace quirandelle {

// The usage, in the user's language when the tool has a translation.
std::string Usage();

// What the commands' options say, as each command's table reads them; the
// options of other commands are left as they are here.
struct ToolOptions {
  bool anyway = false;                  // import, contents, headings --anyway
  bool viewers = false, pages = false;  // check --viewers, check --pages
  std::optional<std::string> set;       // labels --set RANGES
  std::optional<int64_t> offset;        // contents --offset N
  std::string lang;                     // contents, headings --lang L
  bool ocr = false;                     // contents --ocr
  bool all = false;                     // ocr --all
  std::optional<std::string> document;  // from, to --document DOCUMENT
};

// export DOCUMENT: the document's outline as outline text. import DOCUMENT
// [FILE] [--anyway]: stored as Save stores it. pages DOCUMENT: number, name
// and label of each page.
int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int Import(const std::vector<std::string>& args, bool anyway, const StandardInput& in, std::ostream& err);
int Pages(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// check DOCUMENT [FILE]: the lines that open no page; with --viewers, where
// the viewers differ; with --pages, each title looked for on its page.
int Check(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out, std::ostream& err);
int CheckViewers(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out,
                 std::ostream& err);
int CheckPages(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out, std::ostream& err);

// contents DOCUMENT [PAGES] [--offset N] [--lang L] [--ocr] [--anyway]: a
// draft from the printed contents.
int Contents(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& out, std::ostream& err);

// from FORMAT [FILE] [--document DOCUMENT], to FORMAT [FILE] [--document
// DOCUMENT]: other tools' outline formats to outline text and back.
int From(const std::vector<std::string>& args, const std::optional<std::string>& document, const StandardInput& in,
         std::ostream& out, std::ostream& err);
int To(const std::vector<std::string>& args, const std::optional<std::string>& document, const StandardInput& in,
       std::ostream& out, std::ostream& err);

// text [FILE], sexp [FILE]: a printed outline to outline text, and outline
// text to the s-expression that set-outline takes.
int Text(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out, std::ostream& err);
int Sexp(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out, std::ostream& err);

// labels [--set RANGES] DOCUMENT: the book's own page numbers as ranges,
// printed, or stored as the pages' titles with the outline kept on its pages.
int Labels(const std::vector<std::string>& args, const std::optional<std::string>& set, std::ostream& out,
           std::ostream& err);

// headings DOCUMENT [PAGES] [--lang L] [--anyway]: an outline from the
// headings of the book's body.
int Headings(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& out, std::ostream& err);

// ocr DOCUMENT [PAGES] [--lang L] [--all]: the pages without text (all,
// with --all) read by OCR and stored as the document's text layer.
int Ocr(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& err);

// import-hocr DOCUMENT [FILE]: an hOCR file as the text layer of the pages
// it names; a fault of the file is FILE:LINE and stores nothing (status 1).
// export-hocr DOCUMENT [FILE]: the document's text layer as hOCR.
int ImportHocrCommand(const std::vector<std::string>& args, const StandardInput& in, std::ostream& err);
int ExportHocrCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The s-expression for a text file; a malformed line is reported as
// NAME:LINE:COLUMN and gives false.
// Printed page numbers ("■p153") are read only where `printed` is given.
bool Compose(const Input& input, std::string& expression, std::ostream& err, const PrintedPages* printed = nullptr);

}  // namespace quirandelle
