#include "platform/editor.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace quirandelle {
namespace {

constexpr int kMarginPixels = 4;

// Every break a user can bring in (CR LF, CR, LF, and the Unicode line and
// paragraph separators) becomes one plain line break, so the text never holds
// a line separator that the CR LF mapping would not see.
QString NormalizeBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  text.replace(QChar(QChar::LineSeparator), QChar(u'\n'));
  text.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
  return text;
}

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string FirstLocalFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile().toStdString();
  }
  return {};
}

Editor::Editor(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSize(12);
  setFont(font);
  // 4 px left and right only: the document margin would pad all four sides.
  document()->setDocumentMargin(0);
  setViewportMargins(kMarginPixels, 0, kMarginPixels, 0);
  setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(base); }"));
  // A tab stop every 12 dialog units: three average character widths.
  setTabStopDistance(QFontMetricsF(font).averageCharWidth() * 3);
  document()->setModified(true);
  setAcceptDrops(true);
}

int Editor::ToDocumentPosition(int32_t position) const {
  // Block k starts at document position d and at CR LF position d + k.
  const QTextDocument* doc = document();
  const int blocks = doc->blockCount();
  int lo = 0, hi = blocks - 1;
  while (lo < hi) {  // the last block whose CR LF start is <= position
    const int mid = (lo + hi + 1) / 2;
    if (doc->findBlockByNumber(mid).position() + mid <= position) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  const QTextBlock block = doc->findBlockByNumber(lo);
  const int within = std::min<int32_t>(position - (block.position() + lo), block.length() - 1);
  return block.position() + std::max(within, 0);
}

int32_t Editor::FromDocumentPosition(int position) const {
  const QTextBlock block = document()->findBlock(position);
  return position + block.blockNumber();
}

std::u16string Editor::Text() const {
  std::u16string text;
  text.reserve(static_cast<size_t>(TextLength()));
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) text.append(u"\r\n");
    const QString line = block.text();
    text.append(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size()));
  }
  return text;
}

int32_t Editor::TextLength() const {
  // characterCount() holds one separator per block, the last one included.
  const QTextDocument* doc = document();
  return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

Editor::Range Editor::GetSelection() const {
  const QTextCursor c = textCursor();
  return {FromDocumentPosition(c.selectionStart()), FromDocumentPosition(c.selectionEnd())};
}

void Editor::SetSelection(int32_t start, int32_t end) {
  const int32_t length = TextLength();
  QTextCursor c = textCursor();
  if (start < 0) {
    c.clearSelection();
    setTextCursor(c);
    return;
  }
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  c.setPosition(ToDocumentPosition(start));
  c.setPosition(ToDocumentPosition(end), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

void Editor::ReplaceSelection(std::u16string_view text) {
  QTextCursor c = textCursor();
  c.beginEditBlock();
  c.insertText(NormalizeBreaks(ToQString(text)));
  c.endEditBlock();
  setTextCursor(c);
}

void Editor::SetText(std::u16string_view text) {
  setPlainText(NormalizeBreaks(ToQString(text)));
}

bool Editor::IsModified() const { return document()->isModified(); }
void Editor::SetModified(bool modified) { document()->setModified(modified); }

int32_t Editor::CaretLineStart() const {
  return FromDocumentPosition(textCursor().block().position());
}

int32_t Editor::Caret() const { return FromDocumentPosition(textCursor().position()); }

void Editor::Apply(const EditorChange& change) {
  if (change.select) SetSelection(change.select->start, change.select->end);
  if (change.replace) {
    const Range sel = GetSelection();
    const int32_t old_length = TextLength();
    const int64_t new_length =
        int64_t{old_length} - (sel.end - sel.start) + static_cast<int64_t>(change.replace->size());
    if (new_length > kTextLimit && new_length > old_length) {
      QApplication::beep();
      return;
    }
    if (change.hold_redraw) SetRedraw(false);
    ReplaceSelection(*change.replace);
    if (change.hold_redraw) SetRedraw(true);
  }
  if (change.select_after) SetSelection(change.select_after->start, change.select_after->end);
  if (change.scroll_caret) ScrollCaret();
}

void Editor::ScrollCaret() { ensureCursorVisible(); }

void Editor::SetRedraw(bool on) {
  setUpdatesEnabled(on);
  if (on) viewport()->update();
}

void Editor::InsertLimited(QString text) {
  text = NormalizeBreaks(std::move(text));
  const Range sel = GetSelection();
  const int32_t room = kTextLimit - (TextLength() - (sel.end - sel.start));
  // Count in CR LF units: a line break takes two.
  int32_t used = 0;
  qsizetype keep = 0;
  while (keep < text.size()) {
    const int32_t unit = text[keep] == u'\n' ? 2 : 1;
    if (used + unit > room) break;
    used += unit;
    ++keep;
  }
  if (keep < text.size() && keep > 0 && text[keep - 1].isHighSurrogate()) --keep;
  if (keep == 0 && !text.isEmpty()) {
    QApplication::beep();
    return;
  }
  QTextCursor c = textCursor();
  c.insertText(text.left(keep));
  setTextCursor(c);
  ensureCursorVisible();
}

void Editor::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !isReadOnly()) {
    // The widget would put a line separator inside the line for Shift+Enter.
    InsertLimited(QStringLiteral("\n"));
    return;
  }
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
    InsertLimited(QStringLiteral("\t"));  // Ctrl+Tab types a TAB; plain Tab is a command
    return;
  }
  const QString typed = event->text();
  const bool printable = !typed.isEmpty() && (typed[0].isPrint() || typed[0] == u'\t') &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (printable && !isReadOnly()) {
    InsertLimited(typed);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

bool Editor::canInsertFromMimeData(const QMimeData* source) const {
  if (!FirstLocalFile(source).empty()) return false;  // a file drop is for the window
  return QPlainTextEdit::canInsertFromMimeData(source);
}

void Editor::insertFromMimeData(const QMimeData* source) {
  if (source->hasText()) InsertLimited(source->text());
}

void Editor::dragEnterEvent(QDragEnterEvent* event) {
  if (!FirstLocalFile(event->mimeData()).empty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragEnterEvent(event);
}

void Editor::dragMoveEvent(QDragMoveEvent* event) {
  if (!FirstLocalFile(event->mimeData()).empty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragMoveEvent(event);
}

void Editor::dropEvent(QDropEvent* event) {
  const std::string path = FirstLocalFile(event->mimeData());
  if (!path.empty()) {
    event->acceptProposedAction();
    if (on_file_dropped) on_file_dropped(path);
    return;
  }
  QPlainTextEdit::dropEvent(event);
}

}  // namespace quirandelle
