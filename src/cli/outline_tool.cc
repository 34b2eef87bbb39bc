/*
 * Picks the command named by the first argument, parses the rest by that command's table and hands
 * the result to the function that does the work. RunOutlineTool finds the table, and RunCommand
 * builds a CLI11 parser from it, lets the table declare its options, and fills a ToolCall that the
 * table's run function unpacks. The number that function returns travels back unchanged as the
 * status of the run. Arguments the parser rejects end in the usage text and status 2 before a
 * command has started. Compose stands apart from this path: it turns editable outline text into
 * the expression form and reports a structural fault as a message.
 */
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
  // The whole text is a single argument to translate, so it is looked up as one unit. Nothing in
  // it is generated from kCommands: a command or option added there has to be described here by
  // hand, and the exit statuses at the end have to follow what the commands return. For the offset
  // of contents, a book whose document page 15 prints the number 1 has 15 - 1 = 14.
  return translate("quirandelle",
    "usage: quirandelle-outline text [FILE]\n"
    "       quirandelle-outline sexp [FILE]\n"
    "       quirandelle-outline export DOCUMENT\n"
    "       quirandelle-outline import [--anyway] DOCUMENT [FILE]\n"
    "       quirandelle-outline check [--viewers | --pages] DOCUMENT [FILE]\n"
    "       quirandelle-outline pages DOCUMENT\n"
    "       quirandelle-outline labels [--set RANGES] DOCUMENT\n"
    "       quirandelle-outline contents DOCUMENT [PAGES] [--offset N] [--lang L] [--ocr] [--anyway]\n"
    "       quirandelle-outline headings DOCUMENT [PAGES] [--lang L] [--anyway]\n"
    "       quirandelle-outline ocr DOCUMENT [PAGES] [--lang L] [--all]\n"
    "       quirandelle-outline import-hocr DOCUMENT [FILE]\n"
    "       quirandelle-outline export-hocr DOCUMENT [FILE]\n"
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
    "            Pages without text are read by OCR in languages L. A draft\n"
    "            with few headings confirmed by the book's numbering and type\n"
    "            is not printed, unless --anyway is given.\n"
    "  ocr  reads the pages without text on PAGES (all without PAGES; those\n"
    "       with text too, with --all) by OCR in languages L, a page on each\n"
    "       core, and stores their words as the document's hidden text. What\n"
    "       OCR read is kept in the user's cache, so a run stopped midway goes\n"
    "       on where it stopped; the document stays as it was until the end.\n"
    "  import-hocr  stores the words of an hOCR file (Tesseract's, or a book's\n"
    "               with a page each) as the hidden text of the pages it names,\n"
    "               its boxes scaled onto each page; a page not in the document,\n"
    "               a box outside its page or broken markup is named as\n"
    "               FILE:LINE: what, and nothing is stored.\n"
    "  export-hocr  writes the document's hidden text as hOCR (into FILE, if\n"
    "               given), a page at each page's own size.\n"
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
    "levels, (check) a destination that points to no page, (import-hocr) a\n"
    "fault of the file, (import) a line\n"
    "that opens no page or not the same page in every viewer, (contents,\n"
    "headings) a draft probably wrong, or (from, to) a\n"
    "line that could not be carried over as it stood, 2 wrong usage, an\n"
    "unreadable file, a DOCUMENT that is a folder, a FIFO or a device, or\n"
    "(contents, headings) pages without a text layer, contents or headings,\n"
    "(ocr) OCR that cannot read the languages or gave up on a page, 3\n"
    "djvused failed.\n");
}

// Returns false once the fault has been described on err under the input's name, so the caller
// need not report it again. The exception leaves ComposeOutline before the assignment happens, so
// expression then keeps its earlier value. Only OutlineStructureError is turned into a message;
// other exceptions pass through to the caller.
bool Compose(const Input& input, std::string& expression, std::ostream& err, const PrintedPages* printed) {
  std::string text = EditorTextFromUtf8File(input.bytes);
  // Ends the last line with a line break even when the file stops without one. A file that already
  // ends in a break gains an empty line.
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

// A command's arguments as it is called: its name, then its positionals in
// the order its table names them, and its options.
struct ToolCall {
  // Index 0 is the command's name, so the first positional is args[1] and the second args[2].
  // Optional positionals that were left out are absent rather than empty, which is why commands
  // test args.size() or pass an index to ReadInput.
  std::vector<std::string> args;
  // The parser writes straight into these fields through references taken by declare, so the call
  // has to outlive the parse.
  ToolOptions options;
  // The input and both output streams are held by reference and belong to the caller of
  // RunOutlineTool.
  const StandardInput& in;
  std::ostream& out;
  std::ostream& err;
};

// One command's table: its positionals ("[NAME]" when they may be left out),
// the options it declares, and what it runs.
struct ToolCommand {
  std::string_view name;
  // Optional names have to come after the required ones, because RunCommand stops collecting
  // values at the first one that was not given.
  std::vector<std::string> positionals;
  // Null for a command that takes no options; RunCommand checks for that before calling it.
  void (*declare)(CLI::App& app, ToolOptions& options);
  // The returned number becomes the result of RunOutlineTool, which main uses as the exit status
  // unless standard output has failed.
  int (*run)(ToolCall& call);
};

// An option given more than once counts with its last value.
CLI::Option* Last(CLI::Option* option) { return option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast); }

// Searched by name from the top, so names must be unique for an entry to be reachable. The
// functions are lambdas without captures, which lets them convert to the plain pointers of
// ToolCommand; what they need comes in through the ToolCall or the ToolOptions.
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
       // The parser refuses --viewers together with --pages, so at most one of the two is set
       // here; with neither, the plain check against the document's pages runs.
       return c.options.viewers ? CheckViewers(c.args, c.in, c.out, c.err)
              : c.options.pages ? CheckPages(c.args, c.in, c.out, c.err)
                                : Check(c.args, c.in, c.out, c.err);
     }},
    {"import-hocr", {"DOCUMENT", "[FILE]"}, nullptr,
     [](ToolCall& c) { return ImportHocrCommand(c.args, c.in, c.err); }},
    {"export-hocr", {"DOCUMENT", "[FILE]"}, nullptr,
     [](ToolCall& c) { return ExportHocrCommand(c.args, c.out, c.err); }},
    {"pages", {"DOCUMENT"}, nullptr, [](ToolCall& c) { return Pages(c.args, c.out, c.err); }},
    {"labels", {"DOCUMENT"},
     [](CLI::App& app, ToolOptions& o) { app.add_option("--set", o.set); },
     [](ToolCall& c) { return Labels(c.args, c.options.set, c.out, c.err); }},
    {"contents", {"DOCUMENT", "[PAGES]"},
     [](CLI::App& app, ToolOptions& o) {
       // ParseOffset is used twice: the check turns a text it cannot read into a parse error, and
       // the function stores the value of a text that passed. With --offset 3 --offset 14, the
       // stored offset is 14.
       Last(app.add_option_function<std::string>("--offset", [&o](const std::string& n) { o.offset = ParseOffset(n); }))
           ->check([](const std::string& n) { return ParseOffset(n) ? "" : "not an offset"; });
       // When the option is not given, the parser leaves lang at the value ToolOptions starts
       // with.
       Last(app.add_option("--lang", o.lang));
       app.add_flag("--ocr", o.ocr);
       app.add_flag("--anyway", o.anyway);
     },
     [](ToolCall& c) { return Contents(c.args, c.options, c.out, c.err); }},
    {"headings", {"DOCUMENT", "[PAGES]"},
     [](CLI::App& app, ToolOptions& o) {
       Last(app.add_option("--lang", o.lang));
       app.add_flag("--anyway", o.anyway);
     },
     [](ToolCall& c) { return Headings(c.args, c.options, c.out, c.err); }},
    {"ocr", {"DOCUMENT", "[PAGES]"},
     [](CLI::App& app, ToolOptions& o) {
       Last(app.add_option("--lang", o.lang));
       app.add_flag("--all", o.all);
     },
     [](ToolCall& c) { return Ocr(c.args, c.options, c.err); }},
    {"from", {"FORMAT", "[FILE]"},
     [](CLI::App& app, ToolOptions& o) {
       // A validator in CLI11 accepts by returning an empty string; other text is an error
       // message. So --document with an empty name is wrong usage, while leaving the option out
       // keeps o.document empty and the command works without a document.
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
  // Sized once, before the loop, because add_option keeps a reference to each element; growing the
  // vector afterwards would leave the parser writing to freed memory.
  std::vector<std::string> values(command.positionals.size());
  std::vector<CLI::Option*> given;
  for (size_t i = 0; i < command.positionals.size(); ++i) {
    const std::string& name = command.positionals[i];
    const bool optional = name.starts_with('[');
    // The brackets only mark the positional as optional and are not part of its name: "[FILE]" is
    // registered as FILE and not required, "DOCUMENT" as it stands and required.
    given.push_back(app.add_option(optional ? name.substr(1, name.size() - 2) : name, values[i])->required(!optional));
  }
  if (command.declare != nullptr) command.declare(app, call.options);
  // This overload of parse takes its arguments last first, and the command's own name is dropped.
  // For {"to", "list", "a.txt"} it receives {"a.txt", "list"} and assigns list to FORMAT, then
  // a.txt to FILE. The - 1 needs at least one argument, which holds because a command is found
  // only when args[0] matched its name.
  std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError&) {
    call.err << Usage();
    return 2;
  }
  call.args.assign(1, std::string(command.name));
  // The test is whether the argument was given, not whether its value is empty. For export-hocr
  // with only a document, args ends up with two elements, and ExportHocrCommand then writes to its
  // output stream instead of a file.
  for (size_t i = 0; i < values.size() && given[i]->count() > 0; ++i) call.args.push_back(values[i]);
  return command.run(call);
}

}  // namespace

// Returns the status instead of exiting, and uses only the streams it is given. The descriptor is
// passed on beside the input stream, so the two should stand for the same input; main passes
// std::cin and 0.
int RunOutlineTool(const std::vector<std::string>& args, std::istream& stdin_stream, std::ostream& out,
                   std::ostream& err, int stdin_fd) {
  const StandardInput in{stdin_stream, stdin_fd};
  // No arguments gives an empty name, which matches no table and so ends in the usage with status
  // 2.
  const std::string command = args.empty() ? "" : args[0];
  // A run stopped while it wrote a document in place: where the good copy is.
  for (const std::string& said : InterruptedWritesInPlace()) err << "quirandelle-outline: " << said << "\n";
  // Asked for, the usage is ordinary output with status 0; after a mistake it goes to err with
  // status 2. Only the first argument counts: in "pages --help" the command's parser does not know
  // the option and rejects it.
  if (command == "--help" || command == "-h") {
    out << Usage();
    return 0;
  }
  for (const ToolCommand& table : kCommands) {
    if (table.name != command) continue;
    // Starts with no arguments and default options; RunCommand fills in both before the command
    // sees them.
    ToolCall call{{}, {}, in, out, err};
    return RunCommand(table, args, call);
  }
  err << Usage();
  return 2;
}

}  // namespace quirandelle
