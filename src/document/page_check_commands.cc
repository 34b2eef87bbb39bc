// The controller's check of the outline against the document's pages: the
// pages' headings are read once, the findings listed, and a line or a whole
// run pointed where its titles stand.
#include "document/controller_work.h"
#include "document/outline_document.h"
#include "document/page_check_commands.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {

std::optional<PageFinding> PageCheckCommands::LineFinding(size_t n) const {
  if (!headings_ || !document_.pages) return std::nullopt;
  const TextLines& lines = view_.Lines();
  if (n >= lines.LineCount() || lines.Text().empty()) return std::nullopt;
  const std::string text = lines.Line(n);  // the title is a view into it
  const LineDestination line = document_.outline.tracked().index().Resolve(n, text);
  if (line.malformed()) return std::nullopt;
  const Resolution r = ResolveDestination(line.destination, &*document_.pages);
  if (r.kind != Resolution::Kind::kPage) return std::nullopt;
  return CheckBookmark({n + 1, ShownTitle(line.title), r.page}, *headings_, document_.pages->size());
}

void PageCheckCommands::CheckAgainstPages() {
  if (document_.busy) return;
  const std::string caption = translate("quirandelle", "Check Against Pages");
  if (document_.path.empty() || !document_.pages) {
    questions_.ShowMessage(caption,
                      document_.path.empty()
                          ? translate("quirandelle", "Open a document first: the titles are looked for on its pages.")
                          : Arg(Arg(translate("quirandelle", "The pages of %1 are not known: %2"),
                                    FileNameOf(document_.path)),
                                document_.pages_unknown_why),
                      true);
    return;
  }
  if (!headings_) {
    Outcome<DocumentHeadings> read;
    {
      Work work(work_, document_.busy, FileNameOf(document_.path));
      read = ReadDocumentHeadings(document_.path, *document_.pages, work.keep_waiting());
    }
    if (read.cancelled()) return;
    if (!read.ok()) {
      questions_.ShowMessage(caption, Arg(Arg(translate("quirandelle", "Cannot read the pages' text of %1: %2"),
                                         FileNameOf(document_.path)),
                                     read.failure().message),
                        true);
      return;
    }
    headings_ = std::move(read->headings);
  }
  // The status bar shows the caret line's finding from now on.
  view_.ShowDestinations();
  size_t from_line = 1;
  for (bool fixed = false;; fixed = true) {
    const PageCheck check =
        CheckOutlineText(ComposeEditorText(view_.Lines().Text()).utf8_text, *document_.pages, *headings_);
    const bool any = std::any_of(check.findings.begin(), check.findings.end(),
                                 [](const PageFinding& f) { return f.wrong(); });
    if (!any) {
      const auto checked = static_cast<size_t>(std::count_if(check.findings.begin(), check.findings.end(),
                                                             [](const PageFinding& f) { return f.found(); }));
      if (checked == 0) {
        // A scan without a text layer: nothing could be looked for.
        view_.ShowNotice(translate("quirandelle", "Nothing was checked: no bookmark leads to a page with text"));
        return;
      }
      std::string notice =
          fixed ? translate("quirandelle", "Fixed: every bookmark that leads to a page with text was found on it")
                : translate("quirandelle", "Every bookmark that leads to a page with text was found on it");
      if (const size_t unchecked = check.findings.size() - checked; unchecked > 0) {
        notice += unchecked == 1 ? translate("quirandelle", "; 1 leads to a page without text and was not checked")
                                 : translate("quirandelle", "; %n lead to pages without text and were not checked",
                                             nullptr, Count(unchecked));
      }
      view_.ShowNotice(notice);
      return;
    }
    const Questions::FindingAnswer answer = questions_.ShowPageFindings(check, *document_.pages, from_line);
    using Action = Questions::FindingAnswer::Action;
    if (answer.action == Action::kClose || answer.finding >= check.findings.size()) return;
    const PageFinding& f = check.findings[answer.finding];
    if (answer.action == Action::kShow) {
      view_.SelectLine(f.bookmark.line);
      if (f.found()) view_.ShowPageMarked(f.found_page, f.place);
      return;
    }
    std::optional<EditorChange> change;
    std::optional<std::pair<size_t, size_t>> moved;  // the run's lines, from 0
    if (answer.action == Action::kFixRun) {
      // The run's lines all move by its offset; the lines around it keep
      // their pages.
      const auto run = std::find_if(check.runs.begin(), check.runs.end(), [&](const PageRun& r) {
        return r.first <= answer.finding && answer.finding <= r.last;
      });
      if (run != check.runs.end()) {
        moved = {check.findings[run->first].bookmark.line - 1, check.findings[run->last].bookmark.line - 1};
        change = document_.outline.MovePages(view_.Lines(), moved->first, moved->second, run->offset, *document_.pages);
        from_line = check.findings[run->last].bookmark.line + 1;
      }
    } else if (f.found_page != 0) {
      // The line leads to the page its title stands on; every other line
      // still leads where it did.
      change = document_.outline.UseThisPage(view_.Lines(), f.bookmark.line - 1, f.found_page, *document_.pages);
      from_line = f.bookmark.line + 1;
    }
    if (!change) {
      view_.SelectLine(f.bookmark.line);
      ShowFault(translate("quirandelle",
                                "This line cannot be pointed at that page without changing where the lines around "
                                "it lead; edit its page field."));
      return;
    }
    view_.ApplyChange(*change);
    // The lines of the run that take the new operator over were moved on
    // purpose: no edit above sent them elsewhere.
    if (moved) {
      document_.outline.Accept(moved->first, moved->second);
      view_.ShowDestinations();
    }
  }
}

}  // namespace quirandelle
