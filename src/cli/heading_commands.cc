// headings DOCUMENT [PAGES] [--lang L] [--anyway]: an outline drafted from
// the headings of the book's body, for a book without a usable printed
// contents; a draft whose headings mostly do not stand as the book's
// headings do is printed only with --anyway.
#include <iostream>

#include "cli/tool_commands.h"
#include "cli/tool_input.h"
#include "document/headings_from_pages.h"
#include "document/outline_document.h"
#include "outline/outline_text_file.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {

int Headings(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& document = args[1];
  const std::vector<std::string> rest(args.begin() + 2, args.end());  // PAGES, if given
  const ListedPages listed = ListDocumentPages(document);
  if (!listed.ok()) return ReportUnlistedPages(document, listed, err);
  std::vector<size_t> pages;
  if (!rest.empty() && !ReadPagesArgument(rest[0], document, listed->size(), pages, err)) return 2;
  const Outcome<HeadingsDraft> drafted = DraftHeadings(document, *listed, pages, options.lang);
  if (!drafted.ok()) {
    err << "quirandelle-outline: " << document << ": " << drafted.failure().message << "\n";
    return ExitStatus(drafted.failure());
  }
  if (HeadingsInDoubt(*drafted)) {
    err << "quirandelle-outline: " << document << ": " << DescribeHeadingsInDoubt(*drafted) << "\n";
    if (!options.anyway) {
      err << "quirandelle-outline: " << translate("quirandelle", "nothing was printed; --anyway prints the draft")
          << "\n";
      return 1;
    }
  }
  out << Utf8FileFromEditorText(Utf8ToUtf16(drafted->text));
  err << "quirandelle-outline: " << DescribeHeadings(*drafted) << "\n";
  return 0;
}

}  // namespace quirandelle
