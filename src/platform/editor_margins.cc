// What the editor draws beside and over the text: the marks on lines with
// a problem and their tips, and the gutter of line numbers.
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

#include "platform/editor.h"

namespace quirandelle {

// A tooltip event's position is in viewport coordinates, as cursorForPosition expects. That call
// gives the nearest text position, so resting the mouse below the last line asks for the last
// line's tip. Without a line_tip callback the event goes to the base class.
bool Editor::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip && line_tip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTextBlock block = cursorForPosition(help->pos()).block();
    const QString tip = block.isValid() ? line_tip(block.blockNumber()) : QString();
    // An empty answer also takes down a tip still showing for another line.
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
  }
  return QPlainTextEdit::viewportEvent(event);
}

// The gutter paints itself through the editor, which knows where each line
// stands on screen.
class LineNumberGutter : public QWidget {
 public:
  explicit LineNumberGutter(Editor* editor) : QWidget(editor), editor_(editor) {}

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

 private:
  Editor* editor_;
};

// The marks must come in line order: nothing sorts them here, and both paintEvent and
// ReplaceLineMarks find lines by binary search.
void Editor::SetLineMarks(std::vector<LineMark> marks) {
  marks_ = std::move(marks);
  viewport()->update();
}

void Editor::ReplaceLineMarks(int first, int removed, int inserted, std::vector<LineMark> marks) {
  const auto by_line = [](const LineMark& m, int line) { return m.line < line; };
  const auto from = std::lower_bound(marks_.begin(), marks_.end(), first, by_line);
  const auto to = std::lower_bound(from, marks_.end(), first + removed, by_line);
  // Equal marks alone do not allow the early return: a changed line count still shifts the marks
  // below.
  const bool moved = removed != inserted && to != marks_.end();
  const bool same = std::equal(from, to, marks.begin(), marks.end(), [](const LineMark& a, const LineMark& b) {
    return a.line == b.line && a.color == b.color && a.tint == b.tint;
  });
  if (same && !moved) return;
  // The shift comes before the erase and insert, which invalidate `to`.
  for (auto it = to; it != marks_.end() && removed != inserted; ++it) it->line += inserted - removed;
  marks_.insert(marks_.erase(from, to), marks.begin(), marks.end());
  viewport()->update();
}

void Editor::paintEvent(QPaintEvent* event) {
  // The text is painted first and the marks go over it, so an opaque tint would hide the text.
  QPlainTextEdit::paintEvent(event);
  if (marks_.empty()) return;
  QPainter painter(viewport());
  const QRect area = event->rect();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    // Blocks run downwards, so the first one below the repainted area ends the walk.
    if (box.top() > area.bottom()) break;
    const int n = block.blockNumber();
    const auto mark = std::lower_bound(marks_.begin(), marks_.end(), n,
                                       [](const LineMark& m, int line) { return m.line < line; });
    if (mark == marks_.end() || mark->line != n || box.bottom() < area.top() || block.layout() == nullptr) continue;
    // Under the line's text, or a short stretch for an empty line.
    const QTextLine line = block.layout()->lineAt(0);
    const qreal left = box.left() + (line.isValid() ? line.naturalTextRect().left() : 0);
    const qreal width = std::max<qreal>(line.isValid() ? line.naturalTextWidth() : 0, 12);
    if (mark->tint.isValid()) painter.fillRect(QRectF(left, box.top(), width, box.height()), mark->tint);
    // The wave starts 2 px below the baseline, or 2 px above the bottom of the box when the block
    // has no laid-out line.
    const qreal y = box.top() + (line.isValid() ? line.y() + line.ascent() : box.height() - 4) + 2;
    QPainterPath wave;
    wave.moveTo(left, y);
    // Each step draws one 4 px tooth: a width of 12 gives three, and a width of 13 gives a fourth
    // that runs past the text.
    for (qreal x = left; x < left + width; x += 4) {
      wave.lineTo(x + 2, y + 2);
      wave.lineTo(x + 4, y);
    }
    painter.setPen(QPen(mark->color, 1));
    painter.drawPath(wave);
  }
}

void Editor::ShowLineNumbers(bool on) {
  if (on == line_numbers_shown()) return;
  if (on) {
    gutter_ = new LineNumberGutter(this);
    // The gutter is the context object of both connections, so deleting it drops them, and showing
    // the numbers again does not leave doubled handlers.
    connect(this, &QPlainTextEdit::updateRequest, gutter_, [this](const QRect& rect, int dy) {
      if (gutter_ == nullptr) return;
      if (dy != 0) {
        gutter_->scroll(0, dy);
      } else {
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
      }
    });
    connect(this, &QPlainTextEdit::blockCountChanged, gutter_, [this] { PlaceGutter(); });
    gutter_->show();
  } else {
    delete gutter_;
    gutter_ = nullptr;
  }
  // Runs when hiding too, to give the gutter's share of the left margin back to the text.
  PlaceGutter();
}

int Editor::GutterWidth() const {
  if (gutter_ == nullptr) return 0;
  // Room for two digits at least keeps the text from shifting at the tenth line. 649 lines take
  // three digit widths plus 8 px.
  const int digits = QString::number(std::max(1, blockCount())).size();
  return 2 * kMarginPixels + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

void Editor::PlaceGutter() {
  const int width = GutterWidth();
  setViewportMargins(kMarginPixels + width, 0, kMarginPixels, 0);
  if (gutter_ != nullptr) {
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), width, area.height());
    gutter_->update();
  }
}

void Editor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (gutter_ != nullptr) PlaceGutter();
}

// Must run inside the gutter's own paint event, since the painter opens on gutter_. The viewport
// has no top margin, so both widgets share a top edge and a block's y in the viewport serves here
// unchanged.
void Editor::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.setFont(font());
  const int line_height = fontMetrics().height();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    if (box.top() > event->rect().bottom()) break;
    if (block.isVisible() && box.bottom() >= event->rect().top()) {
      painter.drawText(0, static_cast<int>(box.top()), gutter_->width() - kMarginPixels, line_height,
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
    }
  }
}

}  // namespace quirandelle
