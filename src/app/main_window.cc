#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QWindow>

#include "app/commands.h"
#include "platform/editor.h"
#include "platform/keyboard_layout.h"

namespace quirandelle {

MainWindow::MainWindow(AppState& state) : state_(state), editor_(new Editor(this)) {
  setCentralWidget(editor_);
  setWindowTitle(QString::fromStdString(state_.title));
  setAcceptDrops(true);
  editor_->on_file_dropped = [this](const std::string& path) { OpenDroppedFile(path); };
  BuildMenu();
}

void MainWindow::BuildMenu() {
  QMenuBar* bar = menuBar();
  auto add = [this](QWidget* where, const char* text, int command) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    connect(a, &QAction::triggered, this, [this, command] { Dispatch(command); });
    where->addAction(a);
    actions_[command] = a;
    return a;
  };
  // Open and Save are commands on the bar itself.
  add(bar, "&Open", kOpen);
  add(bar, "&Save", kSave);
  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  for (const MenuItem& item : kViewMenu) add(view, item.text, item.command)->setCheckable(true);
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  for (const MenuItem& item : kHelpMenu) {
    if (item.text == nullptr) {
      help->addSeparator();
    } else {
      add(help, item.text, item.command);
    }
  }
}

QAction* MainWindow::action(int command) const {
  const auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::UpdateCheckMarks() {
  action(kTopmost)->setChecked(state_.topmost);
  action(kExplorerMenu)->setChecked(state_.explorer_menu);
}

void MainWindow::Dispatch(int command) {
  switch (command) {
    case kOpen:
    case kSave:
    case kHelp:
    case kAbout:
    case kTopmost:
    case kExplorerMenu:
    case kSelectAll:
    case kNewLine:
    case kNextField:
    case kPreviousField:
    case kInsertFieldMark:
    case kNothing:
    case kStepRightOrIndent:
    case kStepLeftOrOutdent:
      break;
    default:
      return;
  }
  // A checkable item toggles itself when clicked; the flags decide.
  UpdateCheckMarks();
}

void MainWindow::OpenStartupDocument() {}

void MainWindow::OpenDroppedFile(const std::string& path) { (void)path; }

void MainWindow::PlaceFrame(const WindowRect& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  placed_frame_ = rect;
  // Nothing stored yet (or nothing usable): a window of a useful size at the
  // stored corner.
  if (width <= 0 || height <= 0) {
    placed_frame_.right = rect.left + 720;
    placed_frame_.bottom = rect.top + 540;
  }
  setGeometry(placed_frame_.left, placed_frame_.top, placed_frame_.right - placed_frame_.left,
              placed_frame_.bottom - placed_frame_.top);
  frame_pending_ = true;
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!frame_pending_) return;
  frame_pending_ = false;
  // The frame is known only once the window is on screen: move it onto the
  // stored rectangle and give the decorations their share of the size.
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  const int extra_w = frame.width() - inner.width();
  const int extra_h = frame.height() - inner.height();
  if (extra_w != 0 || extra_h != 0 || frame.topLeft() != QPoint(placed_frame_.left, placed_frame_.top)) {
    move(placed_frame_.left, placed_frame_.top);
    resize(placed_frame_.right - placed_frame_.left - extra_w,
           placed_frame_.bottom - placed_frame_.top - extra_h);
  }
}

WindowRect MainWindow::FrameRect() const {
  if (isMinimized()) return {};
  const QRect f = frameGeometry();
  return {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing never asks about unsaved edits: only Save looks at them.
  Settings present;
  present.window_rect = FrameRect();
  present.keyboard_layout = CurrentKeyboardLayout();
  present.topmost = state_.topmost;
  present.explorer_menu = state_.explorer_menu;
  WriteSettings("settings", state_.start_settings, present);
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) editor_->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!FirstLocalFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::string path = FirstLocalFile(event->mimeData());
  if (path.empty()) return;
  event->acceptProposedAction();
  OpenDroppedFile(path);
}

}  // namespace quirandelle
