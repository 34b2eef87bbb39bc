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
  // A key of the text: it acts only while the outline's text has the focus,
  // so that a field elsewhere in the window (the find bar's) keeps it.
  bool text_only = false;
};

// The command of the first accelerator that `event` matches, or 0; keys of
// the text count only when `in_text`.
int MatchAccelerator(std::span<const Accelerator> table, const QKeyEvent& event, bool in_text = true);

// Installed on the application: turns the table's keys, pressed anywhere in
// `window` (not in its popups or dialogs), into calls of `dispatch`.
class AcceleratorFilter : public QObject {
 public:
  // `text`: the widget whose keys the table's text keys are; none: every
  // key acts anywhere in the window.
  AcceleratorFilter(QWidget* window, std::span<const Accelerator> table,
                    std::function<void(int)> dispatch, const QWidget* text = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::span<const Accelerator> table_;
  std::function<void(int)> dispatch_;
  const QWidget* text_;
};

}  // namespace quirandelle
