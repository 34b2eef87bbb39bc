// Where the window goes: the stored frame rectangle, fitted on the screens,
// is where the frame (decorations included) must land. The window manager
// tells the frame's size only once it has framed the window, so the window
// is placed by a first guess and moved once the extents are known.
#pragma once

#include "app/settings.h"

class QWidget;

namespace quirandelle {

class FramePlacement {
 public:
  explicit FramePlacement(QWidget& window) : window_(window) {}
  // An empty rectangle lets the manager place the window.
  void Place(const WindowRect& stored);
  // The window was shown: the frame is settled once the manager framed it.
  void Shown();
  // True once the frame asked for is in place, or given up on.
  bool placed() const { return !pending_; }
  // The frame as the settings store it; all zero while minimised.
  WindowRect FrameRect() const;

 private:
  void Settle();

  QWidget& window_;
  WindowRect placed_;
  bool pending_ = false;
  int attempts_ = 0;
};

}  // namespace quirandelle
