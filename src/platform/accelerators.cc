#include "platform/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quirandelle {

int MatchAccelerator(std::span<const Accelerator> table, const QKeyEvent& event, bool in_text) {
  int key = event.key();
  Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  if (key == Qt::Key_Backtab) {  // Shift+Tab arrives as its own key
    key = Qt::Key_Tab;
    modifiers |= Qt::ShiftModifier;
  }
  if (key == Qt::Key_Enter) key = Qt::Key_Return;  // keypad Enter
  for (const Accelerator& a : table) {
    if (a.modifiers != modifiers || (a.text_only && !in_text)) continue;
    if (a.key == key) return a.command;
    // A letter of another script: fall back to the physical key.
    if (a.x11_keycode != 0 && key > 0xFF && key < Qt::Key_Escape &&
        event.nativeScanCode() == a.x11_keycode) {
      return a.command;
    }
  }
  return 0;
}

AcceleratorFilter::AcceleratorFilter(QWidget* window, std::span<const Accelerator> table,
                                     std::function<void(int)> dispatch, const QWidget* text)
    : QObject(window), window_(window), table_(table), dispatch_(std::move(dispatch)), text_(text) {}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  // Each key is delivered to the window object before its widget; act once.
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != window_) return false;
  if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  const bool in_text = text_ == nullptr || widget == text_ || text_->isAncestorOf(widget);
  const int command = MatchAccelerator(table_, *key, in_text);
  if (command == 0) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Claim the key so that it comes as a key press, which is taken below.
    event->accept();
    return true;
  }
  dispatch_(command);
  return true;
}

}  // namespace quirandelle
