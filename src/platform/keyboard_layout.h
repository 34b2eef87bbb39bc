// The keyboard layout in use, as a number to store: on X11 the XKB group plus
// one, so that 0 means "none"; elsewhere (offscreen, Wayland) always 0.
#pragma once

#include <cstdint>

namespace quirandelle {

uint32_t CurrentKeyboardLayout();
// Does nothing for 0, or where there is no X11.
void ActivateKeyboardLayout(uint32_t layout);

}  // namespace quirandelle
