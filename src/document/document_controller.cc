#include "document/document_controller.h"


#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "contents/page_range.h"
#include "document/contents_from_pages.h"
#include "document/controller_work.h"
#include "destinations/line_destinations.h"
#include "destinations/one_page_everywhere.h"
#include "destinations/printed_pages.h"
#include "bridge/document_lock.h"
#include "document/outline_document.h"
#include "outline/field_mark.h"
#include "outline/outline_text_file.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {

DocumentController::DocumentController(EditorView& view, Questions& questions, WorkView& work)
    : DocumentRoom(view, questions, work, open_),
      drafting_(view, questions, work, open_),
      heading_from_page_(view, questions, work, open_),
      page_check_(view, questions, work, open_),
      page_numbers_(view, questions, work, open_,
                    [this](const PageTitles& titles, const PageMap& after) {
                      SaveRun run;
                      run.titles = &titles;
                      run.pages_after = &after;
                      return RunSave(run);
                    }),
      outline_exchange_(view, questions, work, open_) {
  open_.exchange_directory = exchange_.path();
}

bool DocumentController::HasUnsavedEdits() {
  return view_.IsModified() && (typed_ || !document_.path.empty());
}

void DocumentController::TextChanged() {
  typed_ = true;
  UpdateTitle();
}

void DocumentController::ModifiedChanged() { UpdateTitle(); }

void DocumentController::TextEdited(size_t first, size_t removed, size_t inserted) {
  document_.fault.clear();  // the line may well be mended now
  // A text being loaded is read once, as meant, when it is in.
  if (!loading_) document_.outline.Follow(first, removed, inserted, view_.Lines());
}

void DocumentController::TakeTextAsMeant() {
  document_.outline.Reset(view_.Lines());
  view_.ShowDestinations();
}

std::string DocumentController::OtherRefusedLines(size_t fault_line) const {
  // Save stops at the first; the user is told of all, by number.
  std::vector<size_t> others;
  for (const LineProblem& p : document_.outline.Problems()) {
    if (p.refused() && p.line + 1 != fault_line) others.push_back(p.line + 1);
  }
  if (others.empty()) return {};
  constexpr size_t kListed = 12;
  std::string numbers;
  for (size_t i = 0; i < std::min(others.size(), kListed); ++i) numbers += (i ? ", " : "") + std::to_string(others[i]);
  if (others.size() > kListed) {
    numbers = Arg(translate("quirandelle", "%1 and %n more", nullptr, Count(others.size() - kListed)),
                  numbers);
  }
  return Arg(others.size() == 1 ? translate("quirandelle", " · also line %1 (F8 goes to each)")
                                : translate("quirandelle", " · also lines %1 (F8 goes to each)"),
             numbers);
}

void DocumentController::UpdateTitle() {
  view_.ShowTitle(document_.path.empty() ? std::string() : FileNameOf(document_.path), HasUnsavedEdits());
}

// Goes straight to Load, without the question about unsaved text that Open asks; the true makes
// Load's messages unowned.
void DocumentController::OpenAtStartUp(const std::string& path) {
  // A document that cannot be opened is not the one Save would write to.
  Load(path, true);
}

void DocumentController::OpenCommand() {
  if (document_.busy) return;
  const std::string path =
      questions_.ChooseDocumentToOpen(document_.path.empty() ? document_.places.start_folder : document_.path);
  if (!path.empty()) Open(path);
}

void DocumentController::Open(const std::string& path) {
  if (document_.busy || !MaySetTextAside()) return;
  Load(path, false);
}

void DocumentController::ReadAgainIfUnedited() {
  if (document_.busy || document_.path.empty() || HasUnsavedEdits()) return;
  Load(document_.path, false);
}

void DocumentController::AdoptPages(ListedPages listed) {
  document_.pages.reset();
  document_.pages_unknown_why.clear();
  if (listed.ok()) document_.pages = std::move(*listed);
  else document_.pages_unknown_why = listed.failure().message;
  page_check_.PagesListed();  // another document, or the same one read again
  document_.outline.SetPages(document_.page_map());
  PagesChanged();
}

void DocumentController::PagesChanged() {
  heading_from_page_.PagesChanged();
  view_.PagesChanged();
}

// Lines that lead by the book's own page numbers where viewers read those
// differently: one notice for them all, with what settles it.
static std::string ViewersDifferNotice(const std::string& utf8_text, const PageMap& pages) {
  size_t count = 0;
  for (const BrokenDestination& line : LinesNotOnOnePage(utf8_text, pages)) {
    if (line.viewers_differ && LeadsByPrintedNumber(line.destination)) ++count;
  }
  if (count == 0) return {};
  return translate("quirandelle", "%n lines lead by the page numbers printed in the book, which DjVu viewers read differently: Make Portable, offered at Save, settles it", nullptr, Count(count));
}

bool DocumentController::Load(const std::string& path, bool at_start_up) {
  ReadOutline opened;
  ListedPages listed;
  {
    Work work(work_, document_.busy, FileNameOf(path));
    // A document whose pages cannot be listed still opens; its destinations
    // are then shown unchecked.
    opened = ReadDocumentOutlineAndPages(path, document_.exchange_directory, listed, work.keep_waiting(),
                                         document_.every_destination ? OutlineReader::FileParts::kOnEveryLine
                                                            : OutlineReader::FileParts::kWhereTheyChange);
  }
  if (!opened.ok()) {
    // Nothing changes: the document, the text with its edits, the title.
    ReportFailure("open", path, opened.failure(), !at_start_up);
    return false;
  }
  if (!opened->unicode) questions_.ShowMessage(translate("quirandelle", "Non-Unicode"), translate("quirandelle", "Non-Unicode text"), !at_start_up);
  document_.path = path;
  document_.outline.ClearUnconfirmed();
  AdoptPages(std::move(listed));
  loading_ = true;
  view_.LoadEditorText(opened->text);
  loading_ = false;
  TakeTextAsMeant();
  RememberDisk(std::hash<std::u16string_view>{}(opened->text), false);
  // What was said of the text before does not hold for this one; what
  // holds for all its printed numbers is said once, here.
  view_.ShowNotice(document_.pages ? ViewersDifferNotice(Utf16ToUtf8(view_.Lines().Text()), *document_.pages)
                                   : std::string());
  typed_ = false;  // the load itself is not typing
  ShowFault({});
  UpdateTitle();
  return true;
}

bool DocumentController::UseThisPage(size_t line, size_t page) {
  if (document_.busy || !document_.pages || page == 0 || page > document_.pages->size()) return false;
  const auto change = document_.outline.UseThisPage(view_.Lines(), line, page, *document_.pages);
  if (!change) return false;
  view_.ApplyChange(*change);  // the status line then says where it leads, by its printed number
  return true;
}

bool DocumentController::SaveAs() {
  if (document_.busy) return false;
  if (document_.path.empty()) return Save();
  const std::string target = questions_.ChooseCopyToSave(document_.path);
  if (target.empty()) return false;
  std::error_code error;
  if (std::filesystem::equivalent(target, document_.path, error)) return Save();
  return Save(target);
}

bool DocumentController::Save(const std::string& copy_to) {
  SaveRun run;
  run.copy_to = copy_to;
  return RunSave(run);
}

bool DocumentController::RunSave(SaveRun& run) {
  if (document_.busy) return false;
  if (document_.path.empty()) {
    const std::string path = questions_.ChooseDocumentToSave(document_.path);
    if (path.empty()) return false;
    document_.path = path;
    UpdateTitle();
  }
  if (run.copy_to.empty() && !view_.IsModified() && !run.sets_titles()) return true;
  // Printed page numbers are those the pages carry once this Save is done.
  run.printed.SetPages(run.pages_after ? run.pages_after : document_.page_map());
  if (RefuseMalformed(run, true) || !ListPagesAgain(run)) return false;
  if (RefuseMalformed(run, false)) return false;  // a printed number the pages no longer carry
  if (!SettleDestinations(run) || !OfferPortable(run)) return false;
  DocumentLock lock;  // held from the check of the disk to the store's end
  if (!ConfirmDiskUnchanged(run, lock)) return false;
  return Store(run, lock);
}

bool DocumentController::RefuseMalformed(SaveRun& run, bool name_others) {
  run.composed = ComposeEditorText(view_.Lines().Text(), &run.printed);
  if (!run.composed.malformed()) return false;
  const TextFault& fault = run.composed.fault;
  view_.PlaceCaretAt(fault.line, fault.column);
  ShowFault(DescribeFault(fault) + (name_others ? OtherRefusedLines(fault.line) : std::string()));
  return true;
}

bool DocumentController::ListPagesAgain(SaveRun& run) {
  // Listed again: the document may have changed since it was opened.
  Work work(work_, document_.busy, FileNameOf(document_.path));
  ListedPages listed = ListDocumentPages(document_.path, work.keep_waiting());
  if (listed.cancelled()) {
    ReportFailure("save", document_.path, listed.failure(), true);
    return false;
  }
  AdoptPages(std::move(listed));
  if (!run.pages_after) run.printed.SetPages(document_.page_map());
  return true;
}

bool DocumentController::SettleDestinations(SaveRun& run) {
  // Lines that lead nowhere or elsewhere than they did are settled first:
  // each keeps the page the user meant before anything is rewritten for the
  // viewers, and whatever a rewrite leaves is asked about again.
  for (;;) {
    std::vector<BrokenDestination> broken;
    if (document_.pages) broken = FindBrokenDestinations(run.composed.utf8_text, *document_.pages);
    AddUntitledLines(broken);
    const std::vector<ChangedDestination> changed = document_.outline.Changed(view_.Lines());
    if (broken.empty() && changed.empty()) return true;
    const Questions::BrokenAnswer answer = questions_.AskAboutBrokenDestinations(broken, changed);
    if (answer == Questions::BrokenAnswer::kSaveAnyway) return true;
    if (answer == Questions::BrokenAnswer::kCancel) return false;
    if (answer == Questions::BrokenAnswer::kShow) {
      view_.SelectLine(!changed.empty() && (broken.empty() || changed.front().line + 1 < broken.front().line)
                           ? changed.front().line + 1
                           : broken.front().line);
      return false;
    }
    const auto restored = document_.outline.KeepTheirPages(view_.Lines());
    if (!restored) {
      // Nothing could be given back: asking again would go round in circles.
      view_.SelectLine(changed.empty() ? broken.front().line : changed.front().line + 1);
      ShowFault(translate("quirandelle", "These lines cannot be given their pages back: point each at its page"));
      return false;
    }
    view_.ApplyChange(*restored);
    if (RefuseMalformed(run, false)) return false;
  }
}

bool DocumentController::OfferPortable(SaveRun& run) {
  if (!document_.pages) return true;
  bool kept_as_is = false;
  if (const auto portable = document_.outline.MakePortable(view_.Lines(), *document_.pages)) {
    switch (questions_.AskMakePortable(portable->lines)) {
      case Questions::PortableAnswer::kMakePortable:
        view_.ApplyChange(portable->change);
        if (RefuseMalformed(run, false)) return false;
        break;
      case Questions::PortableAnswer::kKeepAsIs:
        kept_as_is = true;
        break;
      case Questions::PortableAnswer::kCancel:
        return false;
    }
  }
  // What no rewrite could make open one page everywhere (a line that
  // sets the operator part the lines below count with) is named, unless
  // the user chose to keep such lines as they are.
  if (kept_as_is) return true;
  std::vector<BrokenDestination> differing = LinesNotOnOnePage(run.composed.utf8_text, *document_.pages);
  std::erase_if(differing, [](const BrokenDestination& b) { return !b.viewers_differ; });
  if (differing.empty()) return true;
  switch (questions_.AskAboutBrokenDestinations(differing, {})) {
    case Questions::BrokenAnswer::kSaveAnyway:
    case Questions::BrokenAnswer::kKeepTheirPages:
      return true;
    case Questions::BrokenAnswer::kShow:
      view_.SelectLine(differing.front().line);
      return false;
    case Questions::BrokenAnswer::kCancel:
      return false;
  }
  return true;
}

bool DocumentController::ConfirmDiskUnchanged(const SaveRun& run, DocumentLock& lock) {
  // A copy stores over no outline that another program may have stored.
  // The check is made under the document's lock, which the store keeps to
  // its end, so that no other store comes between; the user is asked with
  // the lock let go.
  bool agreed = std::exchange(overwrite_agreed_, false);
  if (!run.copy_to.empty()) return true;
  for (;;) {
    std::optional<Failure> locked;
    {
      Work work(work_, document_.busy, FileNameOf(document_.path));
      locked = FailureOf(lock.Take(document_.path, work.keep_waiting()));
    }
    if (locked) {
      ReportFailure("save", document_.path, *locked, true);
      return false;
    }
    // Overwrite stands for the change it was chosen for, not for one since.
    if ((agreed && StampOf(document_.path) == asked_about_) || !OutlineChangedOnDisk()) return true;
    lock.Release();
    // Coming back to the window does not ask about this change again.
    asked_about_ = StampOf(document_.path);
    switch (questions_.AskChangedOnDisk(FileNameOf(document_.path))) {
      case Questions::DiskAnswer::kOverwrite:
        agreed = true;
        break;
      case Questions::DiskAnswer::kReload:
        ReloadUnlessKept();
        return false;
      case Questions::DiskAnswer::kCancel:
        return false;
    }
  }
}

bool DocumentController::Store(const SaveRun& run, DocumentLock& lock) {
  const std::string& expression = run.composed.expression;
  const std::string& copy_to = run.copy_to;
  Stored stored;
  {
    Work work(work_, document_.busy, FileNameOf(copy_to.empty() ? document_.path : copy_to));
    if (copy_to.empty()) {
      stored = StoreOutlineExpression(document_.path, expression, document_.exchange_directory, work.keep_waiting(),
                                      run.sets_titles() ? *run.titles : PageTitles{});
      // The pages carry their new titles now.
      if (stored.ok() && run.sets_titles()) AdoptPages(ListDocumentPages(document_.path, work.keep_waiting()));
    } else {
      stored = StoreOutlineCopy(document_.path, copy_to, expression, document_.exchange_directory, work.keep_waiting());
    }
  }
  if (!stored.ok()) {
    lock.Release();
    ReportFailure("save", copy_to.empty() ? document_.path : copy_to, stored.failure(), true);  // the edits stay marked
    return false;
  }
  if (!copy_to.empty()) {
    // The window goes on with the copy, as it was saved; the document it
    // came from stays as it was.
    document_.path = copy_to;
  }
  view_.SetModified(false);
  RememberDisk(std::hash<std::string_view>{}(expression), true);
  lock.Release();  // what is remembered is this store's, not a later one's
  TakeTextAsMeant();
  // Storing rewrote the document: every page now lies elsewhere in the file.
  PagesChanged();
  ShowFault({});
  UpdateTitle();
  const std::u16string& text = view_.Lines().Text();
  const size_t bookmarks = text.empty() ? 0 : 1 + static_cast<size_t>(std::count(text.begin(), text.end(), u'\n'));
  view_.ShowNotice(Arg(Arg(translate("quirandelle", "Saved %1: %2"), FileNameOf(document_.path)),
                       bookmarks == 0   ? translate("quirandelle", "no outline")
                       : bookmarks == 1 ? translate("quirandelle", "1 bookmark")
                                        : translate("quirandelle", "%n bookmarks", nullptr, Count(bookmarks))) +
                   (stored->empty() ? std::string() : " (" + *stored + ")"));
  return true;
}

void DocumentController::AddUntitledLines(std::vector<BrokenDestination>& broken) const {
  bool added = false;
  for (const LineProblem& problem : document_.outline.Problems()) {
    if (problem.kind != LineProblem::Kind::kUntitled) continue;
    const std::string line = view_.Lines().Line(problem.line);
    const CaretLine caret = document_.outline.DescribeLine(problem.line, view_.Lines(), document_.page_map());
    BrokenDestination b;
    b.line = problem.line + 1;
    b.destination = caret.destination;
    b.why = SplitLine(line).has_fields || line.find_first_not_of('\t') != std::string::npos
                ? translate("quirandelle", "no title")
                : translate("quirandelle", "an empty line: it is stored as a bookmark without a title");
    b.untitled = true;
    broken.push_back(std::move(b));
    added = true;
  }
  if (added) {
    std::stable_sort(broken.begin(), broken.end(),
                     [](const BrokenDestination& a, const BrokenDestination& b) { return a.line < b.line; });
  }
}

bool DocumentController::MaySetTextAside() {
  if (document_.busy) return false;
  if (!HasUnsavedEdits()) return true;
  const std::string name = document_.path.empty() ? translate("quirandelle", "Untitled") : FileNameOf(document_.path);
  switch (questions_.AskSaveChanges(name)) {
    case Questions::SaveAnswer::kSave:
      return Save();
    case Questions::SaveAnswer::kDiscard:
      return true;
    case Questions::SaveAnswer::kCancel:
      return false;
  }
  return false;
}

void DocumentController::ReportFailure(const char* doing, const std::string& path, const Failure& failure,
                                       bool owned) {
  const std::string name = FileNameOf(path);
  const bool saving = std::string_view(doing) == "save";
  const std::string cannot = Arg(saving ? translate("quirandelle", "Cannot save %1") : translate("quirandelle", "Cannot open %1"), name);
  std::string text;
  switch (failure.kind) {
    case Failure::Kind::kDjvusedMissing:
      text = cannot + translate("quirandelle",
                                ": djvused was not found.\n\nquirandelle needs djvused from DjVuLibre (the Debian "
                                "package djvulibre-bin) on the search path.");
      break;
    case Failure::Kind::kDjvusedFailed:
      text = cannot + translate("quirandelle", ". djvused reported:") + "\n\n" + failure.message;
      break;
    case Failure::Kind::kExchangeFile:
      text = cannot + translate("quirandelle", ": the exchange file could not be used.") + "\n\n" + failure.message;
      break;
    case Failure::Kind::kCancelled:
      text = Arg(saving ? translate("quirandelle", "The save of %1 was cancelled; djvused was stopped.")
                        : translate("quirandelle", "The open of %1 was cancelled; djvused was stopped."),
                 name);
      break;
    default:  // the document, or what was read from it (an outline nested too deep)
      text = cannot + ".\n\n" + failure.message;
      break;
  }
  if (saving) text += "\n\n" + translate("quirandelle", "The outline was not saved.");
  if (!saving && !document_.path.empty()) {
    text += "\n\n" + Arg(translate("quirandelle", "%1 stays open."), FileNameOf(document_.path));
  }
  questions_.ShowMessage({}, text, owned);
}

}  // namespace quirandelle
