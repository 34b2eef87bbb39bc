// What the controller asks of the user and tells the user, through the
// window: the questions go to the window's dialogs (which tests replace),
// the changes to the editor, the work in progress to the work notice.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/page_pane.h"
#include "app/window_title.h"
#include "platform/editor.h"

namespace quirandelle {

bool MainWindow::AskContentsPages(const PageMap& pages, const std::string& problem,
                                  ContentsAnswer& answer) {
  return dialogs.ask_contents_pages(this, pages, QString::fromStdString(problem), answer);
}

Selection MainWindow::CurrentSelection() { return editor_->GetSelection(); }

std::string MainWindow::ChooseOutlineFileToInsert() {
  std::string path = dialogs.choose_outline_file(this);
  if (!path.empty()) state_.view.outline_folder = std::filesystem::path(path).parent_path().string();
  return path;
}

std::optional<OutlineFormat> MainWindow::AskOutlineFormat(const std::string& file,
                                                          const std::vector<OutlineFormat>& likely) {
  return dialogs.ask_outline_format(this, QString::fromStdString(file), likely);
}

std::string MainWindow::ChooseExportFile(OutlineFormat& format) {
  // The format written last time is offered first.
  if (const auto last = OutlineFormatNamed(state_.view.export_format)) format = *last;
  std::string path = dialogs.choose_export_file(this, format);
  if (!path.empty()) {
    state_.view.outline_folder = std::filesystem::path(path).parent_path().string();
    state_.view.export_format = std::string(InfoOf(format).name);
  }
  return path;
}

DocumentView::PortableAnswer MainWindow::AskMakePortable(size_t count) { return dialogs.ask_make_portable(this, count); }

DocumentView::FindingAnswer MainWindow::ShowPageFindings(const PageCheck& check, size_t from_line) {
  return dialogs.show_page_findings(this, check, from_line);
}

void MainWindow::ShowPageMarked(size_t page, const HeadingPlace& place) {
  if (!pane_->isVisible()) return;
  pane_->ShowPage(page, controller_.pages(), place);
}

void MainWindow::ApplyChange(const EditorChange& change) {
  editor_->Apply(change);
  editor_->setFocus();
}

void MainWindow::ShowDestinations() {
  MarkChangedLines();
  ShowCaretDestination();
}

DocumentView::BrokenAnswer MainWindow::AskAboutBrokenDestinations(
    const std::vector<BrokenDestination>& broken, const std::vector<ChangedDestination>& changed) {
  return dialogs.ask_about_broken_destinations(this, broken, changed);
}

std::string MainWindow::ChooseDocumentToOpen(const std::string& start) {
  // Where the user is: the open document's folder, else where the program
  // was started from, else home; never the program's own folder.
  return dialogs.choose_document_to_open(this, start.empty() ? StartFolder(state_) : start);
}

std::string MainWindow::ChooseCopyToSave(const std::string& start) {
  if (!dialogs.choose_copy_to_save) return ChooseCopyToSaveBox(this, start);
  return dialogs.choose_copy_to_save(this, start);
}

std::string MainWindow::ChooseDocumentToSave(const std::string& start) {
  return dialogs.choose_document_to_save(this, start);
}

DocumentView::DiskAnswer MainWindow::AskChangedOnDisk(const std::string& name) {
  if (!dialogs.ask_changed_on_disk) return AskChangedOnDiskBox(this, QString::fromStdString(name));
  return dialogs.ask_changed_on_disk(this, QString::fromStdString(name));
}

bool MainWindow::AskDiscardEditsToReload(const std::string& name) {
  if (!dialogs.ask_discard_to_reload) return AskDiscardToReloadBox(this, QString::fromStdString(name));
  return dialogs.ask_discard_to_reload(this, QString::fromStdString(name));
}

DocumentView::SaveAnswer MainWindow::AskSaveChanges(const std::string& name) {
  return dialogs.ask_save_changes(this, QString::fromStdString(name));
}

void MainWindow::ShowMessage(const std::string& caption, const std::string& text, bool owned) {
  dialogs.show_message(owned ? this : nullptr, QString::fromStdString(caption.empty() ? kProgramName : caption),
                       QString::fromStdString(text));
}

void MainWindow::BeginWork(const std::string&) {
  work_cancelled_ = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool MainWindow::KeepWorking(const std::string& name, double seconds) {
  if (seconds < still_working_after_seconds) {
    // The window repaints while djvused runs; keys and clicks wait for it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  }
  if (!work_cancelled_ && !dialogs.still_working(this, QString::fromStdString(name))) work_cancelled_ = true;
  // The notice is modal: only its Cancel button takes input.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return !work_cancelled_;
}

void MainWindow::ShowWorkProgress(const std::string& what, size_t done, size_t of) {
  work_notice_.Progress(QString::fromStdString(what), static_cast<int>(done), static_cast<int>(of));
}

void MainWindow::EndWork() {
  work_notice_.Close();
  QApplication::restoreOverrideCursor();
}

}  // namespace quirandelle
