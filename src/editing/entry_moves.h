// Whole entries moved and shifted: a line together with the deeper lines
// right below it (its subtree). Moving keeps every line's destination: where
// the new order would hand a line another file part or operator than it took
// over before, the line is given what it needs, as Use This Page does.
#pragma once

#include <cstdint>
#include <string_view>

#include "editing/editing_commands.h"

namespace quirandelle {

// Alt+Up and Alt+Down: the caret's entry above the entry of its level before
// it, or below the one after it; one undo step. At the first or last entry of
// its level nothing moves, and the change says why.
EditorChange MoveEntry(std::u16string_view text, int32_t caret, bool up);

// Alt+Right and Alt+Left: the caret's entry one level deeper or up, as long
// as it stays at most one level below the line above it.
EditorChange ShiftEntry(std::u16string_view text, int32_t caret, bool deeper);

}  // namespace quirandelle
