// Command identifiers, the menu bar and the keys that are commands.
#pragma once

#include "editing/editing_commands.h"
#include "platform/accelerators.h"

namespace quirandelle {

enum Command : int {
  kOpen = 201,
  kSave = 202,
  kHelp = 203,
  kAbout = 204,
  kTopmost = 205,
  kExplorerMenu = 206,
  kEveryDestination = 207,
  // 301 to 308: the editing keys (EditingCommandId).
};

// X11 (evdev) key codes of the letter keys used with Ctrl.
inline constexpr quint32 kX11KeyA = 38, kX11KeyO = 32, kX11KeyS = 39;

inline constexpr Accelerator kAccelerators[] = {
    {Qt::Key_O, Qt::ControlModifier, kOpen, kX11KeyO},
    {Qt::Key_S, Qt::ControlModifier, kSave, kX11KeyS},
    {Qt::Key_A, Qt::ControlModifier, kSelectAll, kX11KeyA},
    {Qt::Key_Return, Qt::NoModifier, kNewLine},
    {Qt::Key_Tab, Qt::NoModifier, kNextField},
    {Qt::Key_Tab, Qt::ShiftModifier, kPreviousField},
    {Qt::Key_F1, Qt::NoModifier, kInsertFieldMark},
    {Qt::Key_F2, Qt::NoModifier, kNothing},
    {Qt::Key_Right, Qt::NoModifier, kStepRightOrIndent},
    {Qt::Key_Left, Qt::NoModifier, kStepLeftOrOutdent},
};

struct MenuItem {
  const char* text;  // nullptr: a separator
  int command;
};
inline constexpr MenuItem kViewMenu[] = {{"&Topmost", kTopmost},
                                         {"&Explorer Context Menu", kExplorerMenu},
                                         {"Every &Destination", kEveryDestination}};
inline constexpr MenuItem kHelpMenu[] = {{"&Help", kHelp}, {nullptr, 0}, {"&About", kAbout}};

}  // namespace quirandelle
