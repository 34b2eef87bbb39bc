/*
 * Shows long messages whole in a closable frame that two kinds of text share: outcomes, set
 * directly, and the caret line's status when it is too wide for its label. A flag records which
 * kind is held, so a status replaces or clears only another status and never an outcome still on
 * view.
 */
#include "app/results_panel.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace quirandelle {

ResultsPanel::ResultsPanel(QWidget* parent) : QFrame(parent), label_(new QLabel(this)) {
  setObjectName(QStringLiteral("results"));
  setFrameShape(QFrame::StyledPanel);
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("close"));
  close->setAutoRaise(true);
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setToolTip(QCoreApplication::translate("quirandelle", "Close"));
  close->setFocusPolicy(Qt::NoFocus);
  connect(close, &QToolButton::clicked, this, [this] { Show({}); });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 2, 4);
  row->addWidget(label_, 1);
  row->addWidget(close, 0, Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void ResultsPanel::Show(const QString& text) {
  // Cleared on closing too, so the next status that is too long can open the panel again.
  holds_status_ = false;
  label_->setText(text);
  setVisible(!text.isEmpty());
}

void ResultsPanel::ShowStatus(QLabel* status, const QString& text) {
  status_ = text;
  // The room the bar gives the label: the window's width less the margins
  // and the size grip, also before the bar is laid out.
  const int room = status->window()->width() - 40;
  if (status->fontMetrics().horizontalAdvance(text) <= room) {
    status->setText(text);
    // Only a status is taken away here; an outcome stays.
    if (holds_status_) Show({});
    return;
  }
  status->setText(Digest(text, status->fontMetrics(), room));
  if (!holds_status_ && isVisibleTo(parentWidget())) return;  // an outcome is being read
  // Set directly, since Show would mark the text as an outcome.
  label_->setText(text);
  holds_status_ = true;
  show();
}

QString ResultsPanel::text() const { return isVisibleTo(parentWidget()) ? label_->text() : QString(); }

QString Digest(const QString& text, const QFontMetrics& metrics, int width) {
  // "a; b; c" becomes "a" and then gets an ellipsis; a text without a break is kept whole until
  // the width cuts it.
  QString first = text.section(QStringLiteral("; "), 0, 0).section(u'\n', 0, 0);
  if (first.size() < text.size()) first += QChar(0x2026);  // more is in the panel
  return metrics.elidedText(first, Qt::ElideRight, std::max(width, 40));
}

}  // namespace quirandelle
