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
  kPagePreview = 208,
  kPreviousPage = 209,
  kNextPage = 210,
  kUseThisPage = 211,
  kContentsFromPages = 212,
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
    {Qt::Key_F3, Qt::NoModifier, kPagePreview},
    {Qt::Key_F4, Qt::NoModifier, kUseThisPage},
    {Qt::Key_PageUp, Qt::AltModifier, kPreviousPage},
    {Qt::Key_PageDown, Qt::AltModifier, kNextPage},
    {Qt::Key_Right, Qt::NoModifier, kStepRightOrIndent},
    {Qt::Key_Left, Qt::NoModifier, kStepLeftOrOutdent},
};

struct MenuItem {
  const char* text;  // nullptr: a separator; a TAB sets off the key shown beside it
  int command;
  bool checkable = false;
};
inline constexpr MenuItem kViewMenu[] = {{"&Topmost", kTopmost, true},
                                         {"&Explorer Context Menu", kExplorerMenu, true},
                                         {"Every &Destination", kEveryDestination, true},
                                         {"Page &Preview\tF3", kPagePreview, true},
                                         {nullptr, 0},
                                         {"P&revious Page\tAlt+PgUp", kPreviousPage},
                                         {"&Next Page\tAlt+PgDown", kNextPage},
                                         {"&Use This Page\tF4", kUseThisPage},
                                         {nullptr, 0},
                                         {"&Contents from Pages\u2026", kContentsFromPages}};
inline constexpr MenuItem kHelpMenu[] = {{"&Help", kHelp}, {nullptr, 0}, {"&About", kAbout}};

}  // namespace quirandelle
