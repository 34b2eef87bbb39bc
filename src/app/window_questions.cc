// What the controller tells the user through the window: the changes to the
// editor, the work in progress to the work notice. (The questions go to the
// window's Questions.)
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/page_pane.h"
#include "app/window_title.h"
#include "platform/editor.h"

namespace quirandelle {

Selection MainWindow::CurrentSelection() { return editor_->GetSelection(); }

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

void MainWindow::BeginWork(const std::string& name) {
  work_cancelled_ = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (work_notice_.at_once()) work_notice_.StillWorking(this, QString::fromStdString(name));
}

bool MainWindow::KeepWorking(const std::string& name, double seconds) {
  if (seconds < still_working_after_seconds) {
    // The window repaints while djvused runs; keys and clicks wait for it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  }
  // The notice that it still works, with its Cancel button.
  if (!work_cancelled_ && !work_notice_.StillWorking(this, QString::fromStdString(name))) work_cancelled_ = true;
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
  if (close_after_work_) {
    close_after_work_ = false;
    QTimer::singleShot(0, this, [this] { close(); });
  }
}

}  // namespace quirandelle
