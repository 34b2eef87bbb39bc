// Under the text: an outcome too long for the status line (a draft's
// summary, what a check or an import could not do), shown whole until the
// next one or until it is closed.
#pragma once

#include <QFrame>

class QLabel;

namespace quirandelle {

class ResultsPanel : public QFrame {
 public:
  explicit ResultsPanel(QWidget* parent);
  // Shows `text` whole; an empty text closes the panel.
  void Show(const QString& text);
  QString text() const;

 private:
  QLabel* label_;
};

// The start of `text` as one line that fits in `width` pixels of `metrics`:
// its first clause (up to "; "), elided at the end when even that is long.
QString Digest(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace quirandelle
