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
#include <vector>

namespace quirandelle {
namespace {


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
  // A tab stop every three average character widths.
  setTabStopDistance(QFontMetricsF(font).averageCharWidth() * 3);
  document()->setModified(true);
  setAcceptDrops(true);
  connect(document(), &QTextDocument::contentsChange, this, &Editor::FollowChange);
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

std::u16string Editor::TextFromBlocks() const {
  std::u16string text;
  text.reserve(static_cast<size_t>(TextLength()));
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) text.append(u"\r\n");
    const QString line = block.text();
    text.append(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size()));
  }
  return text;
}

const std::u16string& Editor::Text() const {
  if (crlf_text_valid_ && !pending_.empty()) ApplyPending();
  if (!crlf_text_valid_) {
    pending_.clear();
    crlf_text_ = TextFromBlocks();
    crlf_text_valid_ = true;
  }
  return crlf_text_;
}

void Editor::FollowChange(int from, int removed, int added) {
  if (crlf_text_valid_ && !following_paused_) UpdateCopy(from, removed, added);
  ReportLines(from, added);
}

void Editor::ApplyPending() const {
  for (const PendingChange& change : pending_) {
    if (change.start > crlf_text_.size()) {
      crlf_text_valid_ = false;
      break;
    }
    size_t end = change.start;
    for (int left = change.removed; left > 0 && end < crlf_text_.size(); --left) {
      end += crlf_text_[end] == u'\r' ? 2 : 1;  // a line break is one character to the widget
    }
    crlf_text_.replace(change.start, end - change.start, change.inserted);
  }
  pending_.clear();
  if (crlf_text_valid_) crlf_text_valid_ = crlf_text_.size() == static_cast<size_t>(TextLength());
}

void Editor::ReportLines(int from, int added) {
  const QTextDocument* doc = document();
  const int lines = doc->blockCount();
  if (!on_lines_changed) {
    reported_lines_ = lines;
    return;
  }
  if (replacing_all_) {
    const int before = reported_lines_;
    reported_lines_ = lines;
    on_lines_changed(0, static_cast<size_t>(before), static_cast<size_t>(lines));
    return;
  }
  const int first = doc->findBlock(from).blockNumber();
  QTextBlock last = doc->findBlock(from + added);
  if (!last.isValid()) last = doc->lastBlock();
  const int inserted = last.blockNumber() - first + 1;
  const int before = reported_lines_;
  const int removed = inserted - (lines - before);
  reported_lines_ = lines;
  if (first < 0 || removed < 0) {
    // Not a change of lines that can be told apart: all of them.
    on_lines_changed(0, static_cast<size_t>(before), static_cast<size_t>(lines));
    return;
  }
  on_lines_changed(static_cast<size_t>(first), static_cast<size_t>(removed), static_cast<size_t>(inserted));
}

void Editor::UpdateCopy(int from, int removed, int added) {
  QTextDocument* doc = document();
  const QTextBlock block = doc->findBlock(from);
  if (!block.isValid()) {
    crlf_text_valid_ = false;
    return;
  }
  // The text in front of the change is as it was, so its line count is too.
  const size_t start = static_cast<size_t>(from) + static_cast<size_t>(block.blockNumber());
  // The widget counts a closing paragraph break that is not part of the text.
  const int added_end = std::min(from + added, doc->characterCount() - 1);
  std::u16string inserted;
  if (added_end > from) {
    QTextCursor range(doc);
    range.setPosition(from);
    range.setPosition(added_end, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();  // line breaks as U+2029
    inserted.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
      if (c == QChar::ParagraphSeparator) {
        inserted.append(u"\r\n");
      } else {
        inserted.push_back(c.unicode());
      }
    }
  }
  // Kept until the copy is asked for: a key in a long text then moves no
  // text behind it. Typing on where the last change ended, or taking back
  // what it put in, adds to that change.
  if (!pending_.empty()) {
    PendingChange& last = pending_.back();
    const size_t last_end = last.start + last.inserted.size();
    if (start == last_end) {
      last.inserted += inserted;
      last.removed += removed;
      return;
    }
    if (start >= last.start && start + static_cast<size_t>(removed) <= last_end &&
        std::u16string_view(last.inserted).substr(start - last.start, static_cast<size_t>(removed)).find(u'\r') ==
            std::u16string_view::npos) {
      last.inserted.replace(start - last.start, static_cast<size_t>(removed), inserted);
      return;
    }
  }
  pending_.push_back({start, removed, std::move(inserted)});
  if (pending_.size() > kMostPending) ApplyPending();
}

int32_t Editor::TextLength() const {
  // characterCount() holds one separator per block, the last one included.
  const QTextDocument* doc = document();
  return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

Selection Editor::GetSelection() const {
  const QTextCursor c = textCursor();
  return {FromDocumentPosition(c.selectionStart()), FromDocumentPosition(c.selectionEnd())};
}

void Editor::SetSelection(int32_t start, int32_t end) {
  const int32_t length = TextLength();
  QTextCursor c = textCursor();
  if (start < 0) {
    c.clearSelection();
  } else {
    if (end < 0 || end > length) end = length;
    if (start > length) start = length;
    c.setPosition(ToDocumentPosition(start));
    c.setPosition(ToDocumentPosition(end), QTextCursor::KeepAnchor);
  }
  // Selecting does not scroll; ScrollCaret does that when asked to.
  const int horizontal = horizontalScrollBar()->value();
  const int vertical = verticalScrollBar()->value();
  setTextCursor(c);
  horizontalScrollBar()->setValue(horizontal);
  verticalScrollBar()->setValue(vertical);
}

void Editor::ReplaceSelection(std::u16string_view text) {
  QTextCursor c = textCursor();
  c.beginEditBlock();
  c.insertText(NormalizeBreaks(ToQString(text)));
  c.endEditBlock();
  setTextCursor(c);
}

void Editor::ApplySplices(const std::vector<Splice>& splices) {
  // The widget counts a CR LF as one character: each splice's position there
  // is its CR LF position less the LFs in front of it.
  const std::u16string& text = Text();
  std::vector<int> positions, ends;
  positions.reserve(splices.size());
  ends.reserve(splices.size());
  int lfs = 0;
  size_t scanned = 0;
  for (const Splice& s : splices) {
    for (; scanned < static_cast<size_t>(s.at) && scanned < text.size(); ++scanned) {
      if (text[scanned] == u'\n') ++lfs;
    }
    positions.push_back(s.at - lfs);
    // A splice may take whole lines out with their breaks (lines put in with
    // the line below rewritten): its end counts those LFs too.
    int inside = 0;
    for (size_t p = scanned; p < static_cast<size_t>(s.at + s.removed) && p < text.size(); ++p) {
      if (text[p] == u'\n') ++inside;
    }
    ends.push_back(s.at + s.removed - lfs - inside);
  }
  // The copy of the text is brought up to date below, in one piece: asking
  // the widget for each changed range would cost as much as the edits.
  std::u16string updated = quirandelle::ApplySplices(text, splices);
  following_paused_ = true;
  QTextCursor c = textCursor();
  c.beginEditBlock();
  // From the back, so that the positions in front stay as they were.
  for (size_t i = splices.size(); i-- > 0;) {
    const Splice& s = splices[i];
    c.setPosition(positions[i]);
    if (s.removed > 0) {
      c.setPosition(ends[i], QTextCursor::KeepAnchor);
      c.removeSelectedText();
    }
    if (!s.inserted.empty()) c.insertText(NormalizeBreaks(ToQString(s.inserted)));
  }
  // The widget holds the new text already and tells of the change when the
  // block ends: the copy must be new by then for those who ask for it.
  crlf_text_ = std::move(updated);
  pending_.clear();
  crlf_text_valid_ = crlf_text_.size() == static_cast<size_t>(TextLength());
  c.endEditBlock();
  following_paused_ = false;
  setTextCursor(c);
}

void Editor::SetText(std::u16string_view text) {
  replacing_all_ = true;
  setPlainText(NormalizeBreaks(ToQString(text)));
  replacing_all_ = false;
}

bool Editor::IsModified() const { return document()->isModified(); }
void Editor::SetModified(bool modified) { document()->setModified(modified); }

int32_t Editor::CaretPosition() const { return FromDocumentPosition(textCursor().position()); }

int32_t Editor::CaretLineStart() const {
  return FromDocumentPosition(textCursor().block().position());
}

Selection Editor::LineSpan(int32_t line) const {
  QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) block = document()->lastBlock();
  const int32_t start = FromDocumentPosition(block.position());
  return {start, start + static_cast<int32_t>(block.length() - 1)};
}

void Editor::Apply(const EditorChange& change) {
  if (change.select) SetSelection(change.select->start, change.select->end);
  if (change.replace || !change.splices.empty()) {
    const Selection sel = GetSelection();
    int64_t new_length = TextLength();
    if (change.replace) new_length += static_cast<int64_t>(change.replace->size()) - (sel.end - sel.start);
    for (const Splice& s : change.splices) new_length += static_cast<int64_t>(s.inserted.size()) - s.removed;
    if (new_length > text_limit_ && new_length > TextLength()) {
      QApplication::beep();
      if (on_limit_reached) on_limit_reached();
      return;
    }
  }
  if (change.replace) ReplaceSelection(*change.replace);
  if (!change.splices.empty()) {
    SetRedraw(false);
    ApplySplices(change.splices);
    SetRedraw(true);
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
  const Selection sel = GetSelection();
  const int32_t room = text_limit_ - (TextLength() - (sel.end - sel.start));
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
  if (keep < text.size() && on_limit_reached) on_limit_reached();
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
  const bool printable = !typed.isEmpty() && (typed[0].isPrint() || typed[0] == u'\t');
  if (printable && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    // A chord is a command or nothing, never text: the widget's own keys
    // (Ctrl+Z) still act, any other goes on to the window (a menu's letter).
    QKeyEvent chord(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()), event->device());
    QPlainTextEdit::keyPressEvent(&chord);
    event->setAccepted(chord.isAccepted());
    return;
  }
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
