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

  // The caret line's status in `status`: whole where it fits, else its
  // digest there and the whole here, until a status that fits (or an
  // outcome) comes.
  void ShowStatus(QLabel* status, const QString& text);
  // The last status whole.
  const QString& status() const { return status_; }

 private:
  QLabel* label_;
  bool holds_status_ = false;
  QString status_;
};

// The start of `text` as one line that fits in `width` pixels of `metrics`:
// its first clause (up to "; "), elided at the end when even that is long.
QString Digest(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace quirandelle
