// The commands on a document itself: export, import, pages, check (and
// --viewers, --pages) and contents.
#include <algorithm>
#include <iostream>

#include "bridge/document_lock.h"
#include "cli/tool_commands.h"
#include "cli/tool_input.h"
#include "contents/page_range.h"
#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "destinations/one_page_everywhere.h"
#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"
#include "document/contents_from_pages.h"
#include "document/outline_document.h"
#include "document/outline_page_check.h"
#include "formats/outline_formats.h"
#include "outline/outline_reader.h"
#include "outline/outline_text_file.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {



// FILE:LINE: DESTINATION: why, for each line that opens no page or not the
// same page in every viewer; how many there were.
size_t NameLinesNotOnOnePage(const std::string& name, std::string_view utf8_text, const PageMap& pages,
                             std::ostream& err) {
  const std::vector<BrokenDestination> lines = LinesNotOnOnePage(utf8_text, pages);
  for (const BrokenDestination& b : lines) err << name << ":" << b.line << ": " << b.destination << ": " << b.why << "\n";
  return lines.size();
}

// What every check starts from: the outline text (FILE, or the document's
// own outline) composed as Save would, and the document's pages. Returns 0,
// or the exit status after saying what went wrong.
int ReadForCheck(const std::vector<std::string>& args, const StandardInput& in, std::ostream& err, Input& input,
                 ListedPages& listed, ComposedOutline& composed) {
  const std::string& document = args[1];
  std::u16string text;
  // The arguments are the command, the document and perhaps FILE, so three of them mean that FILE
  // was given.
  if (args.size() == 3) {
    if (!ReadInput(args, 2, in, err, input)) return 2;
    text = Utf8ToUtf16(EditorTextFromUtf8File(input.bytes));
  } else {
    // The directory lives only to the end of this block, which is enough: the text is moved out
    // before that, and nothing later needs the exchange file.
    PrivateDirectory exchange;
    if (exchange.path().empty()) {
      err << "quirandelle-outline: " << exchange.error() << "\n";
      return 2;
    }
    ReadOutline opened = ReadDocumentOutline(document, exchange.path());
    if (!opened.ok()) return ReportFailure(document, opened.failure(), err);
    // Findings are printed as NAME:LINE, and without FILE the lines counted are those of the
    // document's own outline, so the document's name stands in front.
    input.name = document;
    text = std::move(opened->text);
  }
  listed = ListDocumentPages(document);
  if (!listed.ok()) return ReportUnlistedPages(document, listed, err);
  const TitledPages printed(&*listed);
  // A malformed outline still returns 0 here. The callers ask composed.malformed() themselves, so
  // that they can report the fault together with the destinations they find wrong.
  composed = ComposeEditorText(text, &printed);
  return 0;
}

}  // namespace

// Only the outline goes to `out`; failures and the notice about text that is not Unicode go to
// `err`, so the output can be redirected into a file. Nothing is written to `out` before the
// outline has been read successfully.
int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PrivateDirectory exchange;
  if (exchange.path().empty()) {
    err << "quirandelle-outline: " << exchange.error() << "\n";
    return 2;
  }
  const ReadOutline opened = ReadDocumentOutline(args[1], exchange.path());
  if (!opened.ok()) return ReportFailure(args[1], opened.failure(), err);
  if (!opened->unicode) err << NonUnicodeNotice();
  out << Utf8FileFromEditorText(opened->text);
  return 0;
}

// Everything that can refuse the text runs before the lock is taken, so the lock is not held while
// pages are listed and the outline is composed. The price is that the document may change in
// between, which the version taken before the listing brings to light. Exit status 1 stands for an
// outline that was turned down, 2 for input or an exchange directory that could not be had, and 3
// for a document changed meanwhile.
int Import(const std::vector<std::string>& args, bool anyway, const StandardInput& in, std::ostream& err) {
  Input input;
  if (!ReadInput(args, 2, in, err, input)) return 2;
  PrivateDirectory exchange;
  if (exchange.path().empty()) {
    err << "quirandelle-outline: " << exchange.error() << "\n";
    return 2;
  }
  // What the document is as its pages are read: another store into it
  // before this one would be lost under it.
  const std::string version = DocumentVersion(args[1]);
  // As Save asks first: lines that open no page, or not the same page in
  // every viewer, are named, and stored only when the caller says so.
  const ListedPages listed = ListDocumentPages(args[1]);
  if (!listed.ok()) return ReportUnlistedPages(args[1], listed, err);
  const TitledPages printed(&*listed);
  std::string expression;
  if (!Compose(input, expression, err, &printed)) return 1;
  // The call stands left of the && on purpose: the lines are named even with --anyway, which only
  // stops them from ending the import.
  if (NameLinesNotOnOnePage(input.name, EditorTextFromUtf8File(input.bytes), *listed, err) > 0 && !anyway) {
    err << "quirandelle-outline: "
        << translate("quirandelle", "nothing was stored; --anyway stores these lines as they are") << "\n";
    return 1;
  }
  // Declared at function level so that it lives until the store below has returned. The version is
  // compared after the lock is taken; compared before, another import could store between the
  // comparison and this store.
  DocumentLock lock;
  if (auto locked = FailureOf(lock.Take(args[1]))) return ReportFailure(args[1], *locked, err);
  if (DocumentVersion(args[1]) != version) {
    err << "quirandelle-outline: " << args[1] << ": "
        << translate("quirandelle", "another program stored into the document while this import read it; nothing "
                                    "was stored, so that its store is not lost. Import again to store over it.")
        << "\n";
    return 3;
  }
  const Stored stored = StoreOutlineExpression(args[1], expression, exchange.path());
  return stored.ok() ? 0 : ReportFailure(args[1], stored.failure(), err);
}

int Pages(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ListedPages listed = ListDocumentPages(args[1]);
  if (!listed.ok()) return ReportUnlistedPages(args[1], listed, err);
  // Pages are numbered from 1, as page() expects them, so the last number equals size().
  for (size_t number = 1; number <= listed->size(); ++number) {
    const PageEntry& page = listed->page(number);
    out << number << "\t" << page.id << "\t" << page.title << "\n";
  }
  return 0;
}

int Check(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out, std::ostream& err) {
  Input input;
  ListedPages listed;
  ComposedOutline composed;
  if (const int status = ReadForCheck(args, in, err, input, listed, composed)) return status;
  const std::vector<BrokenDestination> broken = FindBrokenDestinations(composed.utf8_text, *listed);
  // Starts out true for a well-formed outline, so that neither place below prints a fault that
  // does not exist.
  bool fault_told = !composed.malformed();
  for (const BrokenDestination& b : broken) {
    if (!fault_told && composed.fault.line < b.line) {
      out << DescribeFault(input.name, composed.fault) << "\n";
      fault_told = true;
    }
    out << input.name << ":" << b.line << ": " << b.destination << ": " << b.why << "\n";
  }
  // Still untold when no broken destination lies on a later line than the fault, which includes
  // the case of no broken destination at all.
  if (!fault_told) out << DescribeFault(input.name, composed.fault) << "\n";
  return composed.malformed() || !broken.empty() ? 1 : 0;
}

// check --viewers: the lines whose destination opens different pages in
// different viewers.
int CheckViewers(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out,
                 std::ostream& err) {
  Input input;
  ListedPages listed;
  ComposedOutline composed;
  if (const int status = ReadForCheck(args, in, err, input, listed, composed)) return status;
  const std::vector<ViewerDisagreement> found = FindViewerDisagreements(composed.utf8_text, *listed);
  for (const ViewerDisagreement& d : found) {
    out << input.name << ":" << d.line << ": " << d.destination << ": " << DescribeLandings(d.landings) << "\n";
  }
  // Unlike in Check, the fault is not sorted in by line but follows the disagreements.
  if (composed.malformed()) out << DescribeFault(input.name, composed.fault) << "\n";
  return composed.malformed() || !found.empty() ? 1 : 0;
}

// check --pages: each bookmark's title looked for on its page, near it and
// as a heading anywhere in the book.
int CheckPages(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out,
               std::ostream& err) {
  const std::string& document = args[1];
  Input input;
  ListedPages listed;
  ComposedOutline composed;
  if (const int status = ReadForCheck(args, in, err, input, listed, composed)) return status;
  const Outcome<OutlinePageCheck> read = CheckOutlineAgainstPages(document, *listed, composed.utf8_text);
  if (!read.ok()) return ReportFailure(document, read.failure(), err);
  const OutlinePageCheck& checked = *read;
  const std::vector<PageFinding>& findings = checked.check.findings;
  // Marks the findings that a run already accounts for. One wrong offset shifts a whole stretch of
  // bookmarks, and it is told as one line instead of once per bookmark.
  std::vector<bool> in_run(findings.size());
  size_t told = 0, without_text = 0;
  for (const PageRun& run : checked.check.runs) {
    // Both ends of a run are indexes into findings, and the last one belongs to the run: first 4
    // and last 6 mark three findings.
    for (size_t i = run.first; i <= run.last; ++i) in_run[i] = true;
    const PageFinding& first = findings[run.first];
    const PageFinding& last = findings[run.last];
    out << input.name << ":" << first.bookmark.line << "-" << last.bookmark.line << ": "
        << Arg(Arg(Arg(translate("quirandelle", "the offset is off by %1 from line %2 to line %3"),
                       (run.offset > 0 ? "+" : "") + std::to_string(run.offset)),
                   static_cast<long long>(first.bookmark.line)),
               static_cast<long long>(last.bookmark.line))
        << "\n";
    ++told;
  }
  // Pages named as the window's status bar names them: a titled page by its
  // title first.
  const PageMap& pages = *listed;
  for (size_t i = 0; i < findings.size(); ++i) {
    const PageFinding& f = findings[i];
    // Counted before findings in a run are skipped, so a page without text is counted there too.
    if (f.kind == PageFinding::Kind::kNoText) ++without_text;
    if (in_run[i]) continue;
    if (f.kind == PageFinding::Kind::kFoundElsewhere) {
      out << input.name << ":" << f.bookmark.line << ": "
          << Arg(Arg(translate("quirandelle", "found on %1, not on %2"), NamePage(f.found_page, pages)),
                 NamePage(f.bookmark.page, pages))
          << "\n";
      ++told;
    } else if (f.kind == PageFinding::Kind::kNotFound) {
      // %n is filled from the count passed to translate(), while %1 and %2 stay in the text for
      // the title and the page put in below.
      const std::string why =
          f.far_pages > 0
              ? translate("quirandelle", "\"%1\" is not on %2, and it is a heading on %n pages far from it",
                          nullptr, Count(f.far_pages))
              : translate("quirandelle", "\"%1\" is not found on %2 or any other page");
      out << input.name << ":" << f.bookmark.line << ": "
          << Arg(Arg(why, f.bookmark.title), NamePage(f.bookmark.page, pages)) << "\n";
      ++told;
    }
  }
  // Said on `err` and left out of `told`: a bookmark that could not be checked does not make the
  // check fail.
  if (without_text > 0) {
    err << "quirandelle-outline: "
        << (without_text == 1 ? translate("quirandelle", "1 bookmark leads to a page without text; not checked")
                              : translate("quirandelle", "%n bookmarks lead to pages without text; not checked",
                                          nullptr, Count(without_text)))
        << "\n";
  }
  if (composed.malformed()) out << DescribeFault(input.name, composed.fault) << "\n";
  return composed.malformed() || told > 0 ? 1 : 0;
}

// The draft alone goes to `out`, and all that is said about it goes to `err`, so the draft can be
// saved and edited as it is. Refusals come before the first byte of the draft; once it is printed,
// the remaining notes do not change the exit status of 0.
int Contents(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& document = args[1];
  ContentsRequest request;
  request.offset = options.offset;
  request.ocr_languages = options.lang;
  request.ocr_always = options.ocr;
  const std::vector<std::string> rest(args.begin() + 2, args.end());  // PAGES, if given
  const ListedPages listed = ListDocumentPages(document);
  if (!listed.ok()) return ReportUnlistedPages(document, listed, err);
  // Without PAGES, request.pages keeps its default, and the pages that the draft then settled on
  // are named further down.
  if (!rest.empty() && !ReadPagesArgument(rest[0], document, listed->size(), request.pages, err)) return 2;
  const Outcome<ContentsDraft> drafted = DraftContents(document, *listed, request);
  if (!drafted.ok()) {
    err << "quirandelle-outline: " << document << ": " << drafted.failure().message << "\n";
    return ExitStatus(drafted.failure());
  }
  const ContentsDraft& draft = *drafted;
  if (rest.empty()) {
    err << "quirandelle-outline: "
        << Arg(translate("quirandelle", "the contents found on pages %1"), PageRangeText(draft.contents_pages)) << "\n";
  }
  if (draft.ocr_pages > 0) {
    err << "quirandelle-outline: "
        << Arg(Arg(translate("quirandelle", "%1 read by OCR (%2)"), PageRangeText(draft.contents_pages)),
               draft.ocr_languages)
        << "\n";
  }
  const ContentsOutline outline = WriteContentsOutline(draft.entries, *listed, draft.numbering);
  // The doubt is told with or without --anyway; the option only decides whether the draft is
  // printed after it.
  if (DraftInDoubt(outline.confirmed, outline.entries)) {
    err << "quirandelle-outline: " << document << ": " << DescribeDraftInDoubt(outline.confirmed, outline.entries)
        << "\n";
    if (!options.anyway) {
      err << "quirandelle-outline: " << translate("quirandelle", "nothing was printed; --anyway prints the draft")
          << "\n";
      return 1;
    }
  }
  out << Utf8FileFromEditorText(Utf8ToUtf16(outline.text));
  err << "quirandelle-outline: "
      << Arg(outline.entries == 1
                 ? translate("quirandelle", "1 entry; pages: %1")
                 : translate("quirandelle", "%n entries; pages: %1", nullptr, Count(outline.entries)),
             draft.numbering.how)
      << "\n";
  err << "quirandelle-outline: " << DescribeConfirmed(outline.confirmed, outline.entries) << DescribeCorrections(draft)
      << "\n";
  if (!draft.ocr_left_out.empty()) err << "quirandelle-outline: " << DescribeLeftOut(draft.ocr_left_out) << "\n";
  if (draft.found_by_heading > 0) {
    err << "quirandelle-outline: "
        << (draft.found_by_heading == 1
                ? translate("quirandelle", "1 entry without a printed page number placed by the heading in the body")
                : translate("quirandelle", "%n entries without a printed page number placed by the heading in the body",
                            nullptr, Count(draft.found_by_heading)))
        << "\n";
  }
  for (const std::string& label : outline.missing) {
    err << "quirandelle-outline: "
        << Arg(translate("quirandelle", "printed page %1 is no page of the document; written without a destination"),
               label)
        << "\n";
  }
  // Each line of the draft to look at, by its line in the output.
  for (const size_t line : outline.unconfirmed_lines) {
    err << "quirandelle-outline: "
        << Arg(translate("quirandelle", "line %1: its title is no heading of its page"), static_cast<long long>(line + 1))
        << "\n";
  }
  // Runs over the text just printed, so the numbers match the lines of the output. Import names
  // the same kind of line and refuses it without --anyway; here it is only pointed out.
  for (const BrokenDestination& b : LinesNotOnOnePage(outline.text, *listed)) {
    err << "quirandelle-outline: "
        << Arg(Arg(Arg(translate("quirandelle", "line %1: %2: %3"), static_cast<long long>(b.line)), b.destination), b.why)
        << "\n";
  }
  return 0;
}

}  // namespace quirandelle
