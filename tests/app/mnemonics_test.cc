// Keys of the window in the user's language, run under a Russian locale and
// under C: chords never type into the outline, every item of a menu and
// every button of a dialog has a letter of its own, and the menus open by
// their letter's key in either keyboard layout.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/contents_dialog.h"
#include "app/destinations_dialog.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/page_numbers_dialog.h"
#include "app/translations.h"
#include "platform/editor.h"
#include "platform/mnemonics.h"

using namespace quirandelle;

namespace {

// "" when every text has an underlined letter that no other has, else what
// is wrong; `labels` need none, but theirs are not shared either.
QString CheckLetters(const QStringList& texts, const QStringList& labels = {}) {
  // Keeps the text along with its letter, so that a clash can name both sides.
  QMap<QChar, QString> seen;
  // Labels come after the texts and share the same map, so a label is checked against the buttons
  // as well as against other labels.
  for (const QString& text : texts + labels) {
    const QChar letter = MnemonicOf(text);
    if (letter.isNull() && !labels.contains(text)) return "no letter: " + text;
    if (letter.isNull()) continue;
    if (seen.contains(letter)) return QString("%1 and %2 share %3").arg(seen[letter], text, letter);
    seen[letter] = text;
  }
  return {};
}

QStringList ItemTexts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* a : actions) {
    // Hidden items cannot be picked and may share a letter. The part after the tab is the shown
    // key, so "&Find…\tCtrl+F" is reduced to "&Find…".
    if (!a->isSeparator() && a->isVisible()) texts << a->text().section(u'\t', 0, 0);
  }
  return texts;
}

// The buttons and the labelled fields of the dialog that `open` shows.
QString DialogLetters(const std::function<void()>& open) {
  // Stays so if no modal dialog is found, which makes the caller fail; an empty result would pass
  // for success.
  QString result = "never shown";
  // Must be queued before open(), which blocks until the dialog closes. The timer then fires
  // inside the dialog's own event loop, while the captured locals are still alive.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    QStringList texts, labels;
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
      if (b->isVisible() && !b->text().isEmpty()) texts << b->text();
    }
    for (const QLabel* l : dialog->findChildren<QLabel*>()) {
      // A label with a buddy passes its letter's key on to that field, so it competes with the
      // buttons; other labels are plain text.
      if (l->buddy() != nullptr && l->isVisible()) labels << l->text();
    }
    result = CheckLetters(texts, labels);
    // Ends the dialog's event loop, which lets open() return.
    dialog->close();
  });
  open();
  return result;
}

}  // namespace

// Each test gets a new window holding "ab" with the caret in the middle, so a letter that slips
// into the text shows up at once. The language is settled once, before any window is built.
class MnemonicsTest : public QObject {
  Q_OBJECT

  bool russian_ = false;
  AppState state_;
  std::unique_ptr<MainWindow> window_;

 private slots:
  void initTestCase() {
    InstallTranslations();
    // Qt Test runs initTestCase() before any data function, so the key table at the end can
    // already choose its rows by this flag.
    russian_ = MessagesLanguage() == "ru";
  }
  void init() {
    state_ = AppState{};
    window_ = std::make_unique<MainWindow>(state_);
    window_->show();
    window_->activateWindow();
    window_->editor()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->editor()->SetText(u"ab");
    window_->editor()->SetSelection(1, 1);
  }
  void cleanup() {
    // The menu test leaves its menu open, and it has to go before the window that owns it.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window_.reset();
  }

  void chordsNeverTypeText_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+K") << int(Qt::Key_K) << int(Qt::AltModifier);
    QTest::newRow("Alt+Shift+J") << int(Qt::Key_J) << int(Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("Ctrl+;") << int(Qt::Key_Semicolon) << int(Qt::ControlModifier);
    QTest::newRow("Meta+K") << int(Qt::Key_K) << int(Qt::MetaModifier);
  }
  void chordsNeverTypeText() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // For these keys the Qt code equals the character's own code, so Key_K becomes "K" and then
    // "k".
    const QString letter = QString(QChar(key)).toLower();
    QTest::keyClick(window_->editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Alt with a letter may have opened a menu; it is closed so that the next key press concerns
    // the editor alone.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCOMPARE(window_->editor()->toPlainText(), QString("ab"));
    // Without this second press the test would also pass if the editor took no keys at all. For K
    // the text goes from "ab" to "akb", which also shows that the chord left the caret in place.
    QTest::keyClick(window_->editor(), Qt::Key(key), Qt::NoModifier);
    QCOMPARE(window_->editor()->toPlainText(), "a" + letter + "b");  // the key itself still types
  }

  void everyMenuItemHasALetterOfItsOwn() {
    QMenuBar* bar = window_->menuBar();
    // The bar and each menu are checked separately, since letters need to differ only among items
    // shown together.
    QCOMPARE(CheckLetters(ItemTexts(bar->actions())), QString());
    for (const QAction* top : bar->actions()) {
      if (QMenu* menu = top->menu()) {
        // Lets anything connected to the menu's opening adjust its items first, without showing
        // the menu.
        emit menu->aboutToShow();
        QVERIFY2(CheckLetters(ItemTexts(menu->actions())).isEmpty(),
                 qPrintable(top->text() + ": " + CheckLetters(ItemTexts(menu->actions()))));
      }
    }
  }

  void everyDialogButtonHasALetterOfItsOwn() {
    QWidget* w = window_.get();
    const PageMap pages({{"p1", "i"}, {"p2", "1"}, {"p3", "2"}});
    // The lambdas capture by reference, which works because they run in the loop below while w and
    // pages still exist.
    std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"make portable", [&] { AskMakePortableBox(w, 3); }},
        {"save changes", [&] { AskSaveChangesBox(w, "book.djvu"); }},
        {"changed on disk", [&] { AskChangedOnDiskBox(w, "book.djvu"); }},
        {"discard to reload", [&] { AskDiscardToReloadBox(w, "book.djvu"); }},
        {"outline format", [&] { AskOutlineFormatBox(w, "x.txt", {}); }},
        {"export format", [&] { AskExportFormatBox(w, "x.txt", OutlineFormat::kHtml, {OutlineFormat::kPdftk, OutlineFormat::kList}); }},
        {"go to line", [&] { AskLineNumberBox(w, 1, 20); }},
        {"broken destinations",
         [&] {
           AskAboutBrokenDestinationsBox(w, {{3, "Intro", "#p9", "no such page"}},
                                         {{1, "#p2", "#p3", nullptr, "One"}});
         }},
        {"contents pages",
         [&] {
           Questions::ContentsAnswer answer;
           AskContentsPagesBox(w, "", pages, "", answer);
         }},
        {"page numbers",
         [&] {
           std::string ranges = "2-3: 1-2";
           AskPageNumbersBox(w, "", pages, "", "", ranges);
         }},
        {"information", [&] { ShowInformation(w, "x", "y"); }},
    };
    for (const auto& [name, open] : dialogs) {
      // Kept in a variable because asking again for the failure message would open the dialog a
      // second time.
      const QString wrong = DialogLetters(open);
      QVERIFY2(wrong.isEmpty(), qPrintable(QString(name) + ": " + wrong));
    }
  }

  // Alt with the key of a menu's letter opens it, whichever layout types:
  // under the Russian interface the Latin letter on the key of Ф opens Файл.
  void menusOpenByTheirKeyInEitherLayout_data() {
    QTest::addColumn<int>("key");
    // A and Ф are on one key, F and А on another. The Russian menu's letter is Ф, so its rows are
    // A and Ф; the English one's is F, so its rows are F and А.
    QTest::newRow("Latin layout") << int(russian_ ? Qt::Key_A : Qt::Key_F);
    QTest::newRow("Cyrillic layout") << int(russian_ ? 0x0424 /* Ф */ : 0x0410 /* А */);
  }
  void menusOpenByTheirKeyInEitherLayout() {
    QFETCH(int, key);
    const QString text = QString(QChar(key)).toLower();
    // The text the key would type is sent along with it, so a chord that leaked into the editor
    // would show in the last comparison.
    QTest::sendKeyEvent(QTest::Press, window_->editor(), Qt::Key(key), text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window_->editor(), Qt::Key(key), text, Qt::AltModifier);
    // Tries again until a popup appears or time runs out, as the menu need not be open as soon as
    // the key events return.
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->title(), QString(russian_ ? "&Файл" : "&File"));
    QCOMPARE(window_->editor()->toPlainText(), QString("ab"));
  }
};

QTEST_MAIN(MnemonicsTest)
#include "mnemonics_test.moc"
