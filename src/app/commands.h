// Command identifiers. What each one is called in the menu, its key and what
// carries it out are the window's table of commands.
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
  kUndo = 213,
  kRedo = 214,
  kCut = 215,
  kCopy = 216,
  kPaste = 217,
  kFind = 218,
  kReplace = 219,
  kGoToLine = 220,
  kNextProblem = 221,
  kLineNumbers = 222,
  kInsertOutline = 223,
  kExportOutline = 224,
  kCheckPages = 225,
  kSaveAs = 226,
  kQuit = 227,
  kPageNumbers = 228,
  kTakeLineFromPage = 229,
  kHeadingsFromPages = 230,
  kNextHeadingOnPage = 231,
  kMakeSearchable = 232,
  // 301 to 308: the editing keys (EditingCommandId), carried out by the
  // editing commands.
};

// X11 (evdev) key codes of the letter keys used with Ctrl.
inline constexpr quint32 kX11KeyA = 38, kX11KeyO = 32, kX11KeyS = 39, kX11KeyF = 41, kX11KeyG = 42,
                         kX11KeyH = 43, kX11KeyY = 29, kX11KeyQ = 24, kX11KeyB = 56;

// Where a command is offered: only by its key, on the menu bar itself, or in
// one of its menus.
enum class Menu { kNone, kBar, kFile, kEdit, kView, kOutline, kHelp };

}  // namespace quirandelle
