// The window's commands: each identifier with its place in the menu, its key
// and what carries it out. The menu, the keys and Dispatch are all made from
// this one table.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QSplitter>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/desktop_entry.h"
#include "app/find_bar.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/page_pane.h"
#include "app/translations.h"
#include "app/window_title.h"
#include "platform/editor.h"
#include "platform/mnemonics.h"

namespace quirandelle {

namespace {
// For keys pressed without a modifier, and as the filler in entries that have no key. Menu::kNone
// is something else: it keeps an entry out of the menus.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
}  // namespace

// In menu order within each menu; an entry without an identifier is a
// separator, and one without a handler is an editing command.
const MainWindow::CommandEntry MainWindow::kCommands[] = {
    {kOpen, Menu::kBar, QT_TRANSLATE_NOOP("quirandelle", "O&pen"), kPlain, Qt::Key_O, Qt::ControlModifier, kX11KeyO, &MainWindow::OpenCommand},
    {kSave, Menu::kBar, QT_TRANSLATE_NOOP("quirandelle", "&Save"), kPlain, Qt::Key_S, Qt::ControlModifier, kX11KeyS, &MainWindow::SaveCommand},
    {kSaveAs, Menu::kFile, QT_TRANSLATE_NOOP("quirandelle", "Save &As\u2026"), kKeyShown, Qt::Key_S,
     Qt::ControlModifier | Qt::ShiftModifier, kX11KeyS, &MainWindow::SaveAsCommand},
    {kMakeSearchable, Menu::kFile, QT_TRANSLATE_NOOP("quirandelle", "Make Searc&hable\u2026"), kLongWork, {}, kNone, 0,
     &MainWindow::MakeSearchable},
    {0, Menu::kFile},
    {kQuit, Menu::kFile, QT_TRANSLATE_NOOP("quirandelle", "&Quit"), kKeyShown, Qt::Key_Q, Qt::ControlModifier, kX11KeyQ,
     &MainWindow::QuitCommand},
    {kUndo, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Undo"), kKeyShown | kWidgetKey, Qt::Key_Z, Qt::ControlModifier, 0, &MainWindow::Undo},
    {kRedo, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Redo"), kKeyShown | kTextKey, Qt::Key_Y, Qt::ControlModifier, kX11KeyY, &MainWindow::Redo},
    {0, Menu::kEdit},
    {kCut, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "Cu&t"), kKeyShown | kWidgetKey, Qt::Key_X, Qt::ControlModifier, 0, &MainWindow::Cut},
    {kCopy, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Copy"), kKeyShown | kWidgetKey, Qt::Key_C, Qt::ControlModifier, 0, &MainWindow::Copy},
    {kPaste, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Paste"), kKeyShown | kWidgetKey, Qt::Key_V, Qt::ControlModifier, 0, &MainWindow::Paste},
    {kSelectAll, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "Select &All"), kKeyShown | kTextKey, Qt::Key_A, Qt::ControlModifier, kX11KeyA},
    {0, Menu::kEdit},
    {kFind, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Find\u2026"), kKeyShown, Qt::Key_F, Qt::ControlModifier, kX11KeyF, &MainWindow::Find},
    {kReplace, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "R&eplace\u2026"), kKeyShown, Qt::Key_H, Qt::ControlModifier, kX11KeyH,
     &MainWindow::Replace},
    {kGoToLine, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Go to Line\u2026"), kKeyShown, Qt::Key_G, Qt::ControlModifier, kX11KeyG,
     &MainWindow::GoToLine},
    {0, Menu::kEdit},
    {kInsertFieldMark, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "Insert Field &Mark"), kKeyShown | kTextKey, Qt::Key_F1, kNone},
    {kNextProblem, Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Next Problem"), kKeyShown, Qt::Key_F8, kNone, 0, &MainWindow::NextProblem},
    {kTopmost, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "&Topmost"), kCheckable, {}, kNone, 0, &MainWindow::ToggleTopmost},
    {kExplorerMenu, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "&Explorer Context Menu"), kCheckable, {}, kNone, 0,
     &MainWindow::ToggleExplorerMenu},
    {kEveryDestination, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "Every &Destination"), kCheckable, {}, kNone, 0,
     &MainWindow::ToggleEveryDestination},
    {kPagePreview, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "Page &Preview"), kCheckable | kKeyShown, Qt::Key_F3, kNone, 0,
     &MainWindow::TogglePagePreview},
    {kLineNumbers, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "&Line Numbers"), kCheckable, {}, kNone, 0, &MainWindow::ToggleLineNumbers},
    {0, Menu::kView},
    {kPreviousPage, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "P&revious Page"), kKeyShown, Qt::Key_PageUp, Qt::AltModifier, 0,
     &MainWindow::PreviousPage},
    {kNextPage, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "&Next Page"), kKeyShown, Qt::Key_PageDown, Qt::AltModifier, 0, &MainWindow::NextPage},
    {kUseThisPage, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "&Use This Page"), kKeyShown, Qt::Key_F4, kNone, 0, &MainWindow::UseThisPage},
    {kCheckPages, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "&Check Against Pages\u2026"), kLongWork, {}, kNone, 0,
     &MainWindow::CheckAgainstPages},
    {kPageNumbers, Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "Page Num&bers\u2026"), kLongWork, {}, kNone, 0,
     &MainWindow::PageNumbers},
    {kMoveEntryUp, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "Move Entry &Up"), kKeyShown | kTextKey, Qt::Key_Up, Qt::AltModifier},
    {kMoveEntryDown, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "Move Entry &Down"), kKeyShown | kTextKey, Qt::Key_Down, Qt::AltModifier},
    {kOutdentEntry, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "Move Entry &Left"), kKeyShown | kTextKey, Qt::Key_Left, Qt::AltModifier},
    {kIndentEntry, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "Move Entry &Right"), kKeyShown | kTextKey, Qt::Key_Right, Qt::AltModifier},
    {0, Menu::kOutline},
    {kTakeLineFromPage, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "Put In Line From &Page"), kKeyShown,
     Qt::Key_B, Qt::ControlModifier, kX11KeyB, &MainWindow::PutInTakenLine},
    {kNextHeadingOnPage, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "Next Headin&g on Page"), kKeyShown, Qt::Key_B,
     Qt::ControlModifier | Qt::ShiftModifier, kX11KeyB, &MainWindow::TakeNextHeadingOnPage},
    {kContentsFromPages, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "&Contents from Pages\u2026"), kLongWork, {}, kNone, 0,
     &MainWindow::ContentsFromPages},
    {kHeadingsFromPages, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "&Headings from Pages"), kLongWork, {}, kNone, 0,
     &MainWindow::HeadingsFromPages},
    {0, Menu::kOutline},
    {kInsertOutline, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "&Insert Outline From File\u2026"), kPlain, {}, kNone, 0,
     &MainWindow::InsertOutlineFromFile},
    {kExportOutline, Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "E&xport Outline\u2026"), kPlain, {}, kNone, 0, &MainWindow::ExportOutline},
    // F1 types the field mark; Help is Ctrl+F1.
    {kHelp, Menu::kHelp, QT_TRANSLATE_NOOP("quirandelle", "&Help"), kKeyShown, Qt::Key_F1, Qt::ControlModifier, 0,
     &MainWindow::ShowHelp},
    {0, Menu::kHelp},
    {kAbout, Menu::kHelp, QT_TRANSLATE_NOOP("quirandelle", "&About"), kPlain, {}, kNone, 0, &MainWindow::ShowAbout},
    // The keys of the text without a menu item.
    {kNewLine, Menu::kNone, nullptr, kTextKey, Qt::Key_Return, kNone},
    {kNextField, Menu::kNone, nullptr, kTextKey, Qt::Key_Tab, kNone},
    {kPreviousField, Menu::kNone, nullptr, kTextKey, Qt::Key_Tab, Qt::ShiftModifier},
    {kNothing, Menu::kNone, nullptr, kTextKey, Qt::Key_F2, kNone},
    {kStepRightOrIndent, Menu::kNone, nullptr, kTextKey, Qt::Key_Right, kNone},
    {kStepLeftOrOutdent, Menu::kNone, nullptr, kTextKey, Qt::Key_Left, kNone},
    {kLineHome, Menu::kNone, nullptr, kTextKey, Qt::Key_Home, kNone},
    {kSelectToLineHome, Menu::kNone, nullptr, kTextKey, Qt::Key_Home, Qt::ShiftModifier},
};

// Builds the key list from kCommands on the first call and keeps it in a static vector, so the
// span returned stays valid as long as the program runs.
std::span<const Accelerator> MainWindow::Accelerators() {
  static const std::vector<Accelerator> keys = [] {
    std::vector<Accelerator> all;
    for (const CommandEntry& c : kCommands) {
      // Separators have no identifier and some commands no key. Keys marked kWidgetKey are left
      // out as well, so Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V are not listed although the menu shows
      // them; Ctrl+Y, marked kTextKey, is.
      if (c.id == 0 || c.key == Qt::Key(0) || (c.flags & kWidgetKey)) continue;
      all.push_back({c.key, c.modifiers, c.id, c.x11_keycode, (c.flags & kTextKey) != 0});
    }
    return all;
  }();
  return keys;
}

// Walks kCommands once and makes an action for each entry that has a place in the menus, then adds
// the recent documents and the mnemonics filter. An action made from the table does nothing but
// call Dispatch with its identifier. Meant to run once: a second call would add the items again.
void MainWindow::BuildMenu() {
  // The menus' titles. Each menu is made when its first item comes, so the
  // bar shows them in the table's order.
  static constexpr std::pair<Menu, const char*> kMenuTitles[] = {
      {Menu::kFile, QT_TRANSLATE_NOOP("quirandelle", "&File")},
      {Menu::kEdit, QT_TRANSLATE_NOOP("quirandelle", "&Edit")},
      {Menu::kView, QT_TRANSLATE_NOOP("quirandelle", "&View")},
      {Menu::kOutline, QT_TRANSLATE_NOOP("quirandelle", "&Outline")},
      {Menu::kHelp, QT_TRANSLATE_NOOP("quirandelle", "&Help")}};
  QMenuBar* bar = menuBar();
  std::map<Menu, QMenu*> menus;
  for (const CommandEntry& c : kCommands) {
    if (c.menu == Menu::kNone) continue;
    QWidget* where = bar;
    if (c.menu != Menu::kBar) {
      // A reference into the map: the first lookup creates the slot as null, and assigning `menu`
      // below fills it, so later entries of the same menu find it made.
      QMenu*& menu = menus[c.menu];
      if (menu == nullptr) {
        // A new menu needs a line in kMenuTitles. Without one `menu` would stay null, and there
        // would be nothing to add its actions to.
        for (const auto& [which, title] : kMenuTitles) {
          if (which == c.menu) menu = bar->addMenu(QCoreApplication::translate("quirandelle", title));
        }
      }
      where = menu;
    }
    if (c.id == 0) {
      // The cast gives null for the menu bar, so a separator placed there is passed over.
      if (auto* menu = qobject_cast<QMenu*>(where)) menu->addSeparator();
      continue;
    }
    // The table only marks its labels for translation. They are looked up here, so the translators
    // have to be installed before the menu is built.
    QString text = QCoreApplication::translate("quirandelle", c.label);
    // Qt draws what follows a tab in the shortcut column but binds no key to it, and the action is
    // given no shortcut of its own: the menu only shows the key. Save As ends in a tab and
    // "Ctrl+Shift+S".
    if (c.flags & kKeyShown) {
      text += u'\t' + QKeySequence(c.modifiers | c.key).toString(QKeySequence::NativeText);
    }
    auto* action = new QAction(text, this);
    action->setCheckable(c.flags & kCheckable);
    const int id = c.id;
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    where->addAction(action);
    actions_[id] = action;
  }
  // The documents last opened, under Save As.
  if (QMenu* file = menus[Menu::kFile]; file != nullptr) {
    recent_menu_ = new QMenu(QCoreApplication::translate("quirandelle", "&Recent Documents"), this);
    // Goes in before the action at index 1. Save As is at 0 and Make Searchable at 1, so the
    // submenu lands between them; an item put ahead of Save As in the table would shift it. With
    // fewer than two actions value(1) is null and the submenu goes to the end.
    file->insertMenu(file->actions().value(1), recent_menu_);
    // Filled each time it is about to open, so it follows the list without being told of changes.
    connect(recent_menu_, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
  }
  qApp->installEventFilter(new LayoutMnemonics(bar));
}

void MainWindow::FillRecentMenu() {
  // This also deletes the actions the menu made at earlier fillings, and their handlers with them.
  recent_menu_->clear();
  int number = 0;
  for (const std::string& path : state_.view.recent_documents) {
    // Both names go in through one call of arg(), which does not look for markers in text it has
    // just put in, so a file called "%3.djvu" keeps its name. An ampersand is doubled, or Qt would
    // take it for a mnemonic: "a&b.djvu" is passed as "a&&b.djvu".
    const std::filesystem::path p(path);
    // "&1 book.djvu   /home/user/books": a key for each, and where it lies.
    const QString text = QStringLiteral("&%1 %2\t%3")
                             .arg(++number)
                             .arg(QString::fromStdString(p.filename().string()).replace('&', QStringLiteral("&&")),
                                  QString::fromStdString(p.parent_path().string()).replace('&', QStringLiteral("&&")));
    QAction* open = recent_menu_->addAction(text);
    // The path is copied into the handler, which runs after this loop is over, when the list may
    // have changed.
    connect(open, &QAction::triggered, this, [this, path] { controller_.Open(path); });
  }
  if (number == 0) recent_menu_->addAction(QCoreApplication::translate("quirandelle", "No documents yet"))->setEnabled(false);
}

// Finds the entry by its identifier and runs its handler, or passes the command on as an editing
// command when it has none. An unknown identifier does nothing. The work is named before the
// handler runs; afterwards the name is cleared and the check marks are set again.
void MainWindow::Dispatch(int command) {
  for (const CommandEntry& c : kCommands) {
    // Separators carry 0, so a command of 0 would otherwise match the first of them.
    if (c.id != command || command == 0) continue;
    // A long piece of work names the command it is for.
    if (c.label != nullptr) {
      // The label loses its mnemonic mark and its ellipsis: "Make Searc&hable…" is shown as "Make
      // Searchable".
      work_notice_.SetWork(QCoreApplication::translate("quirandelle", c.label).remove(u'&').remove(QChar(0x2026)),
                           (c.flags & kLongWork) != 0);
    }
    // Select All has a label but no handler and comes this way, as do keys without a menu item,
    // such as Tab.
    if (c.run == nullptr) {
      RunEditingCommand(command);
      return;
    }
    (this->*c.run)();
    // Also drops the at-once mark. Otherwise a document opened next from the recent menu, which
    // does not go through Dispatch, would show its notice under this command's name.
    work_notice_.SetWork({});
    // A checkable item toggles itself when clicked; the flags decide.
    UpdateCheckMarks();
    return;
  }
}

// The Edit menu's own: the text widget's undo stack and clipboard, and the
// find bar.
void MainWindow::Undo() { editor_->undo(); }
void MainWindow::Redo() { editor_->redo(); }
void MainWindow::Cut() { editor_->cut(); }
void MainWindow::Copy() { editor_->copy(); }
void MainWindow::Paste() { editor_->paste(); }
void MainWindow::Find() { find_bar_->Open(false); }
void MainWindow::Replace() { find_bar_->Open(true); }

void MainWindow::GoToLine() {
  // Lines count from 1 for the user and from 0 in the document, hence the + 1 on the way out and
  // the - 1 on the way back: with the caret in block 9 the question is given 10, and the answer 12
  // goes to LineSpan(11). An answer outside the document, 0 included, leaves the caret where it
  // is.
  const int count = editor_->document()->blockCount();
  const int line = static_cast<int>(questions_.AskLineNumber(
      static_cast<size_t>(editor_->textCursor().blockNumber() + 1), static_cast<size_t>(count)));
  if (line < 1 || line > count) return;
  const Selection span = editor_->LineSpan(line - 1);
  editor_->SetSelection(span.start, span.start);
  editor_->centerCursor();  // with the lines around it, not at an edge
  editor_->setFocus();
}

// What only the menu reaches: the window's settings, help and about.

void MainWindow::ToggleTopmost() {
  state_.topmost = !state_.topmost;
  KeepOnTop(state_.topmost);
}

// Switching on can fail, when there is no file type for DjVu or the entry cannot be written. The
// flag then stays false, and Dispatch sets the check mark back to match.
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

void MainWindow::ToggleEveryDestination() {
  state_.view.every_destination = !state_.view.every_destination;
  // The controller has to have the new setting before ReadAgainIfUnedited() below reads the
  // outline again.
  controller_.SetEveryDestination(state_.view.every_destination);
  KeepViewSettings();
  // An outline without edits is shown the new way at once; one with edits
  // keeps its text, and the next one opened is shown the new way.
  controller_.ReadAgainIfUnedited();
}

void MainWindow::ToggleLineNumbers() {
  state_.view.line_numbers = !state_.view.line_numbers;
  editor_->ShowLineNumbers(state_.view.line_numbers);
  KeepViewSettings();
}

void MainWindow::TogglePagePreview() {
  if (state_.view.page_preview) KeepViewSettings();  // its width, before it goes
  state_.view.page_preview = !state_.view.page_preview;
  pane_->setVisible(state_.view.page_preview);
  if (state_.view.page_preview) {
    // The width kept from before; the first time, half the window, so that
    // a page's headings can be read.
    const int total = splitter_->width();
    // In a splitter 1200 wide with nothing stored, the pane and the text get 600 each; with 400
    // stored, the pane gets 400 and the text 800.
    const int width = state_.view.preview_width > 0 ? state_.view.preview_width : total / 2;
    // A width kept from a larger window may exceed this one. The text then gets 1 instead of a
    // negative size, and not 0, which would hide it.
    splitter_->setSizes({std::max(1, total - width), width});
  }
  KeepViewSettings();
  editor_->setFocus();
  pane_->Unfollow();  // shown afresh
  ShowCaretDestination();
}

// Tries the desktop's own viewer first, then a window of the program, and shows a message only
// when there is no such file.
void MainWindow::ShowHelp() {
  if (state_.topmost) {
    // Out of the help viewer's way until the window is next activated.
    KeepOnTop(false);
    // Kept apart from state_.topmost, which stays true, so the user's choice is not lost while the
    // window is lowered.
    state_.topmost_suspended_for_help = true;
  }
  const std::string path = HelpFilePath();
  if (desktop.open_file(path)) return;
  if (std::filesystem::is_regular_file(path)) {
    ShowHelpWindow(this, path);
  } else {
    questions_.ShowMessage({},
                           QCoreApplication::translate("quirandelle", "The help file %1 could not be opened.")
                               .arg(QString::fromStdString(path))
                               .toStdString(),
                           true);
  }
}

// Looks beside the program first, then in the share directory next to the program's own: from
// /usr/bin that is /usr/bin/../share/quirandelle/help.txt.
std::string MainWindow::HelpFilePath() const {
  // In the user's language when the help has been written in it.
  const std::string beside = state_.program_directory + "/help.txt";
  if (std::filesystem::is_regular_file(beside)) return HelpFileForLanguage(beside);
  const std::string installed = state_.program_directory + "/../share/quirandelle/help.txt";
  // With neither file present the path beside the program is returned, so that the message in
  // ShowHelp has a file to name.
  return std::filesystem::is_regular_file(installed) ? HelpFileForLanguage(installed) : beside;
}

void MainWindow::ShowAbout() {
  questions_.ShowMessage(
      {}, QCoreApplication::translate("quirandelle", "quirandelle 1.1\nhttps://quirandelle.github.io/").toStdString(),
      true);
}

}  // namespace quirandelle
