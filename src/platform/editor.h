// The outline editor: a plain-text widget behind the positions the editing
// commands use. To the program, positions are UTF-16 units of the text in
// which every line break is CR LF (two units); the widget itself keeps one
// paragraph break per line.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editing_commands.h"

class QMimeData;

namespace quirandelle {

class Editor : public QPlainTextEdit {
 public:
  // For typing and pasting: as far as positions in 32 bits go, past what an
  // outline can hold (65,535 bookmarks of titles up to 64 KiB).
  static constexpr int32_t kTextLimit = 1 << 30;

  explicit Editor(QWidget* parent = nullptr);

  // Text as UTF-16 with CR LF line breaks, and its length in those units.
  // The text is kept up to date with the changes, so asking is cheap: keys
  // typed since the last asking are put in then. The reference holds until
  // the next change.
  const std::u16string& Text() const;
  int32_t TextLength() const;

  // Selection in CR LF units, start <= end.
  Selection GetSelection() const;
  // Clamped as the editing commands expect: start -1 removes the selection (the caret
  // stays), end -1 or a position past the end means the end of the text. The
  // anchor goes to `start` and the caret to `end`, so end < start selects
  // backwards. A position between CR and LF means the end of that line.
  // Selecting does not scroll the view.
  void SetSelection(int32_t start, int32_t end);
  // Replaces the selection (or inserts at the caret) as one undo step; CR LF
  // in `text` becomes a line break.
  void ReplaceSelection(std::u16string_view text);
  // Replaces the whole text; not an undo step, not cut by the text limit.
  void SetText(std::u16string_view text);

  bool IsModified() const;
  void SetModified(bool modified);
  // Position of the first character of the line that holds the caret.
  int32_t CaretLineStart() const;
  // The caret: the end of the selection the cursor moves.
  int32_t CaretPosition() const;
  // Line `line` (0-based) from its first character to the one before its
  // break; the last line when there are fewer.
  Selection LineSpan(int32_t line) const;
  void ScrollCaret();
  void SetRedraw(bool on);

  // Carries out what an editing command asks for, in its order. A
  // replacement that would take the text past the limit is not made at all
  // (a cut block would lose lines): the editor beeps and stays as it was.
  void Apply(const EditorChange& change);

  int32_t text_limit() const { return text_limit_; }
  void SetTextLimit(int32_t limit) { text_limit_ = limit; }
  // Told when typing or pasting was refused, or cut, at the text limit.
  std::function<void()> on_limit_reached;

  // Told after every change of the text: lines [first, first + removed)
  // became [first, first + inserted), and Text() is the text after the
  // change. SetText tells of all lines at once.
  std::function<void(size_t first, size_t removed, size_t inserted)> on_lines_changed;

  // Line numbers in a gutter at the left, so that "line 649" can be found.
  void ShowLineNumbers(bool on);
  bool line_numbers_shown() const { return gutter_ != nullptr; }
  // The gutter's width in pixels; 0 while hidden.
  int GutterWidth() const;

  // Lines marked as editors mark problems: a wavy underline in `color`
  // under the line's text, and a tint over it when `tint` is valid. The
  // marks are painted for the lines in view only, so that a text with
  // thousands of them edits as fast as one without; they stay with their
  // line numbers until set again.
  struct LineMark {
    int line = 0;  // from 0
    QColor color;
    QColor tint;
  };
  void SetLineMarks(std::vector<LineMark> marks);
  // The marks of lines [first, first + removed) replaced by `marks`, those
  // of lines [first, first + inserted), the marks below moving with their
  // lines; the lines in view are painted again only when a mark changed.
  void ReplaceLineMarks(int first, int removed, int inserted, std::vector<LineMark> marks);
  const std::vector<LineMark>& line_marks() const { return marks_; }

  // The tooltip for line `line` (from 0) when the mouse rests on it; empty
  // for none.
  std::function<QString(int line)> line_tip;

  // Called with the first local file of a drop of files.
  std::function<void(const std::string& path)> on_file_dropped;

  // Positions: CR LF units to the widget's, and back.
  int ToDocumentPosition(int32_t position) const;
  int32_t FromDocumentPosition(int position) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Inserts typed or pasted text, cut to what the text limit leaves room for.
  void InsertLimited(QString text);
  // Brings the CR LF copy of the text up to date after the widget reported
  // that `removed` characters at `from` became `added` characters.
  void FollowChange(int from, int removed, int added);
  void UpdateCopy(int from, int removed, int added);
  // Brings the copy up to date with the changes kept for it.
  void ApplyPending() const;
  // Tells on_lines_changed which lines the change at `from` replaced.
  void ReportLines(int from, int added);
  std::u16string TextFromBlocks() const;
  // Makes the splices as one undo step. The widget then rebuilds no line
  // that they leave alone, which makes shifting a long outline several times
  // quicker than replacing the block, and keeps the view where it was.
  void ApplySplices(const std::vector<Splice>& splices);

  // 4 px left and right of the text; the gutter adds its width on the left.
  static constexpr int kMarginPixels = 4;
  void PaintGutter(QPaintEvent* event);
  void PlaceGutter();
  friend class LineNumberGutter;
  QWidget* gutter_ = nullptr;
  std::vector<LineMark> marks_;  // by line

  mutable std::u16string crlf_text_;
  mutable bool crlf_text_valid_ = false;
  // Changes not yet made to the copy, in order: at `start` in the copy as
  // it is before the change, `removed` characters of the widget (a line
  // break is one) became `inserted`.
  struct PendingChange {
    size_t start = 0;
    int removed = 0;
    std::u16string inserted;
  };
  static constexpr size_t kMostPending = 64;
  mutable std::vector<PendingChange> pending_;
  bool following_paused_ = false;  // an edit that brings the copy up to date itself
  bool replacing_all_ = false;     // SetText: all lines are new
  int reported_lines_ = 1;         // the line count as last reported
  int32_t text_limit_ = kTextLimit;
};

// The first local file among the URLs of a drop, or empty.
std::string FirstLocalFile(const QMimeData* data);

}  // namespace quirandelle
