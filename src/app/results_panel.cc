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
  label_->setText(text);
  setVisible(!text.isEmpty());
}

QString ResultsPanel::text() const { return isVisibleTo(parentWidget()) ? label_->text() : QString(); }

QString Digest(const QString& text, const QFontMetrics& metrics, int width) {
  QString first = text.section(QStringLiteral("; "), 0, 0).section(u'\n', 0, 0);
  if (first.size() < text.size()) first += QChar(0x2026);  // more is in the panel
  return metrics.elidedText(first, Qt::ElideRight, std::max(width, 40));
}

}  // namespace quirandelle
