#include "app/frame_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace quirandelle {

void FramePlacement::Place(const WindowRect& stored) {
  std::vector<WindowRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->availableGeometry();
    screens.push_back({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
  }
  placed_ = FitOnScreens(stored, screens);
  if (placed_ == WindowRect{}) {
    // Nothing usable stored: a useful size, placed by the window manager.
    window_.resize(720, 540);
    pending_ = false;
    return;
  }
  // A first guess: the frame's size is known only once the window manager
  // has framed the window.
  window_.setGeometry(placed_.left, placed_.top, placed_.right - placed_.left, placed_.bottom - placed_.top);
  pending_ = true;
}

void FramePlacement::Shown() {
  if (pending_ && attempts_ == 0) QTimer::singleShot(0, &window_, [this] { Settle(); });
}

void FramePlacement::Settle() {
  // A reparenting window manager tells the frame's extents some time after
  // the window is mapped; until then frame and window look the same.
  constexpr int kAttempts = 50;  // of 20 ms: a manager that frames nothing is given a second
  const QRect frame = window_.frameGeometry();
  const QRect inner = window_.geometry();
  if (frame == inner && ++attempts_ < kAttempts) {
    QTimer::singleShot(20, &window_, [this] { Settle(); });
    return;
  }
  const int left = inner.left() - frame.left(), top = inner.top() - frame.top();
  const int extra_w = frame.width() - inner.width(), extra_h = frame.height() - inner.height();
  const QRect wanted(placed_.left + left, placed_.top + top,
                     placed_.right - placed_.left - extra_w,
                     placed_.bottom - placed_.top - extra_h);
  if (wanted != inner) window_.setGeometry(wanted);
  pending_ = false;
}

WindowRect FramePlacement::FrameRect() const {
  if (window_.isMinimized()) return {};
  const QRect f = window_.frameGeometry();
  return {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
}

}  // namespace quirandelle
