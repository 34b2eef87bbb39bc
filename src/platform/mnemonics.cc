/*
 * Makes mnemonics work when the keyboard is in the other of two layouts, Latin or Russian, and
 * gives dialog buttons mnemonics they lack. LayoutMnemonics::eventFilter is where events come in:
 * a dialog being shown goes to AssignMnemonics, while a key press is translated by its place on
 * the keyboard and looked up in the open menu or the menu bar. The letter as typed has precedence,
 * and the translated one is tried only when no action answers to it.
 */
#include "platform/mnemonics.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <string_view>

namespace quirandelle {
namespace {

// Key by key: the Latin letters and the Russian ones on the same keys.
constexpr std::u16string_view kLatin = u"QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`";
// Paired with kLatin by index, so both strings must keep the same length and order.
constexpr std::u16string_view kCyrillic = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";

// The action among `actions` whose mnemonic is `letter`.
QAction* WithMnemonic(const QList<QAction*>& actions, QChar letter) {
  // MnemonicOf returns a null character for a text without a mnemonic, so a null letter would
  // match the first such action.
  if (letter.isNull()) return nullptr;
  for (QAction* a : actions) {
    if (a->isVisible() && a->isEnabled() && MnemonicOf(a->text()) == letter) return a;
  }
  return nullptr;
}

}  // namespace

// Works in both directions and ignores case: F and А both stand at index 15, so each gives the
// other. A character in neither row, such as a digit, gives a null QChar.
QChar OtherLayoutLetter(QChar letter) {
  const char16_t c = letter.toUpper().unicode();
  if (size_t i = kLatin.find(c); i != std::u16string_view::npos) return QChar(kCyrillic[i]);
  if (size_t i = kCyrillic.find(c); i != std::u16string_view::npos) return QChar(kLatin[i]);
  return {};
}

QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    // For "Save && E&xit" the doubled sign is skipped and the result is X.
    if (text[i + 1] != u'&') return text[i + 1].toUpper();
    ++i;  // "&&" is an ampersand
  }
  return {};
}

void AssignMnemonics(QWidget* dialog) {
  QString used;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) used += MnemonicOf(label->text());
  }
  for (const QGroupBox* box : dialog->findChildren<QGroupBox*>()) used += MnemonicOf(box->title());
  const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
  for (const QAbstractButton* b : buttons) used += MnemonicOf(b->text());
  for (QAbstractButton* b : buttons) {
    const QString text = b->text();
    // Buttons that have a mnemonic keep it, so showing the same dialog again does not reassign
    // letters.
    if (text.isEmpty() || !MnemonicOf(text).isNull()) continue;
    // The first letter of a word if one is free, else any letter.
    qsizetype at = -1;
    // With S and C taken, "Save copy" finds no free word start in the first pass and gets A in the
    // second.
    for (int pass = 0; pass < 2 && at < 0; ++pass) {
      for (qsizetype i = 0; i < text.size(); ++i) {
        const bool starts_word = i == 0 || !text[i - 1].isLetterOrNumber();
        if (text[i].isLetterOrNumber() && (pass == 1 || starts_word) && !used.contains(text[i].toUpper())) {
          at = i;
          break;
        }
      }
    }
    if (at < 0) continue;
    used += text[at].toUpper();
    QString marked = text;
    marked.replace(u'&', QStringLiteral("&&"));
    marked.insert(at + text.left(at).count(u'&'), u'&');
    b->setText(marked);
  }
}

// The menu bar is the parent and so deletes this object with itself.
LayoutMnemonics::LayoutMnemonics(QMenuBar* bar) : QObject(bar), bar_(bar) {}

bool LayoutMnemonics::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* dialog = qobject_cast<QDialog*>(watched); dialog != nullptr && qobject_cast<QFileDialog*>(dialog) == nullptr) {
      AssignMnemonics(dialog);
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const int code = key->key();
  // Qt gives keys such as Escape and the arrows codes above 0xFFFF, which would not fit a QChar.
  if (code <= 0 || code > 0xFFFF) return false;
  const QChar letter = QChar(code).toUpper();
  const QChar other = OtherLayoutLetter(letter);
  if (other.isNull()) return false;
  const Qt::KeyboardModifiers modifiers =
      key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    // A menu of the window that is open: its own letters come first.
    if (watched != menu || (modifiers & ~Qt::ShiftModifier) || WithMnemonic(menu->actions(), letter)) return false;
    QAction* item = WithMnemonic(menu->actions(), other);
    if (item == nullptr) return false;
    if (item->menu() != nullptr) {
      menu->setActiveAction(item);
    } else {
      // The menu closes before the action runs, so a dialog the action opens does not appear under
      // it.
      menu->hide();
      item->trigger();
    }
    return true;
  }
  // Only plain Alt counts, and only in the menu bar's own window. The cast relies on the
  // isWidgetType check above.
  if (modifiers != Qt::AltModifier || static_cast<QWidget*>(watched)->window() != bar_->window()) return false;
  if (QApplication::activeModalWidget() != nullptr) return false;
  if (WithMnemonic(bar_->actions(), letter) != nullptr) return false;
  QAction* item = WithMnemonic(bar_->actions(), other);
  if (item == nullptr) return false;
  if (item->menu() != nullptr) {
    bar_->setActiveAction(item);
  } else {
    item->trigger();
  }
  // Returning true consumes the key, so the focused widget does not receive it as well.
  return true;
}

}  // namespace quirandelle
