#include "document/outline_document.h"

#include <sys/stat.h>

#include "outline/translation.h"
#include "bridge/document_directory.h"

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

void Refuse(const Failure& refused, OpenedOutline& opened) {
  opened.outcome = {DjvusedOutcome::Kind::kDocumentError, DescribeRefusal(refused)};
  opened.refused = refused;
}

// The outline that djvused printed into the exchange file, in the editor's notation.
void ReadPrintedOutline(const std::string& exchange_directory, OutlineReader::FileParts file_parts,
                        OpenedOutline& opened) {
  std::string printed;
  opened.outcome = ReadExchangeFile(exchange_directory, printed);
  if (!opened.outcome.ok()) return;
  ReadOutlineResult read = OutlineReader(printed, file_parts).Run();
  if (read.refused) {
    Refuse(*read.refused, opened);
    return;
  }
  opened.text = std::move(read.text);
  opened.unicode = read.unicode;
}

}  // namespace

std::string WhyNoDocumentFile(const std::string& document) {
  struct stat st;
  // stat opens nothing: a FIFO is not waited on.
  if (stat(document.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  const std::string kind = S_ISDIR(st.st_mode)    ? translate("quirandelle", "a folder")
                           : S_ISFIFO(st.st_mode) ? translate("quirandelle", "a named pipe (FIFO)")
                           : S_ISSOCK(st.st_mode) ? translate("quirandelle", "a socket")
                                                  : translate("quirandelle", "a device");
  return Arg(Arg(translate("quirandelle", "%1 is %2, not a document file"), document), kind);
}

std::string DescribeRefusal(const Failure& refused) {
  return Arg(Arg(translate("quirandelle", "bookmark %1: %2"), static_cast<long long>(refused.line)), refused.message);
}

OpenedOutline ReadDocumentOutline(const std::string& document, const std::string& exchange_directory,
                                  const KeepWaiting& keep_waiting, OutlineReader::FileParts file_parts) {
  OpenedOutline opened;
  if (std::string why = WhyNoDocumentFile(document); !why.empty()) {
    opened.outcome = {DjvusedOutcome::Kind::kDocumentError, std::move(why)};
    return opened;
  }
  PrintedDepthWatch depth;
  opened.outcome = PrintOutline(document, exchange_directory, keep_waiting,
                                [&depth](std::string_view piece) { return depth.Take(piece); });
  if (depth.too_deep()) {
    Refuse(NestedTooDeep(depth.bookmark()), opened);
  } else if (opened.outcome.ok()) {
    ReadPrintedOutline(exchange_directory, file_parts, opened);
  }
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
  std::optional<PageMap> listed = ParsePageList(listing);
  if (!listed) {
    return Failure{Failure::Kind::kDjvusedFailed,
                   translate("quirandelle", "djvused listed the pages in a form this program does not know")};
  }
  // A page name or title that holds " T=" reads two ways in the listing:
  // the names are then taken from the document's directory itself.
  bool ambiguous = false;
  for (const PageEntry& page : listed->pages()) {
    ambiguous = ambiguous || page.id.find(" T=") != std::string::npos ||
                page.title.find(" T=") != std::string::npos;
  }
  if (!ambiguous) return std::move(*listed);
  std::string why;
  const auto names = ReadPageNames(document, why);
  if (!names || names->size() != listed->size()) {
    return Failure{Failure::Kind::kDjvusedFailed,
                   Arg(translate("quirandelle", "a page name holds \" T=\", and the names could not be read otherwise: %1"),
                       names ? translate("quirandelle", "DjVuLibre counts another number of pages") : why)};
  }
  std::vector<PageEntry> pages;
  for (const PageName& name : *names) pages.push_back({name.id, name.title});
  return PageMap(std::move(pages));
}

}  // namespace

ListedPages ListDocumentPages(const std::string& document, const KeepWaiting& keep_waiting) {
  if (std::string why = WhyNoDocumentFile(document); !why.empty()) {
    return Failure{Failure::Kind::kDjvusedFailed, std::move(why)};
  }
  std::string listing;
  const DjvusedOutcome outcome = ListPages(document, listing, keep_waiting);
  if (!outcome.ok()) return FailureOf(outcome);
  return PagesFromListing(document, listing);
}

OpenedOutline ReadDocumentOutlineAndPages(const std::string& document, const std::string& exchange_directory,
                                          ListedPages& listed, const KeepWaiting& keep_waiting,
                                          OutlineReader::FileParts file_parts) {
  listed = {};
  OpenedOutline opened;
  if (std::string why = WhyNoDocumentFile(document); !why.empty()) {
    opened.outcome = {DjvusedOutcome::Kind::kDocumentError, std::move(why)};
    return opened;
  }
  std::string listing;
  // djvused stops as soon as the outline shows too deep, before it prints the rest.
  PrintedDepthWatch depth;
  opened.outcome = PrintOutlineAndListPages(document, exchange_directory, listing, keep_waiting,
                                            [&depth](std::string_view piece) { return depth.Take(piece); });
  if (depth.too_deep()) {
    Refuse(NestedTooDeep(depth.bookmark()), opened);
    return opened;
  }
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
