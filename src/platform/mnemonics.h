// Mnemonics in either keyboard layout: a menu titled in Russian opens by its
// underlined letter's key while the layout types Latin letters, and an
// English one while it types Cyrillic. The keys are matched by their place
// on the standard Russian keyboard, whose letters share keys with Latin ones.
#pragma once

#include <QChar>
#include <QObject>

class QMenuBar;

namespace quirandelle {

// The letter on the same key in the other layout (upper case), or 0.
QChar OtherLayoutLetter(QChar letter);
// The underlined letter of an item's text ("&File" -> F), or 0.
QChar MnemonicOf(const QString& text);

// Gives each button of `dialog` that has no underlined letter the first
// free one of its text, so that no two share a letter.
void AssignMnemonics(QWidget* dialog);

// Installed on the application for the window of `bar`: Alt with a letter
// no mnemonic took opens the bar's item whose letter shares the key; a
// letter in an open menu likewise picks its item. Every dialog but Qt's
// file dialog gets its buttons' letters as it shows.
class LayoutMnemonics : public QObject {
 public:
  explicit LayoutMnemonics(QMenuBar* bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenuBar* bar_;
};

}  // namespace quirandelle
