// The window in the user's language, run twice by the test command: under a
// Russian locale every text checked here is Russian, under C it is exactly
// the English one. The menus, a message, the status bar and the help.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QStatusBar>
#include <QtTest>

#include "app/commands.h"
#include "app/contents_dialog.h"
#include "app/destinations_dialog.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/page_numbers_dialog.h"
#include "app/translations.h"
#include "outline/text_fault.h"
#include "platform/editor.h"

#include "support/fake_questions.h"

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
    const QStringList english = {"O&pen", "&Save", "&File", "&Edit", "&View", "&Outline", "&Help"};
    const QStringList russian = {"&Открыть", "Со&хранить", "&Файл", "&Правка", "&Вид", "О&главление", "&Справка"};
    QCOMPARE(bar, russian_ ? russian : english);
    QCOMPARE(window.action(kFind)->text(),
             QString(russian_ ? "&Найти…\tCtrl+F" : "&Find…\tCtrl+F"));
  }

  // A message built without Qt, a status line and a fault, through the
  // same translator.
  void messagesAndTheStatusBarAreInTheUsersLanguage() {
    AppState state;
    FakeQuestions questions;
    std::vector<QString> messages;
    questions.show_message = [&](QWidget*, const QString&, const QString& text) { messages.push_back(text); };
    MainWindow window(state, &questions);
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
  // At the default size, in either language, no visible text is cut: the
  // window's and every dialog's labels and buttons, and the dialogs'
  // titles beside the frame's buttons.
  void noVisibleTextIsCut() {
    AppState state;
    MainWindow window(state);
    window.resize(720, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList cut;
    const auto look = [&cut](QWidget* top) {
      const QFontMetrics title(QApplication::font());
      if (top->isWindow() && title.horizontalAdvance(top->windowTitle()) + 120 > top->width()) {
        cut << "title: " + top->windowTitle() + QString(" (%1 of %2)").arg(title.horizontalAdvance(top->windowTitle())).arg(top->width());
      }
      // The file dialog's places ("Computer").
      if (auto* places = top->findChild<QAbstractItemView*>("sidebar"); places && places->isVisible()) {
        for (int row = 0; row < places->model()->rowCount(); ++row) {
          const QModelIndex place = places->model()->index(row, 0);
          const int needs = places->fontMetrics().horizontalAdvance(place.data().toString()) + places->iconSize().width() + 12;
          if (needs > places->viewport()->width()) cut << "place: " + place.data().toString();
        }
      }
      for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && !label->text().isEmpty() &&
                                                    label->textFormat() != Qt::RichText &&
                                                    label->width() < label->sizeHint().width()) {
          cut << "label: " + label->text();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button && !button->text().isEmpty() && button->width() < button->sizeHint().width()) {
          cut << "button: " + button->text();
        }
      }
    };
    look(&window);
    // Each question as it shows, then closed.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr || !dialog->isVisible()) return;
      poll.stop();
      QApplication::processEvents();  // laid out at its size
      look(dialog);
      dialog->close();
    });
    const auto on_show = [&] { poll.start(); };
    on_show();
    AskLineNumberBox(&window, 1, 2000);
    on_show();
    AskSaveChangesBox(&window, "a book with a long name.djvu");
    on_show();
    AskChangedOnDiskBox(&window, "book.djvu");
    on_show();
    AskDiscardToReloadBox(&window, "book.djvu");
    on_show();
    AskMakePortableBox(&window, 12);
    on_show();
    AskAboutBrokenDestinationsBox(&window, {{3, "Chapter 1", "#120", "the document has 8 pages"}},
                                  {{4, "#2", "#3", nullptr, "Two"}});
    const PageMap pages({{"p1.djvu", ""}, {"p2.djvu", "i"}, {"p3.djvu", "1"}});
    on_show();
    Questions::ContentsAnswer answer;
    AskContentsPagesBox(&window, {}, pages, {}, answer);
    on_show();
    std::string ranges = "3-: 1";
    AskPageNumbersBox(&window, {}, pages, {}, {}, ranges);
    on_show();
    AskExportFormatBox(&window, "outline.txt", OutlineFormat::kHtml, {OutlineFormat::kPdftk, OutlineFormat::kList});
    on_show();
    AskOutlineFormatBox(&window, "outline.txt", {});
    on_show();
    ChooseOutlineFileBox(&window, QDir::tempPath().toStdString());
    on_show();
    ChooseDocumentToOpenBox(&window, QDir::tempPath().toStdString() + "/");
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
  }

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
    // An example of a line ("Title■-notes.djvu■3") stands apart from what
    // it is said to mean, by two spaces at least.
    for (const QString& line : help.split(u'\n')) {
      if (!line.startsWith("  ") || line[2].isSpace()) continue;
      const qsizetype end = line.indexOf(u' ', 2);
      if (end < 0 || !line.mid(2, end - 2).contains(QChar(0x25A0))) continue;
      QVERIFY2(end + 1 >= line.size() || line[end + 1] == u' ', qPrintable(line));
    }
  }

  // Qt's own dialogs (the file dialog's) speak the user's language too.
  void qtsOwnTextsAreInTheUsersLanguage() {
    const QString look_in = QCoreApplication::translate("QFileDialog", "Look in:");
    QCOMPARE(look_in != "Look in:", russian_);
    const QString computer = QCoreApplication::translate("QFileSystemModel", "My Computer");
    QCOMPARE(computer != "My Computer", russian_);
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
