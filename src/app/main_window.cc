#include "app/main_window.h"
#include "app/results_panel.h"

#include <filesystem>

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "app/contents_dialog.h"
#include "app/desktop_entry.h"
#include "app/destinations_dialog.h"
#include "app/dialogs.h"
#include "app/empty_text_hint.h"
#include "app/find_bar.h"
#include "app/help_window.h"
#include "app/page_pane.h"
#include "app/window_title.h"
#include "outline/translation.h"
#include "platform/editor.h"
#include "platform/keyboard_layout.h"

namespace quirandelle {

MainWindow::MainWindow(AppState& state, Questions* questions)
    : state_(state),
      editor_(new Editor(this)),
      lines_(*editor_),
      pane_(new PagePane(this)),
      splitter_(new QSplitter(this)),
      status_(new QLabel(this)),
      own_questions_(questions == nullptr ? std::make_unique<DialogQuestions>(this) : nullptr),
      questions_(questions != nullptr ? *questions : *own_questions_),
      controller_(*this, questions_, *this) {
  // Open starts where the user is; Insert and Export where they were last.
  controller_.places() = {StartFolder(state_), state_.view.outline_folder,
                          OutlineFormatNamed(state_.view.export_format)};
  pane_->clicked = [this](size_t page, double fx, double from_fy, double to_fy) {
    TakeLineFromPage(page, fx, from_fy, to_fy);
  };
  desktop.djvu_file_type = DjvuFileType;
  desktop.open_file = [this](const std::string& path) { return OpenWithDesktop(this, path); };
  // The editor and, beside it, the page pane; the editor keeps the focus.
  splitter_->addWidget(editor_);
  splitter_->addWidget(pane_);
  splitter_->setStretchFactor(0, 3);
  splitter_->setStretchFactor(1, 2);
  splitter_->setChildrenCollapsible(false);
  splitter_->setFocusPolicy(Qt::NoFocus);
  pane_->GiveWayTo(splitter_);
  pane_->setVisible(state_.view.page_preview);
  editor_->ShowLineNumbers(state_.view.line_numbers);
  if (state_.view.preview_width > 0) splitter_->setSizes({2 * state_.view.preview_width, state_.view.preview_width});
  // The find bar under the text and the pane, hidden until asked for.
  find_bar_ = new FindBar(editor_, this);
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(splitter_, 1);
  results_ = new ResultsPanel(this);
  column->addWidget(results_);
  column->addWidget(find_bar_);
  setCentralWidget(central);
  hint_ = new EmptyTextHint(editor_, [this] { ShowHelp(); });
  setFocusProxy(editor_);
  statusBar()->addWidget(status_, 1);
  status_->setMinimumWidth(1);  // a long status is cut to fit, never widens the window
  setAcceptDrops(true);
  editor_->on_file_dropped = [this](const std::string& path) { controller_.Open(path); };
  editor_->line_tip = [this](int line) { return ProblemTip(line); };
  editor_->on_limit_reached = [this] {
    statusBar()->showMessage(QCoreApplication::translate("quirandelle", "The text is at the editor's limit of %L1 characters: what did not fit "
                                            "was not put in")
                                 .arg(editor_->text_limit()),
                             8000);
  };
  // Told once the editor's copy of the text is up to date, so the model
  // reads the text as it is after the change.
  editor_->on_lines_changed = [this](size_t first, size_t removed, size_t inserted) {
    controller_.TextEdited(first, removed, inserted);
    MarkChangedLines();
    ShowCaretDestination();
  };
  connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] { controller_.TextChanged(); });
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &MainWindow::ShowCaretDestination);
  controller_.SetEveryDestination(state_.view.every_destination);
  controller_.TakeTextAsMeant();
  connect(editor_->document(), &QTextDocument::modificationChanged, this,
          [this] { controller_.ModifiedChanged(); });
  // Start-up has found it already; a window made on its own finds it here.
  if (state_.settings_path.empty()) state_.settings_path = SettingsPath(state_.program_directory);
  ShowTitle({}, false);
  if (controller_.exchange_directory().empty()) {
    statusBar()->addPermanentWidget(new QLabel(QString::fromStdString(controller_.exchange_error()), this));
  }
  BuildMenu();
}

QString MainWindow::StatusText() const { return results_->status(); }
QString MainWindow::NoticeText() const { return statusBar()->currentMessage(); }

QString MainWindow::ResultsText() const { return results_->text(); }

void MainWindow::ShowNotice(const std::string& text) {
  results_->Show({});
  if (text.empty()) {
    statusBar()->clearMessage();
    return;
  }
  const QString whole = QString::fromStdString(text);
  // The room the status line gives a message: the window's width (the
  // status line's once laid out) less its margins; a message hides the
  // caret's line while it shows.
  const int room = width() - 24;
  // Long enough to be read: a summary of many words stays longer. Then the
  // status line shows the caret's line again.
  const int shown_for = std::max<int>(6000, 80 * static_cast<int>(text.size()));
  if (statusBar()->fontMetrics().horizontalAdvance(whole) <= room && !whole.contains(u'\n')) {
    statusBar()->showMessage(whole, shown_for);
    return;
  }
  results_->Show(whole);
  statusBar()->showMessage(Digest(whole, statusBar()->fontMetrics(), room), shown_for);
}

QAction* MainWindow::action(int command) const {
  const auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

// These five commands must be in actions_ before this runs, since action() gives null for one that
// is not.
void MainWindow::UpdateCheckMarks() {
  action(kTopmost)->setChecked(state_.topmost);
  action(kExplorerMenu)->setChecked(state_.explorer_menu);
  action(kEveryDestination)->setChecked(state_.view.every_destination);
  action(kPagePreview)->setChecked(state_.view.page_preview);
  action(kLineNumbers)->setChecked(state_.view.line_numbers);
}

void MainWindow::KeepOnTop(bool on) {
  // The widget's own flags follow silently: setting them through the widget
  // would make the window anew.
  overrideWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                         : windowFlags() & ~Qt::WindowStaysOnTopHint);
  if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void MainWindow::KeepViewSettings() {
  if (pane_->isVisible()) state_.view.preview_width = pane_->width();
  const FilePlaces& places = controller_.places();
  state_.view.outline_folder = places.outline_folder;
  if (places.export_format) state_.view.export_format = std::string(InfoOf(*places.export_format).name);
  WriteViewSettings(state_.view_settings_path, state_.view);
}

namespace {

// As editors mark problems: a wavy underline under the line, red where
// Save refuses the line, orange where it leads elsewhere than meant.
std::vector<Editor::LineMark> MarksOf(std::vector<LineProblem>::const_iterator from,
                                      std::vector<LineProblem>::const_iterator to) {
  std::vector<Editor::LineMark> marks;
  marks.reserve(static_cast<size_t>(to - from));
  for (auto p = from; p != to; ++p) {
    Editor::LineMark mark{static_cast<int>(p->line), QColor(0xd0, 0x70, 0x00), QColor()};
    if (p->refused()) mark.color = QColor(0xd0, 0x20, 0x20);
    if (p->kind == LineProblem::Kind::kChanged) mark.tint = QColor(0xff, 0xc0, 0x40, 0x40);
    marks.push_back(mark);
  }
  return marks;
}

size_t LineOf(size_t line) { return line; }
size_t LineOf(const LineProblem& problem) { return problem.line; }

// `shown`, sorted by line, brought up to `now` after lines [first, first +
// removed) became [first, first + inserted): only those are copied.
template <typename T>
void FollowLines(std::vector<T>& shown, const std::vector<T>& now, size_t first, size_t removed, size_t inserted) {
  const auto by_line = [](const T& item, size_t n) { return LineOf(item) < n; };
  const auto from = std::lower_bound(shown.begin(), shown.end(), first, by_line);
  const auto to = std::lower_bound(from, shown.end(), first + removed, by_line);
  const auto now_from = std::lower_bound(now.begin(), now.end(), first, by_line);
  const auto now_to = std::lower_bound(now_from, now.end(), first + inserted, by_line);
  if (to - from == now_to - now_from) {
    std::copy(now_from, now_to, from);
  } else {
    shown.insert(shown.erase(from, to), now_from, now_to);
  }
  const size_t below = static_cast<size_t>(now_to - now.begin());
  for (size_t i = below; i < shown.size() && removed != inserted; ++i) shown[i] = now[i];
}

}  // namespace

void MainWindow::MarkChangedLines() {
  const OpenOutline& outline = controller_.outline();
  const OpenOutline::ProblemsChange& change = outline.problems_change();
  if (change.revision == problems_revision_) return;  // nothing changed since they were shown
  const bool one_step = !change.all && change.revision == problems_revision_ + 1;
  problems_revision_ = change.revision;
  if (!one_step) {
    marked_lines_ = outline.changed_lines();
    if (outline.Problems() == problems_) return;
    problems_ = outline.Problems();
    editor_->SetLineMarks(MarksOf(problems_.begin(), problems_.end()));
    return;
  }
  // A key: only the lines it touched are marked again.
  FollowLines(marked_lines_, outline.changed_lines(), change.first, change.removed, change.inserted);
  FollowLines(problems_, outline.Problems(), change.first, change.removed, change.inserted);
  const auto by_line = [](const LineProblem& p, size_t n) { return p.line < n; };
  const auto from = std::lower_bound(problems_.begin(), problems_.end(), change.first, by_line);
  const auto to = std::lower_bound(from, problems_.end(), change.first + change.inserted, by_line);
  editor_->ReplaceLineMarks(static_cast<int>(change.first), static_cast<int>(change.removed),
                            static_cast<int>(change.inserted), MarksOf(from, to));
}

// The list from the last MarkChangedLines tells whether the line has a problem, but the outline
// describes the line as it reads now. A line without a problem gives an empty tip.
QString MainWindow::ProblemTip(int line) const {
  const auto at = std::lower_bound(problems_.begin(), problems_.end(), static_cast<size_t>(line),
                                   [](const LineProblem& p, size_t n) { return p.line < n; });
  if (at == problems_.end() || at->line != static_cast<size_t>(line)) return {};
  return QString::fromStdString(
      controller_.outline().DescribeLine(static_cast<size_t>(line), lines_, controller_.pages()).status);
}

void MainWindow::NextProblem() {
  if (problems_.empty()) {
    statusBar()->showMessage(QCoreApplication::translate("quirandelle", "No line has a problem."), 4000);
    return;
  }
  const auto caret = static_cast<size_t>(editor_->textCursor().blockNumber());
  auto next = std::upper_bound(problems_.begin(), problems_.end(), caret,
                               [](size_t n, const LineProblem& p) { return n < p.line; });
  if (next == problems_.end()) next = problems_.begin();  // round to the top
  const Selection span = editor_->LineSpan(static_cast<int32_t>(next->line));
  editor_->SetSelection(span.start, span.start);
  editor_->ScrollCaret();
  editor_->setFocus();
}

void MainWindow::ShowCaretDestination() {
  const int block = editor_->textCursor().blockNumber();
  if (const std::string& fault = controller_.FaultShownAt(static_cast<size_t>(block)); !fault.empty()) {
    results_->ShowStatus(status_, QString::fromStdString(fault));
    return;
  }
  const PageMap* pages = controller_.pages();
  const CaretLine caret = controller_.outline().DescribeLine(static_cast<size_t>(block), lines_, pages);
  QString status = QString::fromStdString(caret.status);
  // Once the outline was checked against the pages, the line's title is
  // looked for on its page as the line reads now.
  HeadingPlace mark;
  if (const auto finding = controller_.page_check().LineFinding(static_cast<size_t>(block))) {
    status += QString::fromStdString(DescribeFinding(*finding, *pages));
    if (finding->kind == PageFinding::Kind::kFound) mark = finding->place;
  }
  results_->ShowStatus(status_, status);
  pane_->Follow(caret, !controller_.document_path().empty(), pages, controller_.pages_unknown_why(), mark);
  status_->setToolTip(pages == nullptr && !controller_.pages_unknown_why().empty()
                          ? QString::fromStdString(controller_.pages_unknown_why())
                          : QString());
}

void MainWindow::RunEditingCommand(int command) {
  const EditingCommand run = FindEditingCommand(command);
  if (run == nullptr) return;
  // Read before anything changes: the commands only compute, Apply changes.
  const EditorChange change =
      run({editor_->Text(), editor_->GetSelection(), editor_->CaretLineStart(), editor_->CaretPosition()});
  // A refusal carries a message to be translated, and nothing is applied then, so the text and its
  // undo history stay untouched.
  if (change.refused != nullptr) {
    statusBar()->showMessage(QCoreApplication::translate("quirandelle", change.refused), 6000);
    return;
  }
  editor_->Apply(change);
}

void MainWindow::LoadEditorText(std::u16string_view text) {
  editor_->SetText(text);
  // Cleared after the text is set, so that the loading itself does not count as an edit.
  editor_->SetModified(false);
}

bool MainWindow::IsModified() { return editor_->IsModified(); }
void MainWindow::SetModified(bool modified) { editor_->SetModified(modified); }

void MainWindow::SelectLine(size_t line) {
  const Selection span = editor_->LineSpan(static_cast<int32_t>(line) - 1);
  editor_->SetSelection(span.start, span.end);
  editor_->ScrollCaret();
}

void MainWindow::PlaceCaretAt(size_t line, size_t column) {
  const Selection span = editor_->LineSpan(static_cast<int32_t>(line) - 1);
  const std::u16string text = editor_->Text();
  // Characters to UTF-16 units: a character beyond the BMP takes two.
  int32_t at = span.start;
  for (size_t c = 1; c < column && at < span.end; ++c) {
    at += (text[static_cast<size_t>(at)] & 0xFC00) == 0xD800 && at + 1 < span.end ? 2 : 1;
  }
  editor_->SetSelection(at, at);
  editor_->ScrollCaret();
}

void MainWindow::ShowTitle(const std::string& document_name, bool edited) {
  setWindowTitle(QString::fromStdString(WindowTitle(document_name)));
  setWindowModified(edited);
  hint_->SetDocument(QString::fromStdString(document_name));
}

void MainWindow::ShowFault(const std::string&) {
  ShowCaretDestination();  // the controller keeps what is said, and for which line
}

void MainWindow::PagesChanged() {
  // Listed anew at open and at save: the pane reads the document as it is now.
  pane_->OpenDocument(controller_.document_path());
  if (!controller_.document_path().empty()) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(controller_.document_path(), error);
    AddRecentDocument(state_.view, error ? controller_.document_path() : absolute.lexically_normal().string());
    KeepViewSettings();
  }
  pane_->Unfollow();
  MarkChangedLines();  // which lines lead to no page may differ now
  ShowCaretDestination();
}

void MainWindow::PlaceFrame(const WindowRect& rect) { frame_.Place(rect); }
WindowRect MainWindow::FrameRect() const { return frame_.FrameRect(); }

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  hint_->Update();  // its width follows the text's
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  hint_->Update();
  // A pane shown from the start had nothing to follow while it was hidden.
  if (pane_->isVisible() && !pane_->following()) ShowCaretDestination();
  frame_.Shown();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (controller_.busy()) {
    // Closed while work runs (from the window's frame: the notice keeps the
    // rest of the window from input): the work is stopped as Cancel stops
    // it, and the window closes once it has ended, asking about unsaved
    // edits as it always does.
    work_cancelled_ = true;
    close_after_work_ = true;
    event->ignore();
    return;
  }
  if (!controller_.MaySetTextAside()) {
    event->ignore();
    return;
  }
  Settings present;
  present.window_rect = FrameRect();
  present.keyboard_layout = CurrentKeyboardLayout();
  present.topmost = state_.topmost;
  present.explorer_menu = state_.explorer_menu;
  WriteSettings(state_.settings_path, state_.start_settings, present);
  KeepViewSettings();
  event->accept();
}

// ActivationChange comes both when the window gains and when it loses activation, so
// isActiveWindow tells the two apart. Staying on top, suspended for the help, is restored at the
// first return, and clearing the flag makes that happen once. The look at the disk waits for the
// event loop, so that a question it asks does not open inside this handler.
void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (state_.topmost_suspended_for_help && isActiveWindow()) {
    state_.topmost_suspended_for_help = false;
    if (state_.topmost) KeepOnTop(true);
  }
  editor_->setFocus(Qt::ActiveWindowFocusReason);
  // Back from another program, which may have stored an outline meanwhile.
  if (isActiveWindow()) QTimer::singleShot(0, this, [this] { controller_.NoticeChangesOnDisk(); });
}

// Only a drag that carries a local file is accepted; without that, Qt delivers no drop here.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!FirstLocalFile(event->mimeData()).empty()) event->acceptProposedAction();
}

// Takes drops that reach the window itself; those the editor reports come through on_file_dropped,
// and both lead to the controller's Open.
void MainWindow::dropEvent(QDropEvent* event) {
  const std::string path = FirstLocalFile(event->mimeData());
  if (path.empty()) return;
  event->acceptProposedAction();
  controller_.Open(path);
}

}  // namespace quirandelle
