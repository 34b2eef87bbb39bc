// What the empty text says until there is text: how to open a document,
// what a line looks like, the keys that matter first and where the help is.
#pragma once

#include <QLabel>
#include <functional>

namespace quirandelle {

class Editor;

class EmptyTextHint : public QLabel {
 public:
  // `open_help` runs when the hint's link to the help is clicked.
  EmptyTextHint(Editor* editor, std::function<void()> open_help);
  // Shown exactly while the text is empty.
  void Update();
  // The document open (its file name; empty for none): what the hint says
  // to do differs once one is.
  void SetDocument(const QString& name);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Editor* editor_;
  QString document_ = QStringLiteral("\n");  // none set yet
};

}  // namespace quirandelle
