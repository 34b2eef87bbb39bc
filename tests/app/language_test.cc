// The window in the user's language, run twice by the test command: under a
// Russian locale every text checked here is Russian, under C it is exactly
// the English one. The menus, a message, the status bar and the help.
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/translations.h"
#include "outline/text_fault.h"
#include "platform/editor.h"

using namespace quirandelle;

class LanguageTest : public QObject {
  Q_OBJECT

  bool russian_ = false;

 private slots:
  void initTestCase() {
    InstallTranslations();
    russian_ = MessagesLanguage() == "ru";
    qInfo("messages language: %s", MessagesLanguage().c_str());
  }

  void menusAreInTheUsersLanguage() {
    AppState state;
    MainWindow window(state);
    QStringList bar;
    for (const QAction* a : window.menuBar()->actions()) bar << a->text();
    const QStringList english = {"&Open", "&Save", "&File", "&Edit", "&View", "O&utline", "&Help"};
    const QStringList russian = {"&Открыть", "&Сохранить", "&Файл", "&Правка", "&Вид", "О&главление", "&Справка"};
    QCOMPARE(bar, russian_ ? russian : english);
    QCOMPARE(window.action(kFind)->text(),
             QString(russian_ ? "&Найти…\tCtrl+F" : "&Find…\tCtrl+F"));
  }

  // A message built without Qt, a status line and a fault, through the
  // same translator.
  void messagesAndTheStatusBarAreInTheUsersLanguage() {
    AppState state;
    MainWindow window(state);
    std::vector<QString> messages;
    window.dialogs.show_message = [&](QWidget*, const QString&, const QString& text) { messages.push_back(text); };
    window.Dispatch(kContentsFromPages);
    QCOMPARE(messages.size(), size_t(1));
    QCOMPARE(messages[0], QString(russian_ ? "Сначала откройте документ: печатное оглавление читается с его страниц."
                                           : "Open a document first: its printed contents are read from its pages."));
    window.editor()->SetText(u"A\u25A0x");
    window.Dispatch(kNextProblem);
    QCOMPARE(window.StatusText(), QString(russian_ ? "⚠ строка 1, столбец 3: здесь ожидается число"
                                                   : "⚠ line 1, column 3: a number is expected here"));
    QCOMPARE(QString::fromStdString(DescribeFault({"the page must be 1 or more", 2, 4})),
             QString(russian_ ? "строка 2, столбец 4: страница должна быть не меньше 1"
                              : "line 2, column 4: the page must be 1 or more"));
  }

  // The help in the user's language, where it has been written in it.
  void helpIsInTheUsersLanguage() {
    AppState state;
    state.program_directory = QUIRANDELLE_PROGRAM_DIRECTORY;
    MainWindow window(state);
    std::string opened;
    window.desktop.open_file = [&](const std::string& path) {
      opened = path;
      return true;
    };
    window.Dispatch(kHelp);
    QCOMPARE(QString::fromStdString(opened),
             QString(QUIRANDELLE_PROGRAM_DIRECTORY) + (russian_ ? "/help_ru.txt" : "/help.txt"));
    QFile file(QString::fromStdString(opened));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    QVERIFY(help.contains(russian_ ? "КЛАВИШИ" : "THE KEYS"));
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
