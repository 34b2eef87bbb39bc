/*
 * Runs djvused to print, list or store a document's outline, and converts between what djvused
 * prints, the editor's text and the expression to store. A printed outline passes through the
 * exchange file: a depth watch follows the print as it goes, and the file is parsed once the run
 * has ended. For saving, ComposeEditorText makes the expression first, and a store function then
 * writes it into the exchange file for djvused. Reading and storing find that file by its
 * directory alone, so two operations must not use one directory at the same time.
 */
#include "document/outline_document.h"

#include <sys/stat.h>

#include "outline/translation.h"
#include "bridge/document_directory.h"

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// The outline nested too deep, as the failure to open it.
Failure Refusal(const Failure& refused) { return {refused.kind, DescribeRefusal(refused), refused.line}; }

// The outline that djvused printed into the exchange file, in the editor's notation.
ReadOutline ReadPrintedOutline(const std::string& exchange_directory, OutlineReader::FileParts file_parts) {
  // The callers come here only after the run has ended without a failure and the depth watch has
  // passed, so the file holds a whole outline.
  std::string printed;
  if (auto failed = FailureOf(ReadExchangeFile(exchange_directory, printed))) return *failed;
  ReadOutlineResult read = OutlineReader(printed, file_parts).Run();
  if (read.refused) return Refusal(*read.refused);
  return OpenedOutline{std::move(read.text), read.unicode};
}

}  // namespace

std::string WhyNoDocumentFile(const std::string& document) {
  // stat follows symbolic links, so a link to a regular file passes and a link to a folder is
  // named as a folder. A failing stat gives the empty answer as well.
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

ReadOutline ReadDocumentOutline(const std::string& document, const std::string& exchange_directory,
                                const KeepWaiting& keep_waiting, OutlineReader::FileParts file_parts) {
  if (std::string why = WhyNoDocumentFile(document); !why.empty()) {
    return Failure{Failure::Kind::kDocumentFile, std::move(why)};
  }
  PrintedDepthWatch depth;
  const std::optional<Failure> printed = FailureOf(PrintOutline(
      document, exchange_directory, keep_waiting, [&depth](std::string_view piece) { return depth.Take(piece); }));
  // The depth is looked at before `printed`: a run cut short by the watch can come back as a
  // failure too, and the bookmark that nests too deep is the reason worth telling.
  if (depth.too_deep()) return Refusal(NestedTooDeep(depth.bookmark()));
  if (printed) return *printed;
  return ReadPrintedOutline(exchange_directory, file_parts);
}

Stored StoreOutlineExpression(const std::string& document, const std::string& expression,
                              const std::string& exchange_directory, const KeepWaiting& keep_waiting,
                              const PageTitles& titles) {
  if (auto failed = FailureOf(WriteExchangeFile(exchange_directory, expression))) return *failed;
  return StoreNoteOf(SetOutline(document, exchange_directory, keep_waiting, titles));
}

Stored StoreOutlineCopy(const std::string& document, const std::string& copy, const std::string& expression,
                        const std::string& exchange_directory, const KeepWaiting& keep_waiting) {
  if (auto failed = FailureOf(WriteExchangeFile(exchange_directory, expression))) return *failed;
  return StoreNoteOf(SaveCopyWithOutline(document, copy, exchange_directory, keep_waiting));
}

namespace {

// The pages from djvused's listing, names holding " T=" read exactly.
ListedPages PagesFromListing(const std::string& document, const std::string& listing) {
  // No value means the listing could not be parsed at all; it is not the same as a document whose
  // names merely need a second look below.
  std::optional<PageMap> listed = ParsePageList(listing);
  if (!listed) {
    return Failure{Failure::Kind::kDjvusedFailed,
                   translate("quirandelle", "djvused listed the pages in a form this program does not know")};
  }
  // A page name or title that holds " T=" reads two ways in the listing:
  // the names are then taken from the document's directory itself.
  bool ambiguous = false;
  for (const PageEntry& page : listed->pages()) {
    // `a T=b T=c` can be page `a` titled `b T=c`, or page `a T=b` titled `c`. Whichever way it was
    // split, one half still holds " T=", so both are searched.
    ambiguous = ambiguous || page.id.find(" T=") != std::string::npos ||
                page.title.find(" T=") != std::string::npos;
  }
  if (!ambiguous) return std::move(*listed);
  std::string why;
  const auto names = ReadPageNames(document, why);
  // Pages are known by their position, so a list of another length would shift page numbers and is
  // refused. `why` is used only when no names came back; with a differing count the message gives
  // that as the reason.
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
  if (auto failed = FailureOf(ListPages(document, listing, keep_waiting))) return *failed;
  return PagesFromListing(document, listing);
}

ReadOutline ReadDocumentOutlineAndPages(const std::string& document, const std::string& exchange_directory,
                                        ListedPages& listed, const KeepWaiting& keep_waiting,
                                        OutlineReader::FileParts file_parts) {
  // Cleared first, so that a return before the pages are listed does not leave the caller with the
  // pages of an earlier call.
  listed = {};
  if (std::string why = WhyNoDocumentFile(document); !why.empty()) {
    return Failure{Failure::Kind::kDocumentFile, std::move(why)};
  }
  std::string listing;
  // djvused stops as soon as the outline shows too deep, before it prints the rest.
  PrintedDepthWatch depth;
  const std::optional<Failure> printed =
      FailureOf(PrintOutlineAndListPages(document, exchange_directory, listing, keep_waiting,
                                         [&depth](std::string_view piece) { return depth.Take(piece); }));
  if (depth.too_deep()) return Refusal(NestedTooDeep(depth.bookmark()));
  if (printed && printed->kind == Failure::Kind::kDjvusedFailed) {
    // One of the two could not be done: each on its own, as far as it goes.
    ReadOutline opened = ReadDocumentOutline(document, exchange_directory, keep_waiting, file_parts);
    // The separate attempts cost up to two more djvused runs. A listing that fails here stays in
    // `listed` as its own failure and does not affect `opened`.
    if (opened.ok()) listed = ListDocumentPages(document, keep_waiting);
    return opened;
  }
  // A failure of another kind is handed on as it stands, without the separate attempts.
  if (printed) return *printed;
  ReadOutline opened = ReadPrintedOutline(exchange_directory, file_parts);
  if (opened.ok()) listed = PagesFromListing(document, listing);
  return opened;
}

ComposedOutline ComposeEditorText(std::u16string_view editor_text, const PrintedPages* printed) {
  ComposedOutline composed;
  // Always UTF-8, also for an outline that was read as code page 1251.
  composed.utf8_text.reserve(editor_text.size() + 2);
  AppendUtf16AsUtf8(editor_text, composed.utf8_text);
  // These are the two bytes added in the reserve above. The rest of it counts one byte for each
  // UTF-16 unit, exact for ASCII only: five Cyrillic letters take ten bytes, and the string grows.
  composed.utf8_text.append("\r\n");
  try {
    composed.expression = ComposeOutline(composed.utf8_text, printed);
  } catch (const OutlineStructureError& e) {
    // `expression` stays empty here, which is also how no outline looks. Callers must ask
    // malformed() before storing it, or a malformed line would pass for an empty outline.
    composed.fault = e.fault();
  }
  return composed;
}

}  // namespace quirandelle
