/*
 * Searches and replaces in the editor's text from a bar with two fields. Free functions do the
 * searching on UTF-16 text; the bar passes them the editor's text and selection, and turns what
 * they find into a new selection or an edit. No current match is stored: the editor's selection
 * says where the search stands, so moving the caret moves the next starting point. Replacing
 * everything also notes the document's count of undo steps, which lets the undo and redo keys work
 * on the text while a field of the bar has the focus.
 */
#include "app/find_bar.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringView>
#include <QToolButton>

#include "platform/editor.h"

namespace quirandelle {
namespace {

// Copies nothing: the result is valid only while the characters behind `text` stay in place.
QStringView View(std::u16string_view text) {
  return QStringView(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

Qt::CaseSensitivity Case(bool match_case) { return match_case ? Qt::CaseSensitive : Qt::CaseInsensitive; }

}  // namespace

// Wraps round in both directions. In "abcabc" with "abc", forwards from 3 gives 3 to 6, and from 4
// starts over and gives 0 to 3; backwards from 3 gives 0 to 3, and from 2 wraps to 3 to 6. An
// empty needle matches nothing.
std::optional<Selection> FindInText(std::u16string_view text, std::u16string_view needle, int32_t from,
                                    bool backwards, bool match_case) {
  if (needle.empty() || needle.size() > text.size()) return std::nullopt;
  const QStringView haystack = View(text);
  const QStringView wanted = View(needle);
  const auto length = static_cast<int32_t>(needle.size());
  qsizetype at = -1;
  if (!backwards) {
    at = haystack.indexOf(wanted, from, Case(match_case));
    if (at < 0) at = haystack.indexOf(wanted, 0, Case(match_case));  // from the top again
  } else {
    // The last match that ends at or before `from`, else the last of all.
    if (from - length >= 0) at = haystack.lastIndexOf(wanted, from - length, Case(match_case));
    if (at < 0) at = haystack.lastIndexOf(wanted, -1, Case(match_case));
  }
  if (at < 0) return std::nullopt;
  return Selection{static_cast<int32_t>(at), static_cast<int32_t>(at) + length};
}

// Matches come in ascending order and never overlap: "aa" in "aaaa" gives 0 and 2. Replacing
// relies on the second, the binary search in ShowResult on the first. Without the check for an
// empty needle the loop would not advance.
std::vector<int32_t> FindAllInText(std::u16string_view text, std::u16string_view needle, bool match_case) {
  std::vector<int32_t> found;
  if (needle.empty()) return found;
  const QStringView haystack = View(text);
  const QStringView wanted = View(needle);
  for (qsizetype at = haystack.indexOf(wanted, 0, Case(match_case)); at >= 0;
       at = haystack.indexOf(wanted, at + wanted.size(), Case(match_case))) {
    found.push_back(static_cast<int32_t>(at));
  }
  return found;
}

FindBar::FindBar(Editor* editor, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      find_(new QLineEdit(this)),
      replace_(new QLineEdit(this)),
      match_case_(new QCheckBox(QCoreApplication::translate("quirandelle", "Match &case"), this)),
      replace_one_(new QPushButton(QCoreApplication::translate("quirandelle", "&Replace"), this)),
      replace_all_(new QPushButton(QCoreApplication::translate("quirandelle", "Replace &All"), this)),
      result_(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  find_->setPlaceholderText(QCoreApplication::translate("quirandelle", "Find"));
  find_->setClearButtonEnabled(true);
  replace_->setPlaceholderText(QCoreApplication::translate("quirandelle", "Replace with"));
  auto* previous = new QToolButton(this);
  previous->setText(QCoreApplication::translate("quirandelle", "\u2191"));
  previous->setToolTip(QCoreApplication::translate("quirandelle", "Previous match (Shift+Enter)"));
  auto* next = new QToolButton(this);
  next->setText(QCoreApplication::translate("quirandelle", "\u2193"));
  next->setToolTip(QCoreApplication::translate("quirandelle", "Next match (Enter)"));
  auto* close = new QToolButton(this);
  close->setText(QCoreApplication::translate("quirandelle", "\u2715"));
  close->setToolTip(QCoreApplication::translate("quirandelle", "Close (Esc)"));
  layout->addWidget(find_, 2);
  layout->addWidget(previous);
  layout->addWidget(next);
  layout->addWidget(match_case_);
  layout->addWidget(replace_, 2);
  layout->addWidget(replace_one_);
  layout->addWidget(replace_all_);
  layout->addWidget(result_, 1);
  layout->addWidget(close);
  // textChanged also fires when Open fills the field, so that searches too. textEdited fires only
  // for the user's edits; these drop the remembered replacement, so that Ctrl+Z then undoes typing
  // in the field.
  connect(find_, &QLineEdit::textChanged, this, &FindBar::FindAsTyped);
  connect(find_, &QLineEdit::textEdited, this, [this] { undo_steps_after_replace_ = -1; });
  connect(replace_, &QLineEdit::textEdited, this, [this] { undo_steps_after_replace_ = -1; });
  connect(match_case_, &QCheckBox::toggled, this, &FindBar::FindAsTyped);
  connect(previous, &QToolButton::clicked, this, [this] { FindNext(true); });
  connect(next, &QToolButton::clicked, this, [this] { FindNext(false); });
  connect(replace_one_, &QPushButton::clicked, this, &FindBar::ReplaceOne);
  connect(replace_all_, &QPushButton::clicked, this, &FindBar::ReplaceAll);
  connect(close, &QToolButton::clicked, this, &FindBar::Close);
  // The filter sees keys before the fields do. It is installed on these two only, so its shortcuts
  // don't work from the buttons.
  find_->installEventFilter(this);
  replace_->installEventFilter(this);
  hide();
}

void FindBar::Open(bool with_replace) {
  // A selection within a line is what the user wants to find.
  const Selection s = editor_->GetSelection();
  const std::u16string& text = editor_->Text();
  // '\r' is the line break in the editor's text. With no selection, or one across lines, the field
  // keeps what was last searched for.
  if (s.start < s.end && std::u16string_view(text).substr(s.start, s.end - s.start).find(u'\r') ==
                             std::u16string_view::npos) {
    find_->setText(QString::fromUtf16(text.data() + s.start, s.end - s.start));
  }
  replace_->setVisible(with_replace);
  replace_one_->setVisible(with_replace);
  replace_all_->setVisible(with_replace);
  show();
  // With something to find already there, the replacement is what remains to be typed.
  QLineEdit* field = with_replace && !find_->text().isEmpty() ? replace_ : find_;
  field->setFocus();
  field->selectAll();
}

void FindBar::Close() {
  hide();
  editor_->setFocus();
}

std::u16string FindBar::Needle() const {
  const QString text = find_->text();
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

// Searches from the start of the selection, not its end, so that a match can grow as letters are
// added. In "cat car", "c" selects 0 to 1, "ca" 0 to 2, and "car" moves on to 4 to 7. Without a
// match the selection stays, and correcting the word resumes from the same place.
void FindBar::FindAsTyped() {
  const Selection s = editor_->GetSelection();
  const auto found = FindInText(editor_->Text(), Needle(), s.start, false, match_case_->isChecked());
  if (found) {
    editor_->SetSelection(found->start, found->end);
    editor_->ScrollCaret();
  }
  // An empty field is no failure, so it isn't coloured.
  ShowResult(found.has_value() || find_->text().isEmpty());
}

bool FindBar::FindNext(bool backwards) {
  const Selection s = editor_->GetSelection();
  // Starting at the far edge of the selection in the direction of travel steps past the current
  // match instead of finding it again.
  const auto found =
      FindInText(editor_->Text(), Needle(), backwards ? s.start : s.end, backwards, match_case_->isChecked());
  if (found) {
    editor_->SetSelection(found->start, found->end);
    editor_->ScrollCaret();
  } else {
    QApplication::beep();
  }
  ShowResult(found.has_value());
  return found.has_value();
}

void FindBar::ReplaceOne() {
  const std::u16string needle = Needle();
  const Selection s = editor_->GetSelection();
  const std::u16string& text = editor_->Text();
  // The selection may have been moved since the last search, so it is replaced only if it still
  // matches the needle. Otherwise the call just goes to the next match, and a further press
  // replaces that one.
  const bool is_match =
      !needle.empty() && s.end - s.start == static_cast<int32_t>(needle.size()) &&
      View(std::u16string_view(text).substr(s.start, needle.size())).compare(View(needle), Case(match_case_->isChecked())) == 0;
  if (is_match) {
    const QString with = replace_->text();
    editor_->Apply({.replace = std::u16string(reinterpret_cast<const char16_t*>(with.utf16()),
                                              static_cast<size_t>(with.size()))});
  }
  FindNext(false);
}

int FindBar::ReplaceAll() {
  const std::u16string needle = Needle();
  const std::vector<int32_t> found = FindAllInText(editor_->Text(), needle, match_case_->isChecked());
  const QString with_text = replace_->text();
  const std::u16string with(reinterpret_cast<const char16_t*>(with_text.utf16()), static_cast<size_t>(with_text.size()));
  if (!found.empty()) {
    // The field holds no line break, so each match lies within one line: a
    // splice each, one undo step for all.
    EditorChange change;
    // The positions all refer to the text before the change and aren't shifted for earlier
    // splices: "a" to "bb" in "a a a" uses 0, 2 and 4.
    for (const int32_t at : found) change.splices.push_back({at, static_cast<int32_t>(needle.size()), with});
    editor_->Apply(change);
    // The count taken after the edit serves as its mark: while it is unchanged, the replacement is
    // taken to be the latest step.
    undo_steps_after_replace_ = editor_->document()->availableUndoSteps();
    replace_undone_ = false;
  }
  result_->setText(found.empty() ? QCoreApplication::translate("quirandelle", "Not found")
                                 : found.size() == 1 ? QCoreApplication::translate("quirandelle", "1 replaced")
                                                     : QCoreApplication::translate("quirandelle", "%L1 replaced").arg(found.size()));
  return static_cast<int>(found.size());
}

// Undoes or redoes the last ReplaceAll, and returns false when the key should go to the field
// instead. With 5 steps after replacing, undo leaves 4 and stores that; a second undo is refused
// because the replacement is already undone, while redo is accepted and returns to 5. A count
// changed by other edits makes it forget the replacement.
bool FindBar::UndoReplaceAll(bool redo) {
  QTextDocument* text = editor_->document();
  if (text->availableUndoSteps() != undo_steps_after_replace_) undo_steps_after_replace_ = -1;
  if (undo_steps_after_replace_ < 0 || redo != replace_undone_) return false;
  if (redo) {
    editor_->redo();
  } else {
    editor_->undo();
  }
  replace_undone_ = !redo;
  undo_steps_after_replace_ = text->availableUndoSteps();
  result_->setText(redo ? QCoreApplication::translate("quirandelle", "Replaced again")
                        : QCoreApplication::translate("quirandelle", "Replacement undone"));
  return true;
}

QString FindBar::result() const { return result_->text(); }

void FindBar::ShowResult(bool found) {
  find_->setStyleSheet(found ? QString() : QStringLiteral("QLineEdit { background: #ffdede; }"));
  if (!found) {
    result_->setText(QCoreApplication::translate("quirandelle", "Not found"));
    return;
  }
  const std::vector<int32_t> all = FindAllInText(editor_->Text(), Needle(), match_case_->isChecked());
  const Selection s = editor_->GetSelection();
  // The match's rank comes from its start: with matches at 0, 10 and 20 and a selection starting
  // at 10, one lies before it, giving "2 of 3". An empty needle gives no matches and so an empty
  // label.
  const auto at = std::lower_bound(all.begin(), all.end(), s.start);
  result_->setText(all.empty() ? QString()
                               : QCoreApplication::translate("quirandelle", "%L1 of %L2").arg(at - all.begin() + 1).arg(all.size()));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    Close();
    return true;
  }
  // UndoReplaceAll runs only once its key has matched, and when it declines, the event falls
  // through to the field's own undo. Ctrl+Y is tested separately because the platform's redo
  // shortcut may be another.
  if ((key->matches(QKeySequence::Undo) && UndoReplaceAll(false)) ||
      ((key->matches(QKeySequence::Redo) || (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier)) &&
       UndoReplaceAll(true))) {
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    // Plain Enter in the replacement field replaces; in the search field it finds the next match.
    // Shift+Enter goes backwards from either.
    if (watched == replace_ && !(key->modifiers() & Qt::ShiftModifier)) {
      ReplaceOne();
    } else {
      FindNext(key->modifiers() & Qt::ShiftModifier);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quirandelle
