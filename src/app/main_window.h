#pragma once

#include <QMainWindow>
#include <functional>
#include <map>

#include "app/app_state.h"

class QAction;

namespace quirandelle {

class Editor;

// The one window: a menu bar and the editor filling the rest.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(AppState& state);

  Editor* editor() const { return editor_; }
  AppState& state() { return state_; }
  QAction* action(int command) const;

  // Carries out one command identifier; identifiers without a command are
  // ignored.
  void Dispatch(int command);

  // Places the window so that its frame covers `rect`.
  void PlaceFrame(const WindowRect& rect);
  // The frame as the settings store it; all zero while minimised.
  WindowRect FrameRect() const;
  // Opens the document named on the command line, before the window is
  // first shown.
  void OpenStartupDocument();
  void UpdateCheckMarks();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void OpenDroppedFile(const std::string& path);

  AppState& state_;
  Editor* editor_;
  std::map<int, QAction*> actions_;
  WindowRect placed_frame_;
  bool frame_pending_ = false;
};

}  // namespace quirandelle
