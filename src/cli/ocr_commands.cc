// ocr DOCUMENT [PAGES] [--lang L] [--all]: the pages without text read by
// OCR on every core and stored as the document's hidden text layer.
#include <iostream>

#include "cli/tool_commands.h"
#include "cli/tool_input.h"
#include "document/make_searchable.h"
#include "document/outline_document.h"
#include "outline/translation.h"

namespace quirandelle {

int Ocr(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& err) {
  const std::string& document = args[1];
  const std::vector<std::string> rest(args.begin() + 2, args.end());  // PAGES, if given
  const ListedPages listed = ListDocumentPages(document);
  if (!listed.ok()) return ReportUnlistedPages(document, listed, err);
  SearchableRequest request{.languages = options.lang, .pages_with_text = options.all};
  if (!rest.empty() &&
      !ReadPagesArgument(rest[0], document, listed->size(), request.pages, err))
    return 2;
  const Outcome<Searchable> done = MakeSearchable(document, listed->size(), request);
  if (!done.ok()) return ReportFailure(document, done.failure(), err);
  err << "quirandelle-outline: " << document << ": " << SearchableReport(*done) << "\n";
  // Pages given up on are work not done: a script must not take it for done.
  return done->left_out.empty() ? 0 : 2;
}

}  // namespace quirandelle
