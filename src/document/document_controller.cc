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

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool DocumentController::HasUnsavedEdits() {
  return view_.IsModified() && (typed_ || !document_path_.empty());
}

void DocumentController::TextChanged() {
  typed_ = true;
  UpdateTitle();
}

void DocumentController::ModifiedChanged() { UpdateTitle(); }

void DocumentController::TextEdited(size_t first, size_t removed, size_t inserted) {
  // A text being loaded is read once, as meant, when it is in.
  if (!loading_) outline_.Follow(first, removed, inserted, view_.Lines());
}

void DocumentController::TakeTextAsMeant() {
  outline_.Reset(view_.Lines());
  view_.ShowDestinations();
}

std::string DocumentController::OtherRefusedLines(size_t fault_line) const {
  // Save stops at the first; the user is told of all, by number.
  std::vector<size_t> others;
  for (const LineProblem& p : outline_.Problems()) {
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
  view_.ShowTitle(document_path_.empty() ? std::string() : FileNameOf(document_path_), HasUnsavedEdits());
}

void DocumentController::OpenAtStartUp(const std::string& path) {
  // A document that cannot be opened is not the one Save would write to.
  Load(path, true);
}

void DocumentController::OpenCommand() {
  if (busy_) return;
  const std::string path =
      questions_.ChooseDocumentToOpen(document_path_.empty() ? places_.start_folder : document_path_);
  if (!path.empty()) Open(path);
}

void DocumentController::Open(const std::string& path) {
  if (busy_ || !MaySetTextAside()) return;
  Load(path, false);
}

void DocumentController::ReadAgainIfUnedited() {
  if (busy_ || document_path_.empty() || HasUnsavedEdits()) return;
  Load(document_path_, false);
}

void DocumentController::AdoptPages(ListedPages listed) {
  pages_ = std::move(listed.pages);
  pages_unknown_why_ = std::move(listed.why);
  headings_.reset();  // another document, or the same one read again
  outline_.SetPages(pages());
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
  OpenedOutline opened;
  ListedPages listed;
  {
    Work work(work_, busy_, FileNameOf(path));
    // A document whose pages cannot be listed still opens; its destinations
    // are then shown unchecked.
    opened = ReadDocumentOutlineAndPages(path, exchange_directory_, listed, work.keep_waiting(),
                                         every_destination_ ? OutlineReader::FileParts::kOnEveryLine
                                                            : OutlineReader::FileParts::kWhereTheyChange);
  }
  if (!opened.outcome.ok()) {
    // Nothing changes: the document, the text with its edits, the title.
    ReportFailure("open", path, opened.outcome, !at_start_up);
    return false;
  }
  if (!opened.unicode) questions_.ShowMessage(translate("quirandelle", "Non-Unicode"), translate("quirandelle", "Non-Unicode text"), !at_start_up);
  document_path_ = path;
  outline_.ClearUnconfirmed();
  AdoptPages(std::move(listed));
  loading_ = true;
  view_.LoadEditorText(opened.text);
  loading_ = false;
  TakeTextAsMeant();
  RememberDisk(std::hash<std::u16string_view>{}(opened.text), false);
  // What was said of the text before does not hold for this one; what
  // holds for all its printed numbers is said once, here.
  view_.ShowNotice(pages_ ? ViewersDifferNotice(Utf16ToUtf8(view_.Lines().Text()), *pages_) : std::string());
  typed_ = false;  // the load itself is not typing
  view_.ShowFault({});
  UpdateTitle();
  return true;
}

bool DocumentController::UseThisPage(size_t line, size_t page) {
  if (busy_ || !pages_ || page == 0 || page > pages_->size()) return false;
  const auto change = outline_.UseThisPage(view_.Lines(), line, page, *pages_);
  if (!change) return false;
  view_.ApplyChange(*change);  // the status line then says where it leads, by its printed number
  return true;
}

bool DocumentController::SaveAs() {
  if (busy_) return false;
  if (document_path_.empty()) return Save();
  const std::string target = questions_.ChooseCopyToSave(document_path_);
  if (target.empty()) return false;
  std::error_code error;
  if (std::filesystem::equivalent(target, document_path_, error)) return Save();
  return Save(target);
}

bool DocumentController::Save(const std::string& copy_to) {
  if (busy_) return false;
  if (document_path_.empty()) {
    const std::string path = questions_.ChooseDocumentToSave(document_path_);
    if (path.empty()) return false;
    document_path_ = path;
    UpdateTitle();
  }
  if (copy_to.empty() && !view_.IsModified() && titles_to_store_.empty()) return true;
  // Printed page numbers are those the pages carry once this Save is done.
  TitledPages printed(pages_after_titles_ ? &*pages_after_titles_ : pages());
  const auto compose = [&] { return ComposeEditorText(view_.Lines().Text(), &printed); };
  ComposedOutline composed = compose();
  if (composed.malformed()) {
    view_.PlaceCaretAt(composed.fault.line, composed.fault.column);
    view_.ShowFault(DescribeFault(composed.fault) + OtherRefusedLines(composed.fault.line));
    return false;
  }
  {
    // Listed again: the document may have changed since it was opened.
    Work work(work_, busy_, FileNameOf(document_path_));
    ListedPages listed = ListDocumentPages(document_path_, work.keep_waiting());
    if (listed.cancelled) {
      ReportFailure("save", document_path_, {DjvusedOutcome::Kind::kCancelled, {}}, true);
      return false;
    }
    AdoptPages(std::move(listed));
    if (!pages_after_titles_) printed.SetPages(pages());
    composed = compose();
  }
  if (composed.malformed()) {  // a printed number the pages no longer carry
    view_.PlaceCaretAt(composed.fault.line, composed.fault.column);
    view_.ShowFault(DescribeFault(composed.fault));
    return false;
  }
  // Lines that lead nowhere or elsewhere than they did are settled first:
  // each keeps the page the user meant before anything is rewritten for the
  // viewers, and whatever a rewrite leaves is asked about again.
  for (;;) {
    std::vector<BrokenDestination> broken;
    if (pages_) broken = FindBrokenDestinations(composed.utf8_text, *pages_);
    AddUntitledLines(broken);
    const std::vector<ChangedDestination> changed = outline_.Changed(view_.Lines());
    if (broken.empty() && changed.empty()) break;
    const Questions::BrokenAnswer answer = questions_.AskAboutBrokenDestinations(broken, changed);
    if (answer == Questions::BrokenAnswer::kSaveAnyway) break;
    if (answer == Questions::BrokenAnswer::kCancel) return false;
    if (answer == Questions::BrokenAnswer::kShow) {
      view_.SelectLine(!changed.empty() && (broken.empty() || changed.front().line + 1 < broken.front().line)
                           ? changed.front().line + 1
                           : broken.front().line);
      return false;
    }
    const auto restored = outline_.KeepTheirPages(view_.Lines());
    if (!restored) {
      // Nothing could be given back: asking again would go round in circles.
      view_.SelectLine(changed.empty() ? broken.front().line : changed.front().line + 1);
      view_.ShowFault(translate("quirandelle", "These lines cannot be given their pages back: point each at its page"));
      return false;
    }
    view_.ApplyChange(*restored);
    composed = compose();
    if (composed.malformed()) {
      view_.PlaceCaretAt(composed.fault.line, composed.fault.column);
      view_.ShowFault(DescribeFault(composed.fault));
      return false;
    }
  }
  if (pages_) {
    bool kept_as_is = false;
    if (const auto portable = outline_.MakePortable(view_.Lines(), *pages_)) {
      switch (questions_.AskMakePortable(portable->lines)) {
        case Questions::PortableAnswer::kMakePortable:
          view_.ApplyChange(portable->change);
          composed = compose();
          if (composed.malformed()) {
            view_.PlaceCaretAt(composed.fault.line, composed.fault.column);
            view_.ShowFault(DescribeFault(composed.fault));
            return false;
          }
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
    if (!kept_as_is) {
      std::vector<BrokenDestination> differing = LinesNotOnOnePage(composed.utf8_text, *pages_);
      std::erase_if(differing, [](const BrokenDestination& b) { return !b.viewers_differ; });
      if (!differing.empty()) {
        switch (questions_.AskAboutBrokenDestinations(differing, {})) {
          case Questions::BrokenAnswer::kSaveAnyway:
          case Questions::BrokenAnswer::kKeepTheirPages:
            break;
          case Questions::BrokenAnswer::kShow:
            view_.SelectLine(differing.front().line);
            return false;
          case Questions::BrokenAnswer::kCancel:
            return false;
        }
      }
    }
  }
  const std::string& expression = composed.expression;
  // A copy stores over no outline that another program may have stored.
  // The check is made under the document's lock, which the store keeps to
  // its end, so that no other store comes between; the user is asked with
  // the lock let go.
  DocumentLock lock;
  bool agreed = std::exchange(overwrite_agreed_, false);
  while (copy_to.empty()) {
    DjvusedOutcome locked;
    {
      Work work(work_, busy_, FileNameOf(document_path_));
      locked = lock.Take(document_path_, work.keep_waiting());
    }
    if (!locked.ok()) {
      ReportFailure("save", document_path_, locked, true);
      return false;
    }
    // Overwrite stands for the change it was chosen for, not for one since.
    if ((agreed && StampOf(document_path_) == asked_about_) || !OutlineChangedOnDisk()) break;
    lock.Release();
    // Coming back to the window does not ask about this change again.
    asked_about_ = StampOf(document_path_);
    switch (questions_.AskChangedOnDisk(FileNameOf(document_path_))) {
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
  DjvusedOutcome stored;
  {
    Work work(work_, busy_, FileNameOf(copy_to.empty() ? document_path_ : copy_to));
    if (copy_to.empty()) {
      stored = StoreOutlineExpression(document_path_, expression, exchange_directory_, work.keep_waiting(),
                                      titles_to_store_);
      // The pages carry their new titles now.
      if (stored.ok() && !titles_to_store_.empty()) AdoptPages(ListDocumentPages(document_path_, work.keep_waiting()));
    } else {
      stored = WriteExchangeFile(exchange_directory_, expression);
      if (stored.ok()) stored = SaveCopyWithOutline(document_path_, copy_to, exchange_directory_, work.keep_waiting());
    }
  }
  if (!stored.ok()) {
    lock.Release();
    ReportFailure("save", copy_to.empty() ? document_path_ : copy_to, stored, true);  // the edits stay marked
    return false;
  }
  if (!copy_to.empty()) {
    // The window goes on with the copy, as it was saved; the document it
    // came from stays as it was.
    document_path_ = copy_to;
  }
  view_.SetModified(false);
  RememberDisk(std::hash<std::string_view>{}(expression), true);
  lock.Release();  // what is remembered is this store's, not a later one's
  TakeTextAsMeant();
  // Storing rewrote the document: every page now lies elsewhere in the file.
  view_.PagesChanged();
  view_.ShowFault({});
  UpdateTitle();
  const std::u16string& text = view_.Lines().Text();
  const size_t bookmarks = text.empty() ? 0 : 1 + static_cast<size_t>(std::count(text.begin(), text.end(), u'\n'));
  view_.ShowNotice(Arg(Arg(translate("quirandelle", "Saved %1: %2"), FileNameOf(document_path_)),
                       bookmarks == 0   ? translate("quirandelle", "no outline")
                       : bookmarks == 1 ? translate("quirandelle", "1 bookmark")
                                        : translate("quirandelle", "%n bookmarks", nullptr, Count(bookmarks))) +
                   (stored.detail.empty() ? std::string() : " (" + stored.detail + ")"));
  return true;
}

void DocumentController::AddUntitledLines(std::vector<BrokenDestination>& broken) const {
  bool added = false;
  for (const LineProblem& problem : outline_.Problems()) {
    if (problem.kind != LineProblem::Kind::kUntitled) continue;
    const std::string line = view_.Lines().Line(problem.line);
    const CaretLine caret = outline_.DescribeLine(problem.line, view_.Lines(), pages());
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
  if (busy_) return false;
  if (!HasUnsavedEdits()) return true;
  const std::string name = document_path_.empty() ? translate("quirandelle", "Untitled") : FileNameOf(document_path_);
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

void DocumentController::ReportFailure(const char* doing, const std::string& path,
                                       const DjvusedOutcome& outcome, bool owned) {
  const std::string name = FileNameOf(path);
  const bool saving = std::string_view(doing) == "save";
  const std::string cannot = Arg(saving ? translate("quirandelle", "Cannot save %1") : translate("quirandelle", "Cannot open %1"), name);
  std::string text;
  switch (outcome.kind) {
    case DjvusedOutcome::Kind::kNotFound:
      text = cannot + translate("quirandelle",
                                ": djvused was not found.\n\nquirandelle needs djvused from DjVuLibre (the Debian "
                                "package djvulibre-bin) on the search path.");
      break;
    case DjvusedOutcome::Kind::kFailed:
      text = cannot + translate("quirandelle", ". djvused reported:") + "\n\n" + outcome.detail;
      break;
    case DjvusedOutcome::Kind::kExchangeFileError:
      text = cannot + translate("quirandelle", ": the exchange file could not be used.") + "\n\n" + outcome.detail;
      break;
    case DjvusedOutcome::Kind::kDocumentError:
      text = cannot + ".\n\n" + outcome.detail;
      break;
    case DjvusedOutcome::Kind::kCancelled:
      text = Arg(saving ? translate("quirandelle", "The save of %1 was cancelled; djvused was stopped.")
                        : translate("quirandelle", "The open of %1 was cancelled; djvused was stopped."),
                 name);
      break;
    case DjvusedOutcome::Kind::kDone:
      return;
  }
  if (saving) text += "\n\n" + translate("quirandelle", "The outline was not saved.");
  if (!saving && !document_path_.empty()) {
    text += "\n\n" + Arg(translate("quirandelle", "%1 stays open."), FileNameOf(document_path_));
  }
  questions_.ShowMessage({}, text, owned);
}

}  // namespace quirandelle
