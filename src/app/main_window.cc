#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <filesystem>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/desktop_entry.h"
#include "document/outline_document.h"
#include "editing/editing_commands.h"
#include "platform/editor.h"
#include "platform/keyboard_layout.h"

namespace quirandelle {

namespace {

// The label keeps the program's usual wording; the patterns Qt matches are the
// ones in the last parentheses.
const QString kDjvuFilter = QStringLiteral("DjVu Files (*.djvu;*.djv) (*.djvu *.djv)");

std::string ChooseDocument(QWidget* owner, const std::string& start, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);  // the folder must exist, the file need not
  dialog.setNameFilter(kDjvuFilter);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // Saving stores the outline into the chosen document; it replaces nothing else.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(QStringLiteral("djv"));
  if (!start.empty()) dialog.selectFile(QString::fromStdString(start));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

void ShowInformation(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
  box.exec();
}

// The wait cursor for as long as djvused runs.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

MainWindow::MainWindow(AppState& state) : state_(state), editor_(new Editor(this)) {
  dialogs.choose_document_to_open = [](QWidget* owner, const std::string& start) {
    return ChooseDocument(owner, start, QFileDialog::AcceptOpen);
  };
  dialogs.choose_document_to_save = [](QWidget* owner, const std::string& start) {
    return ChooseDocument(owner, start, QFileDialog::AcceptSave);
  };
  dialogs.show_message = ShowInformation;
  desktop.djvu_file_type = DjvuFileType;
  desktop.open_file = [](const std::string& path) {
    return std::filesystem::is_regular_file(path) &&
           QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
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
      OpenCommand();
      break;
    case kSave:
      SaveOutline();
      break;
    case kHelp:
      ShowHelp();
      break;
    case kAbout:
      ShowAbout();
      break;
    case kTopmost:
      ToggleTopmost();
      break;
    case kExplorerMenu:
      ToggleExplorerMenu();
      break;
    case kSelectAll:
    case kNewLine:
    case kNextField:
    case kPreviousField:
    case kInsertFieldMark:
    case kNothing:
    case kStepRightOrIndent:
    case kStepLeftOrOutdent:
      RunEditingCommand(command);
      return;
    default:
      return;
  }
  // A checkable item toggles itself when clicked; the flags decide.
  UpdateCheckMarks();
}

void MainWindow::KeepOnTop(bool on) {
  // The widget's own flags follow silently: setting them through the widget
  // would make the window anew.
  overrideWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                         : windowFlags() & ~Qt::WindowStaysOnTopHint);
  if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void MainWindow::ToggleTopmost() {
  state_.topmost = !state_.topmost;
  KeepOnTop(state_.topmost);
}

void MainWindow::ToggleExplorerMenu() {
  if (state_.explorer_menu) {
    // The flag goes whatever happens to the entry.
    state_.explorer_menu = false;
    if (!desktop.djvu_file_type().empty()) RemoveOutlineVerb(UserApplicationsDirectory());
    return;
  }
  const std::string file_type = desktop.djvu_file_type();
  if (file_type.empty()) return;
  const std::string program = state_.program_directory + "/" + kProgramName;
  if (WriteOutlineVerb(UserApplicationsDirectory(), OutlineVerbEntry(program, file_type))) {
    state_.explorer_menu = true;
  }
}

void MainWindow::ShowHelp() {
  if (state_.topmost) {
    // Out of the help viewer's way until the window is next activated.
    KeepOnTop(false);
    state_.topmost_suspended_for_help = true;
  }
  const std::string path = state_.program_directory + "/help.txt";
  if (!desktop.open_file(path)) {
    dialogs.show_message(this, QString::fromUtf8(kProgramName),
                         QStringLiteral("The help file %1 could not be opened.")
                             .arg(QString::fromStdString(path)));
  }
}

void MainWindow::ShowAbout() {
  dialogs.show_message(this, QString::fromUtf8(kProgramName),
                       QStringLiteral("quirandelle 1.1\nContact: quirandelle@example.org"));
}

void MainWindow::RunEditingCommand(int command) {
  // Read before anything changes: the commands only compute, Apply changes.
  const std::u16string& text = editor_->Text();
  const Editor::Range range = editor_->GetSelection();
  const Selection selection{range.start, range.end};
  EditorChange change;  // F2 (kNothing): taken from the editor, does nothing
  switch (command) {
    case kSelectAll: change = SelectAll(); break;
    case kNewLine: change = NewLine(text, editor_->CaretLineStart()); break;
    case kNextField: change = NextField(text, selection); break;
    case kPreviousField: change = PreviousField(text, selection); break;
    case kInsertFieldMark: change = InsertFieldMark(); break;
    case kStepRightOrIndent: change = StepRightOrIndent(text, selection); break;
    case kStepLeftOrOutdent: change = StepLeftOrOutdent(text, selection); break;
  }
  editor_->Apply(change);
}

void MainWindow::OpenStartupDocument() { LoadOutline(); }

void MainWindow::OpenCommand() {
  const std::string path = dialogs.choose_document_to_open(this, state_.document_path);
  if (!path.empty()) OpenDocument(path);
}

void MainWindow::OpenDroppedFile(const std::string& path) { OpenDocument(path); }

void MainWindow::OpenDocument(const std::string& path) {
  state_.document_path = path;
  state_.title = FileNameOf(path);
  LoadOutline();
}

void MainWindow::LoadOutline() {
  if (!state_.startup_in_progress) {
    state_.title += kTitleSuffix;
    setWindowTitle(QString::fromStdString(state_.title));
  }
  OpenedOutline opened;
  {
    WaitCursor wait;
    opened = ReadDocumentOutline(state_.document_path, state_.program_directory);
  }
  // During start-up the window is not there yet: the notice has no owner.
  QWidget* owner = state_.startup_in_progress ? nullptr : this;
  if (!opened.unicode) dialogs.show_message(owner, "Non-Unicode", "Non-Unicode text");
  editor_->SetText(opened.text);
  editor_->SetModified(false);
  if (!opened.outcome.ok()) ReportFailure("open", opened.outcome);
}

void MainWindow::SaveOutline() {
  if (state_.document_path.empty()) {
    const std::string path = dialogs.choose_document_to_save(this, state_.document_path);
    if (path.empty()) return;
    state_.document_path = path;
    state_.title = FileNameOf(path) + kTitleSuffix;
    setWindowTitle(QString::fromStdString(state_.title));
  }
  if (!editor_->IsModified()) return;
  SavedOutline saved;
  {
    WaitCursor wait;
    saved = StoreDocumentOutline(state_.document_path, editor_->Text(), state_.program_directory);
  }
  switch (saved.kind) {
    case SavedOutline::Kind::kStored:
      editor_->SetModified(false);
      break;
    case SavedOutline::Kind::kMalformed:
      editor_->SetSelection(saved.fault_line.start, saved.fault_line.end);
      editor_->ScrollCaret();
      break;
    case SavedOutline::Kind::kFailed:
      ReportFailure("save", saved.outcome);  // the edits stay marked as unsaved
      break;
  }
}

void MainWindow::ReportFailure(const char* doing, const DjvusedOutcome& outcome) {
  const QString name = QString::fromStdString(FileNameOf(state_.document_path));
  const QString detail = QString::fromStdString(outcome.detail);
  QString text;
  switch (outcome.kind) {
    case DjvusedOutcome::Kind::kNotFound:
      text = QStringLiteral("Cannot %1 %2: djvused was not found.\n\nquirandelle needs djvused from "
                            "DjVuLibre (the Debian package djvulibre-bin) on the search path.")
                 .arg(doing, name);
      break;
    case DjvusedOutcome::Kind::kFailed:
      text = QStringLiteral("Cannot %1 %2. djvused reported:\n\n%3").arg(doing, name, detail);
      break;
    case DjvusedOutcome::Kind::kExchangeFileError:
      text = QStringLiteral("Cannot %1 %2: the exchange file could not be used.\n\n%3")
                 .arg(doing, name, detail);
      break;
    case DjvusedOutcome::Kind::kDone:
      return;
  }
  if (std::string(doing) == "save") text += QStringLiteral("\n\nThe outline was not saved.");
  dialogs.show_message(state_.startup_in_progress ? nullptr : this, QString::fromUtf8(kProgramName), text);
}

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
  if (event->type() != QEvent::ActivationChange) return;
  if (state_.topmost_suspended_for_help && isActiveWindow()) {
    state_.topmost_suspended_for_help = false;
    if (state_.topmost) KeepOnTop(true);
  }
  editor_->setFocus(Qt::ActiveWindowFocusReason);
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
