#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "app/app_state.h"
#include "bridge/djvused.h"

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

  // What asks the user: the file dialogs (an empty path means cancelled) and
  // message boxes. Tests put their own answers here.
  struct Dialogs {
    std::function<std::string(QWidget* owner, const std::string& start)> choose_document_to_open;
    std::function<std::string(QWidget* owner, const std::string& start)> choose_document_to_save;
    std::function<void(QWidget* owner, const QString& caption, const QString& text)> show_message;
  };
  Dialogs dialogs;

  // What the desktop does for the View and Help commands. Tests put their
  // own answers here.
  struct Desktop {
    std::function<std::string()> djvu_file_type;  // empty: ".djvu" has no file type
    // Opens a file with the program the desktop associates with it; false
    // when it cannot.
    std::function<bool(const std::string& path)> open_file;
  };
  Desktop desktop;

  // Reads the outline of the document in state().document_path into the editor.
  void LoadOutline();
  void OpenDocument(const std::string& path);
  void SaveOutline();

  // Places the window so that its frame covers `rect`.
  void PlaceFrame(const WindowRect& rect);
  // The frame as the settings store it; all zero while minimised.
  WindowRect FrameRect() const;
  // Opens the document named on the command line, before the window is
  // first shown.
  void OpenStartupDocument();
  void UpdateCheckMarks();
  // Keeps the window above all others, or releases it, in place: the window
  // is not made anew and does not move.
  void KeepOnTop(bool on);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void OpenCommand();
  void ToggleTopmost();
  void ToggleExplorerMenu();
  void ShowHelp();
  void ShowAbout();
  // The keys that edit: the command gets the text and selection as they are now.
  void RunEditingCommand(int command);
  void OpenDroppedFile(const std::string& path);
  // Tells the user why djvused or the exchange file let an open or save down.
  void ReportFailure(const char* doing, const DjvusedOutcome& outcome);

  AppState& state_;
  Editor* editor_;
  std::map<int, QAction*> actions_;
  WindowRect placed_frame_;
  bool frame_pending_ = false;
};

}  // namespace quirandelle
