#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "app/app_state.h"
#include "app/commands.h"
#include "app/editor_lines.h"
#include "app/frame_placement.h"
#include "app/work_notice.h"
#include "bridge/djvused.h"
#include "document/document_controller.h"

class QAction;
class QMenu;
class QLabel;
class QSplitter;

namespace quirandelle {

class Editor;
class EmptyTextHint;
class FindBar;
class ResultsPanel;
class PagePane;

// The one window: a menu bar, the editor filling the rest and a status line.
// What opening and saving do is the controller's; the window shows it.
class MainWindow : public QMainWindow, private EditorView, private WorkView {
 public:
  using SaveAnswer = Questions::SaveAnswer;
  using BrokenAnswer = Questions::BrokenAnswer;

  // The questions go to `questions` where given (a test's answers), else to
  // the window's dialogs.
  explicit MainWindow(AppState& state, Questions* questions = nullptr);
  Questions& questions() { return questions_; }

  Editor* editor() const { return editor_; }
  PagePane* page_pane() const { return pane_; }
  FindBar* find_bar() const { return find_bar_; }
  EmptyTextHint* empty_text_hint() const { return hint_; }
  DocumentController& controller() { return controller_; }
  // This run's own directory for the exchange file.
  const std::string& exchange_directory() const { return controller_.exchange_directory(); }
  QAction* action(int command) const;
  // File › Recent Documents, filled each time it opens.
  QMenu* recent_menu() const { return recent_menu_; }
  // What the status line says now: where the caret's line points, or what is
  // wrong with the line that Save selected.
  QString StatusText() const;
  // The passing word over the status line, such as what Save stored.
  QString NoticeText() const;
  // An outcome for the user: on the status line when it fits there; else
  // whole in the results panel under the text, the status line keeping its
  // first clause. Empty: neither says anything any more.
  void ShowNotice(const std::string& text) override;
  // What the results panel shows whole; empty while it is closed.
  QString ResultsText() const;
  // Where each line leads, and which untouched lines an edit sent elsewhere.
  const TrackedDestinations& tracked_destinations() const { return controller_.outline().tracked(); }
  // The lines the editor shows marked as sent elsewhere, from 0.
  const std::vector<size_t>& marked_lines() const { return marked_lines_; }
  // Every line the editor shows marked, with its problem.
  const std::vector<LineProblem>& problems() const { return problems_; }

  // Carries out one command identifier; identifiers without a command are
  // ignored.
  void Dispatch(int command);
  // The keys of the commands, for the filter that turns them into Dispatch.
  static std::span<const Accelerator> Accelerators();

  // How long djvused may run before the window offers to stop it.
  double still_working_after_seconds = 0.2;

  // What the desktop does for the View and Help commands. Tests put their
  // own answers here.
  struct Desktop {
    std::function<std::string()> djvu_file_type;  // empty: ".djvu" has no file type
    // Opens a file with the program the desktop associates with it; false
    // when it cannot.
    std::function<bool(const std::string& path)> open_file;
  };
  Desktop desktop;

  void OpenDocument(const std::string& path) { controller_.Open(path); }

  // Places the window so that its frame covers `rect` once the window
  // manager has framed it; an empty rectangle lets the manager place it.
  void PlaceFrame(const WindowRect& rect);
  // The frame as the settings store it; all zero while minimised.
  WindowRect FrameRect() const;
  // True once a frame asked for by PlaceFrame is in place (or given up on).
  bool FramePlaced() const { return frame_.placed(); }
  void UpdateCheckMarks();
  // Keeps the window above all others, or releases it, in place: the window
  // is not made anew and does not move.
  void KeepOnTop(bool on);
  // The help file: beside the program, or installed in ../share/quirandelle.
  std::string HelpFilePath() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum CommandFlags : unsigned {
    kPlain = 0,
    kCheckable = 1,
    kKeyShown = 2,   // the menu shows the key beside the label
    kTextKey = 4,    // the key acts only while the text has the focus
    kWidgetKey = 8,  // the focused widget's own key (Ctrl+C in the text or a field): shown, not taken
    kLongWork = 16,  // reads every page: the work notice shows as the work begins
  };
  struct CommandEntry {
    int id;  // 0: a separator
    Menu menu;
    const char* label = nullptr;
    unsigned flags = kPlain;
    Qt::Key key = Qt::Key(0);  // none: no key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint32 x11_keycode = 0;  // Ctrl+letter keys: the key's place, whatever the layout
    void (MainWindow::*run)() = nullptr;  // none: an editing command
  };
  static const CommandEntry kCommands[];
  void OpenCommand() { controller_.OpenCommand(); }
  void SaveCommand() { controller_.Save(); }
  void SaveAsCommand() { controller_.SaveAs(); }
  void FillRecentMenu();
  void QuitCommand() { close(); }
  void PreviousPage() { BrowsePage(-1); }
  void NextPage() { BrowsePage(1); }
  void ContentsFromPages() { controller_.drafting().ContentsFromPages(); }
  void HeadingsFromPages() { controller_.drafting().HeadingsFromPages(); }
  void InsertOutlineFromFile() { controller_.outline_exchange().InsertOutlineFromFile(); }
  void ExportOutline() { controller_.outline_exchange().ExportOutline(); }
  void CheckAgainstPages() { controller_.page_check().CheckAgainstPages(); }
  void PageNumbers() { controller_.page_numbers().PageNumbers(); }
  void MakeSearchable() { controller_.searchable().MakeSearchable(); }
  // A click on the page pane takes the line of print there; Ctrl+B puts it in.
  void TakeLineFromPage(size_t page, double fx, double from_fy, double to_fy);
  // The next line of the page shown that reads as a heading, taken as a
  // click on it takes it: the keyboard's way through a page's headings.
  void TakeNextHeadingOnPage();
  void PutInTakenLine();
  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void Find();
  void Replace();
  void GoToLine();
  void BuildMenu();
  void ToggleTopmost();
  void ToggleExplorerMenu();
  void ToggleEveryDestination();
  // Marks the lines with a problem: those Save refuses, those an edit
  // elsewhere sent elsewhere, those that lead to no page.
  void MarkChangedLines();
  // What the mark on line `line` (from 0) says; empty for none.
  QString ProblemTip(int line) const;
  void NextProblem();
  void ShowCaretDestination();
  void TogglePagePreview();
  void ToggleLineNumbers();
  void BrowsePage(int step);
  void UseThisPage();
  void KeepViewSettings();
  void ShowHelp();
  void ShowAbout();
  // The keys that edit: the command gets the text and selection as they are now.
  void RunEditingCommand(int command);

  // The editor and what shows beside it, as the controller sees them.
  const TextLines& Lines() override { return lines_; }
  void LoadEditorText(std::u16string_view text) override;
  bool IsModified() override;
  void SetModified(bool modified) override;
  Selection CurrentSelection() override;
  void SelectLine(size_t line) override;
  void PlaceCaretAt(size_t line, size_t column) override;
  void ApplyChange(const EditorChange& change) override;
  void ShowTitle(const std::string& document_name, bool edited) override;
  void ShowFault(const std::string& text) override;
  void ShowPageMarked(size_t page, const HeadingPlace& place) override;
  void ShowDestinations() override;
  void PagesChanged() override;
  // Work in progress.
  void BeginWork(const std::string& name) override;
  bool KeepWorking(const std::string& name, double seconds) override;
  void EndWork() override;
  void ShowWorkProgress(const std::string& what, size_t done, size_t of) override;

  AppState& state_;
  Editor* editor_;
  EditorLines lines_;
  PagePane* pane_;
  QSplitter* splitter_;
  QLabel* status_;
  WorkNotice work_notice_;
  std::unique_ptr<Questions> own_questions_;  // the dialogs, where none were given
  Questions& questions_;
  DocumentController controller_;
  std::map<int, QAction*> actions_;
  FramePlacement frame_{*this};
  bool work_cancelled_ = false;
  bool close_after_work_ = false;  // closed while work ran: close once it ends
  FindBar* find_bar_;
  ResultsPanel* results_;
  EmptyTextHint* hint_;
  std::vector<size_t> marked_lines_;  // the changed lines the editor shows marked
  std::vector<LineProblem> problems_;  // every line it shows marked
  uint64_t problems_revision_ = 0;     // of the outline's problems, as shown
  QMenu* recent_menu_ = nullptr;
};

}  // namespace quirandelle
