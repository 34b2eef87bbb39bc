// The window's commands on the page shown in the pane: browsing, taking a
// line or the next heading from the page, putting it in, sending the caret's
// line to the page.
#include <QApplication>

#include "app/main_window.h"
#include "app/page_pane.h"
#include "outline/translation.h"
#include "platform/editor.h"

namespace quirandelle {

void MainWindow::BrowsePage(int step) {
  const PageMap* pages = controller_.pages();
  if (!pane_->isVisible() || pages == nullptr || pages->size() == 0) return;
  // From the page shown, or, on a line that leads to no page, from the one
  // shown last, so that a page can be browsed to for any line.
  const size_t from = pane_->shown_page() != 0 ? pane_->shown_page() : pane_->last_page();
  const long page = from == 0 ? 1 : static_cast<long>(from) + step;
  if (page < 1 || page > static_cast<long>(pages->size())) return;
  pane_->ShowPage(static_cast<size_t>(page), pages);
}

void MainWindow::TakeLineFromPage(size_t page, double fx, double from_fy, double to_fy) {
  const std::optional<TakenLine>& taken = controller_.heading_from_page().TakeLinesAt(page, fx, from_fy, to_fy);
  if (!taken) {
    QApplication::beep();
    return;
  }
  // Outlined on the page as a heading found there is.
  pane_->ShowPage(page, controller_.pages(), taken->place);
  ShowNotice(Arg(translate("quirandelle", "Ctrl+B puts in: %1"), taken->text));
}

void MainWindow::TakeNextHeadingOnPage() {
  const size_t page = pane_->isVisible() ? pane_->shown_page() : 0;
  if (page == 0) {
    QApplication::beep();
    return;
  }
  const std::optional<TakenLine> taken = controller_.heading_from_page().TakeNextHeading(page);
  if (!taken) {
    ShowNotice(translate("quirandelle", "No line of this page reads as a heading"));
    QApplication::beep();
    return;
  }
  pane_->ShowPage(page, controller_.pages(), taken->place);
  ShowNotice(Arg(translate("quirandelle", "Ctrl+B puts in: %1"), taken->text));
}

void MainWindow::PutInTakenLine() {
  if (!controller_.heading_from_page().PutInTaken()) QApplication::beep();
}

void MainWindow::UseThisPage() {
  if (!pane_->isVisible() || pane_->shown_page() == 0) return;
  if (!controller_.UseThisPage(static_cast<size_t>(editor_->textCursor().blockNumber()), pane_->shown_page())) {
    QApplication::beep();
  }
}

}  // namespace quirandelle
