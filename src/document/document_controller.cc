#include "document/document_controller.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "contents/page_range.h"
#include "document/contents_from_pages.h"
#include "document/outline_document.h"
#include "outline/field_mark.h"
#include "outline/outline_text_file.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Holds the controller busy and the view in its wait state for one run, and
// gives djvused the view's answer to "still wanted?".
class Work {
 public:
  Work(DocumentView& view, bool& busy, std::string name)
      : view_(view), busy_(busy), name_(std::move(name)), start_(std::chrono::steady_clock::now()) {
    busy_ = true;
    view_.BeginWork(name_);
  }
  ~Work() {
    view_.EndWork();
    busy_ = false;
  }
  KeepWaiting keep_waiting() {
    return [this] {
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
      return view_.KeepWorking(name_, elapsed.count());
    };
  }

 private:
  DocumentView& view_;
  bool& busy_;
  std::string name_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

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
  const std::string path = view_.ChooseDocumentToOpen(document_path_);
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
  outline_.SetPages(pages());
  view_.PagesChanged();
}

bool DocumentController::Load(const std::string& path, bool at_start_up) {
  OpenedOutline opened;
  ListedPages listed;
  {
    Work work(view_, busy_, FileNameOf(path));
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
  if (!opened.unicode) view_.ShowMessage(translate("quirandelle", "Non-Unicode"), translate("quirandelle", "Non-Unicode text"), !at_start_up);
  document_path_ = path;
  AdoptPages(std::move(listed));
  loading_ = true;
  view_.LoadEditorText(opened.text);
  loading_ = false;
  TakeTextAsMeant();
  RememberDisk(std::hash<std::u16string_view>{}(opened.text), false);
  view_.ShowNotice({});  // what was said of the text before does not hold for this one
  typed_ = false;  // the load itself is not typing
  view_.ShowFault({});
  UpdateTitle();
  return true;
}

bool DocumentController::Save() {
  if (busy_) return false;
  if (document_path_.empty()) {
    const std::string path = view_.ChooseDocumentToSave(document_path_);
    if (path.empty()) return false;
    document_path_ = path;
    UpdateTitle();
  }
  if (!view_.IsModified()) return true;
  ComposedOutline composed = ComposeEditorText(view_.Lines().Text());
  if (composed.malformed()) {
    view_.SelectLine(composed.fault.line);
    view_.ShowFault(DescribeFault(composed.fault) + OtherRefusedLines(composed.fault.line));
    return false;
  }
  {
    // Listed again: the document may have changed since it was opened.
    Work work(view_, busy_, FileNameOf(document_path_));
    ListedPages listed = ListDocumentPages(document_path_, work.keep_waiting());
    if (listed.cancelled) {
      ReportFailure("save", document_path_, {DjvusedOutcome::Kind::kCancelled, {}}, true);
      return false;
    }
    AdoptPages(std::move(listed));
  }
  if (pages_) {
    if (const auto portable = outline_.MakePortable(view_.Lines(), *pages_)) {
      switch (view_.AskMakePortable(portable->lines)) {
        case DocumentView::PortableAnswer::kMakePortable:
          view_.ApplyChange(portable->change);
          composed = ComposeEditorText(view_.Lines().Text());
          if (composed.malformed()) {
            view_.SelectLine(composed.fault.line);
            view_.ShowFault(DescribeFault(composed.fault));
            return false;
          }
          break;
        case DocumentView::PortableAnswer::kKeepAsIs:
          break;
        case DocumentView::PortableAnswer::kCancel:
          return false;
      }
    }
  }
  std::vector<BrokenDestination> broken;
  if (pages_) broken = FindBrokenDestinations(composed.utf8_text, *pages_);
  const std::vector<ChangedDestination> changed = outline_.Changed(view_.Lines());
  std::string expression = composed.expression;
  if (!broken.empty() || !changed.empty()) {
    switch (view_.AskAboutBrokenDestinations(broken, changed)) {
      case DocumentView::BrokenAnswer::kSaveAnyway:
        break;
      case DocumentView::BrokenAnswer::kKeepTheirPages: {
        if (const auto restored = outline_.KeepTheirPages(view_.Lines())) view_.ApplyChange(*restored);
        const ComposedOutline kept = ComposeEditorText(view_.Lines().Text());
        if (kept.malformed()) {
          view_.SelectLine(kept.fault.line);
          view_.ShowFault(DescribeFault(kept.fault));
          return false;
        }
        expression = kept.expression;
        break;
      }
      case DocumentView::BrokenAnswer::kShow:
        view_.SelectLine(!changed.empty() && (broken.empty() || changed.front().line + 1 < broken.front().line)
                             ? changed.front().line + 1
                             : broken.front().line);
        return false;
      case DocumentView::BrokenAnswer::kCancel:
        return false;
    }
  }
  if (OutlineChangedOnDisk()) {
    switch (view_.AskChangedOnDisk(FileNameOf(document_path_))) {
      case DocumentView::DiskAnswer::kOverwrite:
        break;
      case DocumentView::DiskAnswer::kReload:
        if (!ReloadUnlessKept()) return false;
        break;  // stored over the other outline after all
      case DocumentView::DiskAnswer::kCancel:
        return false;
    }
  }
  DjvusedOutcome stored;
  {
    Work work(view_, busy_, FileNameOf(document_path_));
    stored = StoreOutlineExpression(document_path_, expression, exchange_directory_,
                                    work.keep_waiting());
  }
  if (!stored.ok()) {
    ReportFailure("save", document_path_, stored, true);  // the edits stay marked
    return false;
  }
  view_.SetModified(false);
  RememberDisk(std::hash<std::string_view>{}(expression), true);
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

void DocumentController::ContentsFromPages() {
  if (busy_) return;
  const std::string caption = translate("quirandelle", "Contents from Pages");
  if (document_path_.empty()) {
    view_.ShowMessage(caption,
                      translate("quirandelle", "Open a document first: its printed contents are read from its pages."),
                      true);
    return;
  }
  if (!pages_) {
    view_.ShowMessage(caption,
                      Arg(Arg(translate("quirandelle", "The pages of %1 are not known: %2"), FileNameOf(document_path_)),
                          pages_unknown_why_),
                      true);
    return;
  }
  std::string problem;
  DocumentView::ContentsAnswer& answer = contents_answer_;
  while (view_.AskContentsPages(*pages_, problem, answer)) {
    const PageRange range = ParsePageRange(answer.pages, pages_->size());
    ContentsRequest request{range.pages, std::nullopt};
    if (!range.error.empty()) {
      problem = range.error;
      continue;
    }
    if (answer.offset.find_first_not_of(' ') != std::string::npos) {
      request.offset = ParseOffset(answer.offset);
      if (!request.offset) {
        problem = translate("quirandelle", "the offset is a whole number, such as 14 or -2");
        continue;
      }
    }
    ContentsDraft draft;
    {
      Work work(view_, busy_, FileNameOf(document_path_));
      draft = DraftContents(document_path_, *pages_, request, work.keep_waiting());
    }
    if (draft.kind == ContentsDraft::Kind::kCancelled) return;
    if (draft.kind != ContentsDraft::Kind::kDone) {
      problem = draft.message;
      continue;
    }
    PlacedContents placed = outline_.PlaceContents(view_.Lines(), view_.CurrentSelection(), draft, *pages_);
    if (placed.change) {
      view_.ApplyChange(*placed.change);
      view_.ShowNotice(placed.summary);
      return;
    }
    problem = placed.why;
  }
}

namespace {

// "line 3: what" for each, a few at most, for a message box.
std::string ListProblems(const std::vector<FormatProblem>& problems) {
  constexpr size_t kListed = 15;
  std::string text;
  for (size_t i = 0; i < std::min(problems.size(), kListed); ++i) {
    text += Arg(Arg(translate("quirandelle", "\nline %1: %2"), static_cast<long long>(problems[i].line)),
                problems[i].what);
  }
  if (problems.size() > kListed) {
    text += translate("quirandelle", "\nand %n more", nullptr, Count(problems.size() - kListed));
  }
  return text;
}

}  // namespace

void DocumentController::InsertOutlineFromFile() {
  if (busy_) return;
  const std::string caption = translate("quirandelle", "Insert Outline From File");
  const std::string path = view_.ChooseOutlineFileToInsert();
  if (path.empty()) return;
  const std::string name = FileNameOf(path);
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  if (!file || !(bytes << file.rdbuf())) {
    const char* why = std::strerror(errno);
    view_.ShowMessage(caption, Arg(Arg(translate("quirandelle", "Cannot read %1: %2"), name), why), true);
    return;
  }
  const std::string raw = bytes.str();
  DecodedTextFile decoded = DecodeTextFile(raw);
  if (!decoded.error.empty()) {
    view_.ShowMessage(caption, name + ": " + decoded.error, true);
    return;
  }
  bool cp1251 = false;
  const std::string text = FormatInputAsUtf8(decoded.converted ? decoded.utf8 : raw, cp1251);
  const FormatGuess guess = GuessOutlineFormat(text);
  std::string outline_text;
  std::vector<FormatProblem> problems;
  std::string how;
  if (guess.formats.empty() && text.find(kFieldMarkUtf8) != std::string::npos) {
    // The program's own outline text, from another document.
    EntriesOfText entries = EntriesFromOutlineText(text);
    if (entries.fault) {
      view_.ShowMessage(caption,
                        Arg(Arg(translate("quirandelle",
                                          "%1 holds outline text with a malformed line: %2. Nothing was put in."),
                                name),
                            DescribeFault(entries.fault)),
                        true);
      return;
    }
    outline_text = OutlineTextFromEntries(entries.entries, problems);
    how = translate("quirandelle", "outline text");
  } else {
    std::optional<OutlineFormat> format;
    if (guess.clear) {
      format = guess.formats.front();
    } else {
      format = view_.AskOutlineFormat(name, guess.formats);
    }
    if (!format) return;
    ReadEntries read = ReadOutlineFormat(*format, text);
    if (read.entries.empty()) {
      view_.ShowMessage(caption,
                        Arg(Arg(translate("quirandelle", "%1 holds no outline entries read as %2."), name),
                            InfoOf(*format).name),
                        true);
      return;
    }
    problems = std::move(read.problems);
    outline_text = OutlineTextFromEntries(read.entries, problems);
    how = InfoOf(*format).name;
  }
  PlacedContents placed = outline_.PlaceOutline(view_.Lines(), view_.CurrentSelection(), outline_text);
  if (!placed.change) {
    view_.ShowMessage(caption, placed.why, true);
    return;
  }
  view_.ApplyChange(*placed.change);
  view_.ShowNotice(Arg(Arg(Arg(translate("quirandelle", "%1 from %2 (%3)"), placed.summary), name),
                       how + (cp1251 ? translate("quirandelle", ", code page 1251") : std::string())));
  if (!problems.empty()) {
    view_.ShowMessage(caption,
                      Arg(translate("quirandelle", "Some lines of %1 could not be taken as they stood:"), name) +
                          ListProblems(problems),
                      true);
  }
}

void DocumentController::CheckAgainstPages() {
  if (busy_) return;
  const std::string caption = translate("quirandelle", "Check Against Pages");
  if (document_path_.empty() || !pages_) {
    view_.ShowMessage(caption,
                      document_path_.empty()
                          ? translate("quirandelle", "Open a document first: the titles are looked for on its pages.")
                          : Arg(Arg(translate("quirandelle", "The pages of %1 are not known: %2"),
                                    FileNameOf(document_path_)),
                                pages_unknown_why_),
                      true);
    return;
  }
  const ComposedOutline composed = ComposeEditorText(view_.Lines().Text());
  OutlinePageCheck checked;
  {
    Work work(view_, busy_, FileNameOf(document_path_));
    checked = CheckOutlineAgainstPages(document_path_, *pages_, composed.utf8_text, work.keep_waiting());
  }
  if (checked.outcome.kind == DjvusedOutcome::Kind::kCancelled) return;
  if (!checked.outcome.ok()) {
    view_.ShowMessage(caption, Arg(Arg(translate("quirandelle", "Cannot read the pages' text of %1: %2"),
                                       FileNameOf(document_path_)),
                                   checked.outcome.detail),
                      true);
    return;
  }
  size_t findings = 0;
  for (const PageFinding& f : checked.check.findings) {
    findings += f.kind == PageFinding::Kind::kFoundElsewhere || f.kind == PageFinding::Kind::kNotFound;
  }
  if (findings == 0) {
    view_.ShowNotice(translate("quirandelle", "Every bookmark that leads to a page with text was found on it"));
    return;
  }
  const DocumentView::FindingAnswer answer = view_.ShowPageFindings(checked.check);
  if (answer.action == DocumentView::FindingAnswer::Action::kClose ||
      answer.finding >= checked.check.findings.size()) {
    return;
  }
  const PageFinding& f = checked.check.findings[answer.finding];
  if (answer.action == DocumentView::FindingAnswer::Action::kShow || f.found_page == 0) {
    view_.SelectLine(f.bookmark.line);
    return;
  }
  // Fix: the line leads to the page its title stands on; every other line
  // still leads where it did.
  if (const auto change = outline_.UseThisPage(view_.Lines(), f.bookmark.line - 1, f.found_page, *pages_)) {
    view_.ApplyChange(*change);
  }
}

void DocumentController::ExportOutline() {
  if (busy_) return;
  const std::string caption = translate("quirandelle", "Export Outline");
  const EntriesOfText entries = EntriesFromOutlineText(Utf16ToUtf8(view_.Lines().Text()));
  if (entries.fault) {
    // As Save: the line is shown, and nothing is written.
    view_.SelectLine(entries.fault.line);
    view_.ShowFault(DescribeFault(entries.fault));
    return;
  }
  OutlineFormat format = OutlineFormat::kPdftk;
  const std::string path = view_.ChooseExportFile(format);
  if (path.empty()) return;
  const WrittenFormat written = WriteOutlineFormat(format, entries.entries);
  // Written beside the file and renamed over it: a failed write leaves no
  // half-written file.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(written.text.data(), static_cast<std::streamsize>(written.text.size()));
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
      const char* why = std::strerror(errno);
      std::remove(temporary.c_str());
      view_.ShowMessage(caption, Arg(Arg(translate("quirandelle", "Cannot write %1: %2"), FileNameOf(path)), why), true);
      return;
    }
  }
  view_.ShowNotice(Arg(Arg(entries.entries.size() == 1
                               ? translate("quirandelle", "1 entry exported to %1 (%2)")
                               : translate("quirandelle", "%n entries exported to %1 (%2)", nullptr,
                                           Count(entries.entries.size())),
                           FileNameOf(path)),
                       InfoOf(format).name));
  if (!written.problems.empty()) {
    view_.ShowMessage(caption,
                      Arg(translate("quirandelle", "The %1 format cannot hold everything the outline says; written "
                                                   "as near as it can be:"),
                          InfoOf(format).name) +
                          ListProblems(written.problems),
                      true);
  }
}

std::optional<DocumentController::FileStamp> DocumentController::StampOf(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                   static_cast<unsigned long long>(st.st_size),
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

void DocumentController::RememberDisk(size_t outline_hash, bool of_expression) {
  disk_ = {StampOf(document_path_), outline_hash, of_expression};
  asked_about_ = disk_.stamp;
}

bool DocumentController::OutlineChangedOnDisk() {
  // A document that is gone or unreadable is for the store to report.
  const std::optional<FileStamp> now_stamp = StampOf(document_path_);
  if (!disk_.stamp || !now_stamp || *now_stamp == *disk_.stamp) return false;
  // The file changed: did its outline?
  OpenedOutline now;
  {
    Work work(view_, busy_, FileNameOf(document_path_));
    now = ReadDocumentOutline(document_path_, exchange_directory_, work.keep_waiting(),
                              every_destination_ ? OutlineReader::FileParts::kOnEveryLine
                                                 : OutlineReader::FileParts::kWhereTheyChange);
  }
  if (!now.outcome.ok()) return false;
  size_t hash = std::hash<std::u16string_view>{}(now.text);
  if (disk_.hash_of_expression) {
    const ComposedOutline composed = ComposeEditorText(now.text);
    hash = composed.malformed() ? 0 : std::hash<std::string_view>{}(composed.expression);
  }
  if (hash == disk_.outline_hash) {
    // Pages or annotations changed, or only the time: the outline is ours.
    RememberDisk(disk_.outline_hash, disk_.hash_of_expression);
    return false;
  }
  return true;
}

bool DocumentController::ReloadUnlessKept() {
  // The edits would go: the usual question first.
  switch (view_.AskSaveChanges(FileNameOf(document_path_))) {
    case DocumentView::SaveAnswer::kSave:
      return true;
    case DocumentView::SaveAnswer::kDiscard:
      Load(document_path_, false);
      return false;
    case DocumentView::SaveAnswer::kCancel:
      return false;
  }
  return false;
}

void DocumentController::NoticeChangesOnDisk() {
  if (busy_ || noticing_ || document_path_.empty() || !disk_.stamp) return;
  noticing_ = true;
  const std::optional<FileStamp> stamp = StampOf(document_path_);
  if (stamp != asked_about_ && OutlineChangedOnDisk()) {
    if (!HasUnsavedEdits()) {
      Load(document_path_, false);  // nothing of the user's to lose
    } else {
      // Asked once for each change on disk, not at every return to the window.
      asked_about_ = stamp;
      switch (view_.AskChangedOnDisk(FileNameOf(document_path_))) {
        case DocumentView::DiskAnswer::kOverwrite:
          noticing_ = false;
          Save();
          return;
        case DocumentView::DiskAnswer::kReload:
          if (ReloadUnlessKept()) {
            noticing_ = false;
            Save();
            return;
          }
          break;
        case DocumentView::DiskAnswer::kCancel:
          break;
      }
    }
  }
  noticing_ = false;
}

bool DocumentController::MaySetTextAside() {
  if (busy_) return false;
  if (!HasUnsavedEdits()) return true;
  const std::string name = document_path_.empty() ? translate("quirandelle", "Untitled") : FileNameOf(document_path_);
  switch (view_.AskSaveChanges(name)) {
    case DocumentView::SaveAnswer::kSave:
      return Save();
    case DocumentView::SaveAnswer::kDiscard:
      return true;
    case DocumentView::SaveAnswer::kCancel:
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
  view_.ShowMessage({}, text, owned);
}

}  // namespace quirandelle
