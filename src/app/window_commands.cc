// The window's commands: each identifier with its place in the menu, its key
// and what carries it out. The menu, the keys and Dispatch are all made from
// this one table.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/commands.h"
#include "app/main_window.h"

namespace quirandelle {

namespace {
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
}  // namespace

// In menu order within each menu; an entry without an identifier is a
// separator, and one without a handler is an editing command.
const MainWindow::CommandEntry MainWindow::kCommands[] = {
    {kOpen, Menu::kBar, "&Open", kPlain, Qt::Key_O, Qt::ControlModifier, kX11KeyO, &MainWindow::OpenCommand},
    {kSave, Menu::kBar, "&Save", kPlain, Qt::Key_S, Qt::ControlModifier, kX11KeyS, &MainWindow::SaveCommand},
    {kTopmost, Menu::kView, "&Topmost", kCheckable, {}, kNone, 0, &MainWindow::ToggleTopmost},
    {kExplorerMenu, Menu::kView, "&Explorer Context Menu", kCheckable, {}, kNone, 0,
     &MainWindow::ToggleExplorerMenu},
    {kEveryDestination, Menu::kView, "Every &Destination", kCheckable, {}, kNone, 0,
     &MainWindow::ToggleEveryDestination},
    {kPagePreview, Menu::kView, "Page &Preview", kCheckable | kKeyShown, Qt::Key_F3, kNone, 0,
     &MainWindow::TogglePagePreview},
    {0, Menu::kView},
    {kPreviousPage, Menu::kView, "P&revious Page", kKeyShown, Qt::Key_PageUp, Qt::AltModifier, 0,
     &MainWindow::PreviousPage},
    {kNextPage, Menu::kView, "&Next Page", kKeyShown, Qt::Key_PageDown, Qt::AltModifier, 0, &MainWindow::NextPage},
    {kUseThisPage, Menu::kView, "&Use This Page", kKeyShown, Qt::Key_F4, kNone, 0, &MainWindow::UseThisPage},
    {0, Menu::kView},
    {kContentsFromPages, Menu::kView, "&Contents from Pages\u2026", kPlain, {}, kNone, 0,
     &MainWindow::ContentsFromPages},
    {kHelp, Menu::kHelp, "&Help", kPlain, {}, kNone, 0, &MainWindow::ShowHelp},
    {0, Menu::kHelp},
    {kAbout, Menu::kHelp, "&About", kPlain, {}, kNone, 0, &MainWindow::ShowAbout},
    // The editing keys.
    {kSelectAll, Menu::kNone, nullptr, kPlain, Qt::Key_A, Qt::ControlModifier, kX11KeyA},
    {kNewLine, Menu::kNone, nullptr, kPlain, Qt::Key_Return, kNone},
    {kNextField, Menu::kNone, nullptr, kPlain, Qt::Key_Tab, kNone},
    {kPreviousField, Menu::kNone, nullptr, kPlain, Qt::Key_Tab, Qt::ShiftModifier},
    {kInsertFieldMark, Menu::kNone, nullptr, kPlain, Qt::Key_F1, kNone},
    {kNothing, Menu::kNone, nullptr, kPlain, Qt::Key_F2, kNone},
    {kStepRightOrIndent, Menu::kNone, nullptr, kPlain, Qt::Key_Right, kNone},
    {kStepLeftOrOutdent, Menu::kNone, nullptr, kPlain, Qt::Key_Left, kNone},
};

std::span<const Accelerator> MainWindow::Accelerators() {
  static const std::vector<Accelerator> keys = [] {
    std::vector<Accelerator> all;
    for (const CommandEntry& c : kCommands) {
      if (c.id != 0 && c.key != Qt::Key(0)) all.push_back({c.key, c.modifiers, c.id, c.x11_keycode});
    }
    return all;
  }();
  return keys;
}

void MainWindow::BuildMenu() {
  QMenuBar* bar = menuBar();
  QMenu* view = nullptr;
  QMenu* help = nullptr;
  for (const CommandEntry& c : kCommands) {
    QWidget* where = nullptr;
    switch (c.menu) {
      case Menu::kNone:
        continue;
      case Menu::kBar:
        where = bar;
        break;
      case Menu::kView:
        if (view == nullptr) view = bar->addMenu(QStringLiteral("&View"));
        where = view;
        break;
      case Menu::kHelp:
        if (help == nullptr) help = bar->addMenu(QStringLiteral("&Help"));
        where = help;
        break;
    }
    if (c.id == 0) {
      if (auto* menu = qobject_cast<QMenu*>(where)) menu->addSeparator();
      continue;
    }
    QString text = QString::fromUtf8(c.label);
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
}

void MainWindow::Dispatch(int command) {
  for (const CommandEntry& c : kCommands) {
    if (c.id != command || command == 0) continue;
    if (c.run == nullptr) {
      RunEditingCommand(command);
      return;
    }
    (this->*c.run)();
    // A checkable item toggles itself when clicked; the flags decide.
    UpdateCheckMarks();
    return;
  }
}

}  // namespace quirandelle
