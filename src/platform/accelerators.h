// Keys that are commands: they act before the focused widget sees them, and
// match their modifiers exactly (Shift+Right is not Right).
#pragma once

#include <QObject>
#include <Qt>
#include <functional>
#include <span>

class QKeyEvent;
class QWidget;

namespace quirandelle {

struct Accelerator {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int command;
  // The X11 key code of the key's physical position, so that Ctrl+O still
  // opens under a layout whose letters are not Latin; 0 for none.
  quint32 x11_keycode = 0;
};

// The command of the first accelerator that `event` matches, or 0.
int MatchAccelerator(std::span<const Accelerator> table, const QKeyEvent& event);

// Installed on the application: turns the table's keys, pressed anywhere in
// `window` (not in its popups or dialogs), into calls of `dispatch`.
class AcceleratorFilter : public QObject {
 public:
  AcceleratorFilter(QWidget* window, std::span<const Accelerator> table,
                    std::function<void(int)> dispatch);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::span<const Accelerator> table_;
  std::function<void(int)> dispatch_;
};

}  // namespace quirandelle
