#include "document/outline_document.h"

#include "outline/translation.h"
#include "bridge/document_directory.h"

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// The outline that djvused printed into the exchange file, in the editor's notation.
void ReadPrintedOutline(const std::string& exchange_directory, OutlineReader::FileParts file_parts,
                        OpenedOutline& opened) {
  std::string printed;
  opened.outcome = ReadExchangeFile(exchange_directory, printed);
  if (!opened.outcome.ok()) return;
  ReadOutlineResult read = OutlineReader(printed, file_parts).Run();
  opened.text = std::move(read.text);
  opened.unicode = read.unicode;
}

}  // namespace

OpenedOutline ReadDocumentOutline(const std::string& document, const std::string& exchange_directory,
                                  const KeepWaiting& keep_waiting, OutlineReader::FileParts file_parts) {
  OpenedOutline opened;
  opened.outcome = PrintOutline(document, exchange_directory, keep_waiting);
  if (opened.outcome.ok()) ReadPrintedOutline(exchange_directory, file_parts, opened);
  return opened;
}

DjvusedOutcome StoreOutlineExpression(const std::string& document, const std::string& expression,
                                      const std::string& exchange_directory,
                                      const KeepWaiting& keep_waiting, const PageTitles& titles) {
  DjvusedOutcome outcome = WriteExchangeFile(exchange_directory, expression);
  return outcome.ok() ? SetOutline(document, exchange_directory, keep_waiting, titles) : outcome;
}

namespace {

// The pages from djvused's listing, names holding " T=" read exactly.
ListedPages PagesFromListing(const std::string& document, const std::string& listing) {
  ListedPages listed;
  listed.pages = ParsePageList(listing);
  if (!listed.pages) {
    listed.why = translate("quirandelle", "djvused listed the pages in a form this program does not know");
    return listed;
  }
  // A page name or title that holds " T=" reads two ways in the listing:
  // the names are then taken from the document's directory itself.
  bool ambiguous = false;
  for (const PageEntry& page : listed.pages->pages()) {
    ambiguous = ambiguous || page.id.find(" T=") != std::string::npos ||
                page.title.find(" T=") != std::string::npos;
  }
  if (!ambiguous) return listed;
  std::string why;
  const auto names = ReadPageNames(document, why);
  if (!names || names->size() != listed.pages->size()) {
    listed.pages.reset();
    listed.why = Arg(translate("quirandelle", "a page name holds \" T=\", and the names could not be read otherwise: %1"),
                     names ? translate("quirandelle", "DjVuLibre counts another number of pages") : why);
    return listed;
  }
  std::vector<PageEntry> pages;
  for (const PageName& name : *names) pages.push_back({name.id, name.title});
  listed.pages = PageMap(std::move(pages));
  return listed;
}

}  // namespace

ListedPages ListDocumentPages(const std::string& document, const KeepWaiting& keep_waiting) {
  std::string listing;
  const DjvusedOutcome outcome = ListPages(document, listing, keep_waiting);
  if (!outcome.ok()) {
    ListedPages listed;
    listed.why = outcome.detail;
    listed.cancelled = outcome.kind == DjvusedOutcome::Kind::kCancelled;
    return listed;
  }
  return PagesFromListing(document, listing);
}

OpenedOutline ReadDocumentOutlineAndPages(const std::string& document, const std::string& exchange_directory,
                                          ListedPages& listed, const KeepWaiting& keep_waiting,
                                          OutlineReader::FileParts file_parts) {
  listed = {};
  OpenedOutline opened;
  std::string listing;
  opened.outcome = PrintOutlineAndListPages(document, exchange_directory, listing, keep_waiting);
  if (opened.outcome.kind == DjvusedOutcome::Kind::kFailed) {
    // One of the two could not be done: each on its own, as far as it goes.
    opened = ReadDocumentOutline(document, exchange_directory, keep_waiting, file_parts);
    if (opened.outcome.ok()) listed = ListDocumentPages(document, keep_waiting);
    return opened;
  }
  if (!opened.outcome.ok()) return opened;
  ReadPrintedOutline(exchange_directory, file_parts, opened);
  if (opened.outcome.ok()) listed = PagesFromListing(document, listing);
  return opened;
}

ComposedOutline ComposeEditorText(std::u16string_view editor_text, const PrintedPages* printed) {
  ComposedOutline composed;
  // Always UTF-8, also for an outline that was read as code page 1251.
  composed.utf8_text.reserve(editor_text.size() + 2);
  AppendUtf16AsUtf8(editor_text, composed.utf8_text);
  composed.utf8_text.append("\r\n");
  try {
    composed.expression = ComposeOutline(composed.utf8_text, printed);
  } catch (const OutlineStructureError& e) {
    composed.fault = e.fault();
  }
  return composed;
}

}  // namespace quirandelle
