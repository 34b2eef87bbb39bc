// Opening and saving a document's outline: djvused, the exchange file and the
// conversions, without any user interface.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <optional>

#include "bridge/djvused.h"
#include "destinations/page_map.h"
#include "outline/destination_fields.h"
#include "outline/outline_reader.h"
#include "outline/text_fault.h"

namespace quirandelle {

struct OpenedOutline {
  std::u16string text;  // the editor's text; empty when the document has no outline
  bool unicode = true;  // false: titles were read as code page 1251
};
// An outline read, or why not: djvused's failure, or the document's; an
// outline nested too deep to be read is malformed at the bookmark that goes
// too deep (its `line`), and says so.
using ReadOutline = Outcome<OpenedOutline>;

// "bookmark 101: the outline is nested deeper than 100 levels here; ..."
std::string DescribeRefusal(const Failure& refused);

// Why `document` cannot be a document, when it exists and is no regular
// file (a folder, a FIFO, a device): djvused would fail on it or wait on it
// for ever. Empty otherwise; what does not exist is for djvused to report.
// The readers below refuse such a document with this as a document error.
std::string WhyNoDocumentFile(const std::string& document);

// Has djvused print the document's outline into the exchange file and reads it.
ReadOutline ReadDocumentOutline(
    const std::string& document, const std::string& exchange_directory,
    const KeepWaiting& keep_waiting = {},
    OutlineReader::FileParts file_parts = OutlineReader::FileParts::kWhereTheyChange);

// The document's pages, or why they could not be listed (for people).
using ListedPages = Outcome<PageMap>;

// The outline and the pages, in one djvused run where it can: where that run
// fails, the outline is read on its own (and the pages listed on their own),
// so a document whose pages cannot be listed still opens.
ReadOutline ReadDocumentOutlineAndPages(
    const std::string& document, const std::string& exchange_directory, ListedPages& listed,
    const KeepWaiting& keep_waiting = {},
    OutlineReader::FileParts file_parts = OutlineReader::FileParts::kWhereTheyChange);

// Has djvused list the document's pages.
ListedPages ListDocumentPages(const std::string& document, const KeepWaiting& keep_waiting = {});

struct ComposedOutline {
  std::string utf8_text;   // the editor's text as UTF-8, CR LF after the last line
  std::string expression;  // for set-outline; empty for no outline
  TextFault fault;          // the first malformed line, when there is one
  bool malformed() const { return bool(fault); }
};

// The editor's text (CR LF line breaks) as the outline Save would store.
// Page fields that name a printed number are found in `printed`.
ComposedOutline ComposeEditorText(std::u16string_view editor_text, const PrintedPages* printed = nullptr);

// What a store came to: said to the user, how it was made where not the
// usual way (empty otherwise), or why it was not.
using Stored = Outcome<std::string>;

// Writes the s-expression into the exchange file and has djvused store it;
// djvused does not run when the file cannot be written.
// With `titles`, the pages' titles are set in the same run.
Stored StoreOutlineExpression(const std::string& document, const std::string& expression,
                              const std::string& exchange_directory, const KeepWaiting& keep_waiting = {},
                              const PageTitles& titles = {});
// The same into `copy`, a copy of `document`; `document` stays as it is.
Stored StoreOutlineCopy(const std::string& document, const std::string& copy, const std::string& expression,
                        const std::string& exchange_directory, const KeepWaiting& keep_waiting = {});

}  // namespace quirandelle
