// The title as the window system shows it: "[*]" becomes "*" while the
// window is marked modified and disappears otherwise.
#pragma once

#include <QWidget>

namespace quirandelle::testing {

inline QString ShownTitle(const QWidget& window) {
  QString title = window.windowTitle();
  return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace quirandelle::testing
