// Find and Replace: a bar under the text. Typing in its field finds as it
// goes; Enter finds the next match, Shift+Enter the one before, Esc closes
// the bar and gives the text the focus back.
#pragma once

#include <QWidget>
#include <optional>
#include <string_view>
#include <vector>

#include "editing/editing_commands.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quirandelle {

class Editor;

// Where `needle` occurs next in `text` from `from` on, or with `backwards`
// the last one that ends at or before `from`; the search wraps around the
// text's end. None when it occurs nowhere.
std::optional<Selection> FindInText(std::u16string_view text, std::u16string_view needle, int32_t from,
                                    bool backwards, bool match_case);
// Where it occurs, first to last, none overlapping.
std::vector<int32_t> FindAllInText(std::u16string_view text, std::u16string_view needle, bool match_case);

class FindBar : public QWidget {
 public:
  FindBar(Editor* editor, QWidget* parent);

  // Shows the bar with the field for the replacement or without it, the
  // selected text (within a line) as what to find.
  void Open(bool with_replace);
  void Close();
  bool FindNext(bool backwards);
  // Replaces the selection when it is a match, then finds the next one.
  void ReplaceOne();
  // Every match, as one undo step; how many there were. Until the text or
  // a field changes again, Ctrl+Z (Ctrl+Y) in the bar undoes (redoes) that
  // step in the text, as editors do, rather than the field's typing.
  int ReplaceAll();

  QLineEdit* find_field() const { return find_; }
  QLineEdit* replace_field() const { return replace_; }
  QCheckBox* match_case() const { return match_case_; }
  // What the bar says of the last search: "3 of 12", "Not found".
  QString result() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::u16string Needle() const;
  // Finds as the user types: from where the selection starts.
  void FindAsTyped();
  void ShowResult(bool found);

  // Undo or redo in the text while the replacement is the last change.
  bool UndoReplaceAll(bool redo);

  Editor* editor_;
  // The text's undo steps right after Replace All (after its undo, when
  // undone), -1 once the text or a field has changed since.
  int undo_steps_after_replace_ = -1;
  bool replace_undone_ = false;
  QLineEdit* find_;
  QLineEdit* replace_;
  QCheckBox* match_case_;
  QPushButton* replace_one_;
  QPushButton* replace_all_;
  QLabel* result_;
};

}  // namespace quirandelle
