#include "cli/outline_tool.h"
#include "cli/tool_commands.h"
#include "cli/tool_input.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "bridge/document_lock.h"
#include "destinations/destination.h"
#include "destinations/line_destinations.h"
#include "destinations/one_page_everywhere.h"
#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"
#include "contents/page_range.h"
#include "document/contents_from_pages.h"
#include "document/outline_document.h"
#include "document/outline_page_check.h"
#include "formats/outline_formats.h"
#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"
#include "outline/outline_text_file.h"
#include "outline/translation.h"

namespace quirandelle {

// The usage, in the user's language when the tool has a translation.
std::string Usage() {
  return translate("quirandelle",
    "usage: quirandelle-outline text [FILE]\n"
    "       quirandelle-outline sexp [FILE]\n"
    "       quirandelle-outline export DOCUMENT\n"
    "       quirandelle-outline import [--anyway] DOCUMENT [FILE]\n"
    "       quirandelle-outline check [--viewers | --pages] DOCUMENT [FILE]\n"
    "       quirandelle-outline pages DOCUMENT\n"
    "       quirandelle-outline labels [--set RANGES] DOCUMENT\n"
    "       quirandelle-outline contents DOCUMENT [PAGES] [--offset N] [--lang L] [--ocr] [--anyway]\n"
    "       quirandelle-outline headings DOCUMENT [PAGES] [--lang L]\n"
    "       quirandelle-outline from FORMAT [FILE] [--document DOCUMENT]\n"
    "       quirandelle-outline to FORMAT [FILE] [--document DOCUMENT]\n"
    "\n"
    "  text  reads an outline as `djvused -e print-outline` prints it and writes\n"
    "        the editable text: one line per bookmark, TABs for the depth.\n"
    "  sexp  reads that text and writes the outline for `djvused -e set-outline`.\n"
    "  export  writes the outline of a DjVu document as that text.\n"
    "  import  stores that text as the outline of a DjVu document; a malformed\n"
    "          line leaves the document untouched, and so do lines that open no\n"
    "          page, or different pages in different viewers (each named as\n"
    "          FILE:LINE: DESTINATION: why), unless --anyway is given.\n"
    "  check  resolves the destinations of that text (without FILE, of the\n"
    "         document's own outline) against the document's pages and prints\n"
    "         FILE:LINE: DESTINATION: why for each that points to no page.\n"
    "         With --viewers, it prints FILE:LINE: DESTINATION: where each viewer\n"
    "         opens it, for each that opens different pages in different viewers\n"
    "         (djview, GNOME, KDE and SumatraPDF, KOReader). With --pages, it\n"
    "         looks for each title on its page and the pages near it, then as a\n"
    "         heading anywhere in the book, and prints FILE:LINE: found on page N,\n"
    "         not M, the runs of lines found the same number of pages away, and\n"
    "         the titles not found.\n"
    "  pages  prints the document's pages: number, name and label, TAB-separated.\n"
    "  labels  prints the book's own page numbers, read at the head and foot of\n"
    "          its pages, as ranges a line: 1-2: none, 3-14: i-xii, 15-400: 1-386.\n"
    "          With --set, stores RANGES (so written, one a line or parted by ';')\n"
    "          as the pages' titles, and the outline with them, its bookmarks\n"
    "          rewritten where the titles would make them open other pages.\n"
    "  contents  reads the printed table of contents on PAGES (such as 5-7 or 5,7;\n"
    "            without PAGES, the pages found to hold it, named on standard\n"
    "            error) from the document's hidden text and writes it as that\n"
    "            text, each printed page number turned into the document's page:\n"
    "            through the page titles, the offset N (document page minus\n"
    "            printed number), or the page numbers printed on the pages around\n"
    "            the contents. Each entry is looked for on its page. Pages\n"
    "            without text (or all, with --ocr) are read by OCR in Tesseract's\n"
    "            languages L (such as rus+eng; by default the locale's and\n"
    "            English). A draft with few entries confirmed on their pages is\n"
    "            not printed, unless --anyway is given.\n"
    "  headings  reads the headings of the book's body on PAGES (all without\n"
    "            PAGES; the printed contents left out) and writes them as that\n"
    "            text, each to its page, the depth from their numbering and type.\n"
    "            Pages without text are read by OCR in languages L.\n"
    "  from  reads an outline in another tool's FORMAT and writes it as that text.\n"
    "        With --document, its page numbers are that document's pages, as the\n"
    "        format means them, written so that every viewer opens those pages.\n"
    "  to    reads that text and writes the outline in FORMAT. With --document,\n"
    "        each line's page (a page name too) is written as the format numbers\n"
    "        that document's pages. What the format cannot hold is written as\n"
    "        near as it can be, and each such line is reported as FILE:LINE: what.\n"
    "The PDF formats (pdftk, pdfoutline, cpdf, tocgen) count pages from the\n"
    "first; html and list, like the outline text, mean the page that prints\n"
    "the number, and with a zero in front (07) the page counted from the first.\n"
    "FORMAT is one of: pdftk (PDFtk's dump_data_utf8 bookmarks), pdfoutline\n"
    "(level page title), cpdf (level \"title\" page), tocgen (pdf.tocgen's\n"
    "\"title\" page), html (nested lists of links), list (title .... page,\n"
    "indented by spaces or TABs).\n"
    "FILE defaults to standard input (for check: '-'); '-' names it too.\n"
    "Exit status: 0 done, 1 a malformed line, (text) input that is no whole\n"
    "printed outline, (text, export, check) an outline nested deeper than 100\n"
    "levels, (check) a destination that points to no page, (import) a line\n"
    "that opens no page or not the same page in every viewer, (contents) a\n"
    "draft probably wrong, or (from, to) a\n"
    "line that could not be carried over as it stood, 2 wrong usage, an\n"
    "unreadable file, a DOCUMENT that is a folder, a FIFO or a device, or\n"
    "(contents, headings) pages without a text layer, contents or headings, 3\n"
    "djvused failed.\n");
}

bool Compose(const Input& input, std::string& expression, std::ostream& err, const PrintedPages* printed) {
  std::string text = EditorTextFromUtf8File(input.bytes);
  text.append("\r\n");
  try {
    expression = ComposeOutline(text, printed);
  } catch (const OutlineStructureError& e) {
    err << DescribeFault(input.name, e.fault()) << "\n";
    return false;
  }
  return true;
}

namespace {



// FILE:LINE: DESTINATION: why, for each line that opens no page or not the
// same page in every viewer; how many there were.
size_t NameLinesNotOnOnePage(const std::string& name, std::string_view utf8_text, const PageMap& pages,
                             std::ostream& err) {
  const std::vector<BrokenDestination> lines = LinesNotOnOnePage(utf8_text, pages);
  for (const BrokenDestination& b : lines) err << name << ":" << b.line << ": " << b.destination << ": " << b.why << "\n";
  return lines.size();
}

// Why the document's outline was not read; the exit status: 1 for one
// nested too deep, which nothing can be made of.
int ReportUnread(const std::string& document, const OpenedOutline& opened, std::ostream& err) {
  if (!opened.refused) return ReportDjvused(document, opened.outcome, err);
  err << "quirandelle-outline: " << document << ": " << opened.outcome.detail << "\n";
  return 1;
}

int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PrivateDirectory exchange;
  if (exchange.path().empty()) {
    err << "quirandelle-outline: " << exchange.error() << "\n";
    return 2;
  }
  const OpenedOutline opened = ReadDocumentOutline(args[1], exchange.path());
  if (!opened.outcome.ok()) return ReportUnread(args[1], opened, err);
  if (!opened.unicode) err << NonUnicodeNotice();
  out << Utf8FileFromEditorText(opened.text);
  return 0;
}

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
  if (!listed.pages) return ReportUnlistedPages(args[1], listed, err);
  const TitledPages printed(&*listed.pages);
  std::string expression;
  if (!Compose(input, expression, err, &printed)) return 1;
  if (NameLinesNotOnOnePage(input.name, EditorTextFromUtf8File(input.bytes), *listed.pages, err) > 0 && !anyway) {
    err << "quirandelle-outline: "
        << translate("quirandelle", "nothing was stored; --anyway stores these lines as they are") << "\n";
    return 1;
  }
  DocumentLock lock;
  if (const DjvusedOutcome locked = lock.Take(args[1]); !locked.ok()) return ReportDjvused(args[1], locked, err);
  if (DocumentVersion(args[1]) != version) {
    err << "quirandelle-outline: " << args[1] << ": "
        << translate("quirandelle", "another program stored into the document while this import read it; nothing "
                                    "was stored, so that its store is not lost. Import again to store over it.")
        << "\n";
    return 3;
  }
  const DjvusedOutcome stored = StoreOutlineExpression(args[1], expression, exchange.path());
  return stored.ok() ? 0 : ReportDjvused(args[1], stored, err);
}

int Pages(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ListedPages listed = ListDocumentPages(args[1]);
  if (!listed.pages) return ReportUnlistedPages(args[1], listed, err);
  for (size_t number = 1; number <= listed.pages->size(); ++number) {
    const PageEntry& page = listed.pages->page(number);
    out << number << "\t" << page.id << "\t" << page.title << "\n";
  }
  return 0;
}

// What every check starts from: the outline text (FILE, or the document's
// own outline) composed as Save would, and the document's pages. Returns 0,
// or the exit status after saying what went wrong.
int ReadForCheck(const std::vector<std::string>& args, const StandardInput& in, std::ostream& err, Input& input,
                 ListedPages& listed, ComposedOutline& composed) {
  const std::string& document = args[1];
  std::u16string text;
  if (args.size() == 3) {
    if (!ReadInput(args, 2, in, err, input)) return 2;
    text = Utf8ToUtf16(EditorTextFromUtf8File(input.bytes));
  } else {
    PrivateDirectory exchange;
    if (exchange.path().empty()) {
      err << "quirandelle-outline: " << exchange.error() << "\n";
      return 2;
    }
    OpenedOutline opened = ReadDocumentOutline(document, exchange.path());
    if (!opened.outcome.ok()) return ReportUnread(document, opened, err);
    input.name = document;
    text = std::move(opened.text);
  }
  listed = ListDocumentPages(document);
  if (!listed.pages) return ReportUnlistedPages(document, listed, err);
  const TitledPages printed(&*listed.pages);
  composed = ComposeEditorText(text, &printed);
  return 0;
}

int Check(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out, std::ostream& err) {
  Input input;
  ListedPages listed;
  ComposedOutline composed;
  if (const int status = ReadForCheck(args, in, err, input, listed, composed)) return status;
  const std::vector<BrokenDestination> broken = FindBrokenDestinations(composed.utf8_text, *listed.pages);
  bool fault_told = !composed.malformed();
  for (const BrokenDestination& b : broken) {
    if (!fault_told && composed.fault.line < b.line) {
      out << DescribeFault(input.name, composed.fault) << "\n";
      fault_told = true;
    }
    out << input.name << ":" << b.line << ": " << b.destination << ": " << b.why << "\n";
  }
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
  const std::vector<ViewerDisagreement> found = FindViewerDisagreements(composed.utf8_text, *listed.pages);
  for (const ViewerDisagreement& d : found) {
    out << input.name << ":" << d.line << ": " << d.destination << ": " << DescribeLandings(d.landings) << "\n";
  }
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
  const OutlinePageCheck checked = CheckOutlineAgainstPages(document, *listed.pages, composed.utf8_text);
  if (!checked.outcome.ok()) return ReportDjvused(document, checked.outcome, err);
  const std::vector<PageFinding>& findings = checked.check.findings;
  std::vector<bool> in_run(findings.size());
  size_t told = 0, without_text = 0;
  for (const PageRun& run : checked.check.runs) {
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
  const PageMap& pages = *listed.pages;
  for (size_t i = 0; i < findings.size(); ++i) {
    const PageFinding& f = findings[i];
    if (f.kind == PageFinding::Kind::kNoText) ++without_text;
    if (in_run[i]) continue;
    if (f.kind == PageFinding::Kind::kFoundElsewhere) {
      out << input.name << ":" << f.bookmark.line << ": "
          << Arg(Arg(translate("quirandelle", "found on %1, not on %2"), NamePage(f.found_page, pages)),
                 NamePage(f.bookmark.page, pages))
          << "\n";
      ++told;
    } else if (f.kind == PageFinding::Kind::kNotFound) {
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

int Contents(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& document = args[1];
  ContentsRequest request;
  request.offset = options.offset;
  request.ocr_languages = options.lang;
  request.ocr_always = options.ocr;
  const std::vector<std::string> rest(args.begin() + 2, args.end());  // PAGES, if given
  const ListedPages listed = ListDocumentPages(document);
  if (!listed.pages) return ReportUnlistedPages(document, listed, err);
  if (!rest.empty() && !ReadPagesArgument(rest[0], document, listed.pages->size(), request.pages, err)) return 2;
  const Outcome<ContentsDraft> drafted = DraftContents(document, *listed.pages, request);
  if (!drafted.ok()) {
    err << "quirandelle-outline: " << document << ": " << drafted.failure().message << "\n";
    return drafted.failure().kind == Failure::Kind::kDjvusedFailed ? 3 : 2;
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
  const ContentsOutline outline = WriteContentsOutline(draft.entries, *listed.pages, draft.numbering);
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
  for (const BrokenDestination& b : LinesNotOnOnePage(outline.text, *listed.pages)) {
    err << "quirandelle-outline: "
        << Arg(Arg(Arg(translate("quirandelle", "line %1: %2: %3"), static_cast<long long>(b.line)), b.destination), b.why)
        << "\n";
  }
  return 0;
}

// A command's arguments as it is called: its name, then its positionals in
// the order its table names them, and its options.
struct ToolCall {
  std::vector<std::string> args;
  ToolOptions options;
  const StandardInput& in;
  std::ostream& out;
  std::ostream& err;
};

// One command's table: its positionals ("[NAME]" when they may be left out),
// the options it declares, and what it runs.
struct ToolCommand {
  std::string_view name;
  std::vector<std::string> positionals;
  void (*declare)(CLI::App& app, ToolOptions& options);
  int (*run)(ToolCall& call);
};

// An option given more than once counts with its last value.
CLI::Option* Last(CLI::Option* option) { return option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast); }

const ToolCommand kCommands[] = {
    {"text", {"[FILE]"}, nullptr, [](ToolCall& c) { return Text(c.args, c.in, c.out, c.err); }},
    {"sexp", {"[FILE]"}, nullptr, [](ToolCall& c) { return Sexp(c.args, c.in, c.out, c.err); }},
    {"export", {"DOCUMENT"}, nullptr, [](ToolCall& c) { return Export(c.args, c.out, c.err); }},
    {"import", {"DOCUMENT", "[FILE]"},
     [](CLI::App& app, ToolOptions& o) { app.add_flag("--anyway", o.anyway); },
     [](ToolCall& c) { return Import(c.args, c.options.anyway, c.in, c.err); }},
    {"check", {"DOCUMENT", "[FILE]"},
     [](CLI::App& app, ToolOptions& o) { app.add_flag("--viewers", o.viewers)->excludes(app.add_flag("--pages", o.pages)); },
     [](ToolCall& c) {
       return c.options.viewers ? CheckViewers(c.args, c.in, c.out, c.err)
              : c.options.pages ? CheckPages(c.args, c.in, c.out, c.err)
                                : Check(c.args, c.in, c.out, c.err);
     }},
    {"pages", {"DOCUMENT"}, nullptr, [](ToolCall& c) { return Pages(c.args, c.out, c.err); }},
    {"labels", {"DOCUMENT"},
     [](CLI::App& app, ToolOptions& o) { app.add_option("--set", o.set); },
     [](ToolCall& c) { return Labels(c.args, c.options.set, c.out, c.err); }},
    {"contents", {"DOCUMENT", "[PAGES]"},
     [](CLI::App& app, ToolOptions& o) {
       Last(app.add_option_function<std::string>("--offset", [&o](const std::string& n) { o.offset = ParseOffset(n); }))
           ->check([](const std::string& n) { return ParseOffset(n) ? "" : "not an offset"; });
       Last(app.add_option("--lang", o.lang));
       app.add_flag("--ocr", o.ocr);
       app.add_flag("--anyway", o.anyway);
     },
     [](ToolCall& c) { return Contents(c.args, c.options, c.out, c.err); }},
    {"headings", {"DOCUMENT", "[PAGES]"},
     [](CLI::App& app, ToolOptions& o) { Last(app.add_option("--lang", o.lang)); },
     [](ToolCall& c) { return Headings(c.args, c.options.lang, c.out, c.err); }},
    {"from", {"FORMAT", "[FILE]"},
     [](CLI::App& app, ToolOptions& o) {
       app.add_option("--document", o.document)->check([](const std::string& d) { return d.empty() ? "empty" : ""; });
     },
     [](ToolCall& c) { return From(c.args, c.options.document, c.in, c.out, c.err); }},
    {"to", {"FORMAT", "[FILE]"},
     [](CLI::App& app, ToolOptions& o) {
       app.add_option("--document", o.document)->check([](const std::string& d) { return d.empty() ? "empty" : ""; });
     },
     [](ToolCall& c) { return To(c.args, c.options.document, c.in, c.out, c.err); }},
};

// The command's arguments read by its table; any they do not fit is wrong
// usage, said with the tool's own usage rather than the library's words.
int RunCommand(const ToolCommand& command, const std::vector<std::string>& args, ToolCall& call) {
  CLI::App app;
  app.set_help_flag();  // --help is the tool's, before any command
  std::vector<std::string> values(command.positionals.size());
  std::vector<CLI::Option*> given;
  for (size_t i = 0; i < command.positionals.size(); ++i) {
    const std::string& name = command.positionals[i];
    const bool optional = name.starts_with('[');
    given.push_back(app.add_option(optional ? name.substr(1, name.size() - 2) : name, values[i])->required(!optional));
  }
  if (command.declare != nullptr) command.declare(app, call.options);
  std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError&) {
    call.err << Usage();
    return 2;
  }
  call.args.assign(1, std::string(command.name));
  for (size_t i = 0; i < values.size() && given[i]->count() > 0; ++i) call.args.push_back(values[i]);
  return command.run(call);
}

}  // namespace

int RunOutlineTool(const std::vector<std::string>& args, std::istream& stdin_stream, std::ostream& out,
                   std::ostream& err, int stdin_fd) {
  const StandardInput in{stdin_stream, stdin_fd};
  const std::string command = args.empty() ? "" : args[0];
  // A run stopped while it wrote a document in place: where the good copy is.
  for (const std::string& said : InterruptedWritesInPlace()) err << "quirandelle-outline: " << said << "\n";
  if (command == "--help" || command == "-h") {
    out << Usage();
    return 0;
  }
  for (const ToolCommand& table : kCommands) {
    if (table.name != command) continue;
    ToolCall call{{}, {}, in, out, err};
    return RunCommand(table, args, call);
  }
  err << Usage();
  return 2;
}

}  // namespace quirandelle
