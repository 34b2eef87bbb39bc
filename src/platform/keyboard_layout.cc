/*
 * Reads and locks the active XKB group over the X11 connection Qt already holds; both public
 * functions get it from XkbConnection and give up quietly when that returns null.
 */
#include "platform/keyboard_layout.h"

#include <xcb/xcb.h>
// The XKB header names a field `explicit`, which is a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QGuiApplication>
#include <cstdlib>

namespace quirandelle {
namespace {

xcb_connection_t* XkbConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
  xcb_connection_t* connection = x11->connection();
  // The extension must be negotiated before other XKB requests. The static does it once, on the
  // first call that has a connection, and a refusal is remembered for the rest of the process.
  static bool ready = [connection] {
    xcb_xkb_use_extension_reply_t* reply = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
        nullptr);
    const bool supported = reply != nullptr && reply->supported;
    std::free(reply);
    return supported;
  }();
  return ready ? connection : nullptr;
}

}  // namespace

uint32_t CurrentKeyboardLayout() {
  xcb_connection_t* connection = XkbConnection();
  if (connection == nullptr) return 0;
  xcb_xkb_get_state_reply_t* state = xcb_xkb_get_state_reply(
      connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
  if (state == nullptr) return 0;
  const uint32_t layout = static_cast<uint32_t>(state->group) + 1;
  std::free(state);
  return layout;
}

void ActivateKeyboardLayout(uint32_t layout) {
  if (layout == 0 || layout > 4) return;  // XKB has four groups
  xcb_connection_t* connection = XkbConnection();
  if (connection == nullptr) return;
  // Zero masks leave the modifiers alone; layout 2 locks group 1, undoing the plus one of
  // CurrentKeyboardLayout.
  xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, /*lockGroup=*/1,
                           static_cast<xcb_xkb_group_t>(layout - 1), 0, 0, 0);
  // xcb only queues the request; without the flush it could sit unsent.
  xcb_flush(connection);
}

}  // namespace quirandelle
