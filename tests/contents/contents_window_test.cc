// Contents from Pages in the real window (offscreen) on documents the test
// makes with cjb2 and gives a text layer with djvused. Only the dialog's
// answers are stand-ins.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "app/contents_dialog.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "platform/editor.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::Marked;
using quirandelle::testing::PrintOutline;
using quirandelle::testing::TempDir;

namespace {

// "One .... 1" and "Two .... 3" on one contents page.
const char* kContentsPage =
    "(page 0 0 2550 3300\n"
    " (line 300 2900 2100 2940 (word 300 2900 500 2940 \"One\")"
    " (word 520 2900 1900 2906 \"..........\") (word 2080 2900 2100 2940 \"1\"))\n"
    " (line 300 2800 2100 2840 (word 300 2800 500 2840 \"Two\")"
    " (word 520 2800 1900 2806 \"..........\") (word 2080 2800 2100 2840 \"3\")))\n";

// A contents page under its heading, with five entries.
const char* kLongContentsPage =
    "(page 0 0 2550 3300\n"
    " (line 300 3000 900 3040 (word 300 3000 900 3040 \"Contents\"))\n"
    " (line 300 2900 2100 2940 (word 300 2900 500 2940 \"One\") (word 2080 2900 2100 2940 \"1\"))\n"
    " (line 300 2800 2100 2840 (word 300 2800 500 2840 \"Two\") (word 2080 2800 2100 2840 \"2\"))\n"
    " (line 300 2700 2100 2740 (word 300 2700 500 2740 \"Three\") (word 2080 2700 2100 2740 \"3\"))\n"
    " (line 300 2600 2100 2640 (word 300 2600 500 2640 \"Four\") (word 2080 2600 2100 2640 \"4\"))\n"
    " (line 300 2500 2100 2540 (word 300 2500 500 2540 \"Five\") (word 2080 2500 2100 2540 \"5\")))\n";

const char* kBookOutline = R"((bookmarks ("Cover" "#p1.djvu") ("Notes" "#6")))";
const char* kPlainOutline = R"((bookmarks ("A" "notes.djvu#2") ("B" "notes.djvu#3") ("C" "#5")))";
const char* kCoverOutline = R"((bookmarks ("Cover" "#1")))";

}  // namespace

class ContentsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  std::unique_ptr<MainWindow> window_;
  std::vector<size_t> portable_asked_;
  Questions::PortableAnswer portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
  std::vector<Questions::ContentsAnswer> answers_;  // given in turn; then Cancel
  std::vector<QString> problems_;                     // what each ask showed
  std::vector<QString> messages_;
  // The real dialog, for the tests that look at it.
  decltype(FakeQuestions::ask_contents_pages) real_dialog_ = [](QWidget* owner, const std::string& document,
                                                                const PageMap& pages, const QString& problem,
                                                                Questions::ContentsAnswer& answer) {
    return AskContentsPagesBox(owner, document, pages, problem, answer);
  };

  Editor* editor() { return window_->editor(); }
  void CaretAt(int line, bool end) {
    const Selection span = editor()->LineSpan(line);
    const int32_t at = end ? span.end : span.start;
    editor()->SetSelection(at, at);
  }
  std::string MakeBook(const std::string& name, const std::vector<std::string>& titles,
                       const char* outline) {
    const std::string path = *dir_ / name;
    testing::MakeDjvuDocument(path, 8);
    if (!titles.empty()) testing::SetPageTitles(path, titles);
    testing::SetPageText(path, 2, kContentsPage);
    testing::SetOutline(path, outline);
    return path;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    state_ = AppState{};
    state_.program_directory = dir_->path();
    state_.view_settings_path = *dir_ / "view.ini";
    answers_.clear();
    problems_.clear();
    messages_.clear();
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    questions_.show_message = [this](QWidget*, const QString&, const QString& text) {
      messages_.push_back(text);
    };
    portable_asked_.clear();
    portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
    // Destinations that viewers read differently stay as they are unless a
    // test asks otherwise; the count asked about is kept.
    questions_.ask_make_portable = [this](QWidget*, size_t count) {
      portable_asked_.push_back(count);
      return portable_answer_;
    };
    questions_.ask_contents_pages = [this](QWidget*, const std::string&, const PageMap&, const QString& problem,
                                           Questions::ContentsAnswer& answer) {
      problems_.push_back(problem);
      if (answers_.empty()) return false;
      answer = answers_.front();
      answers_.erase(answers_.begin());
      return true;
    };
  }
  void cleanup() {
    window_.reset();
    dir_.reset();
  }

  // Through the page titles, below a line whose page name the new lines must
  // not take; a wrong page first, and the dialog says what was wrong.
  void insertsAtTheCaretAsOneUndoStepAndStoresNothing() {
    const std::string book = MakeBook("book.djvu", {"", "i", "1", "2", "3", "4", "5", "6"},
                                      kBookOutline);
    const std::string stored = PrintOutline(book);
    window_->OpenDocument(book);
    const std::u16string opened = editor()->Text();
    QCOMPARE(Marked(opened), std::string("Cover■-#p1.djvu↵Notes■-■6"));
    CaretAt(0, true);
    answers_ = {{"9", ""}, {"2", ""}};
    window_->Dispatch(kContentsFromPages);
    QCOMPARE(problems_, (std::vector<QString>{"", "page 9: the document has 8 pages"}));
    QCOMPARE(Marked(editor()->Text()), std::string("Cover■-#p1.djvu↵One■-■p1↵Two■p3↵Notes■-■6"));
    QVERIFY(editor()->document()->isModified());
    QVERIFY(window_->isWindowModified());
    QCOMPARE(window_->statusBar()->currentMessage(),
             QString::fromUtf8("2 of 2 entries from the contents confirmed on their pages\u2026"));
    QCOMPARE(PrintOutline(book), stored);
    CaretAt(1, false);
    // Every viewer opens the drafted line on the page the contents name.
    QCOMPARE(window_->StatusText(), QString("→ page 1 (3 of 8) · p3.djvu"));
    editor()->undo();
    QVERIFY(editor()->Text() == opened);
  }

  // Under an offset, above lines that take a file part and count pages from
  // the lines above them: those lines lead where they did, in one step.
  void linesBelowKeepTheirDestinations() {
    const std::string book = MakeBook("plain.djvu", {}, kPlainOutline);
    window_->OpenDocument(book);
    const std::u16string opened = editor()->Text();
    QCOMPARE(Marked(opened), std::string("A■-notes.djvu■2↵B■3↵C■-■5"));
    CaretAt(1, false);
    answers_ = {{"2", "+1"}};
    window_->Dispatch(kContentsFromPages);
    QCOMPARE(Marked(editor()->Text()),
             std::string("A■-notes.djvu■2↵One■-■1+1↵Two■4+0↵B■-notes.djvu■3↵C■-■5"));
    QVERIFY(window_->controller().Save());
    QCOMPARE(QString::fromStdString(PrintOutline(book)),
             QString("(bookmarks\n (\"A\"\n  \"notes.djvu#2\" )\n (\"One\"\n  \"#2\" )\n"
                     " (\"Two\"\n  \"#4\" )\n (\"B\"\n  \"notes.djvu#3\" )\n (\"C\"\n  \"#5\" ) )\n"));
    editor()->undo();
    QVERIFY(editor()->Text() == opened);
  }

  // The dialog itself: the pages listed with their labels, a choice in the
  // list written into the pages field, and what was wrong shown in it.
  void dialogListsPagesWithLabelsAndTakesAChoice() {
    const std::string book = MakeBook("book.djvu", {"", "i", "1", "2", "3", "4", "5", "6"},
                                      kBookOutline);
    questions_.ask_contents_pages = real_dialog_;
    window_->OpenDocument(book);
    QStringList listed;
    QString problem_shown;
    bool checked = false;
    // The dialog comes once the pages that read as contents were looked for.
    QTimer wait;
    wait.setInterval(20);
    QObject::connect(&wait, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->findChild<QListWidget*>("document_pages") == nullptr) return;
      wait.stop();
      auto* list = dialog->findChild<QListWidget*>("document_pages");
      auto* pages = dialog->findChild<QLineEdit*>("pages");
      auto* problem = dialog->findChild<QLabel*>("problem");
      QVERIFY(list && pages && problem);
      for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
      problem_shown = problem->isVisible() ? problem->text() : QString();
      list->item(1)->setSelected(true);
      list->item(2)->setSelected(true);
      QCOMPARE(pages->text(), QString("2-3"));
      pages->setText("2");
      checked = true;
      dialog->accept();
    });
    wait.start();
    window_->Dispatch(kContentsFromPages);
    QVERIFY(checked);
    QCOMPARE(listed.size(), 8);
    QCOMPARE(listed[0], QString("1"));
    QCOMPARE(listed[1], QString::fromUtf8("2  ·  i"));
    QCOMPARE(listed[7], QString::fromUtf8("8  ·  6"));
    QCOMPARE(problem_shown, QString());
    QCOMPARE(Marked(editor()->Text()), std::string("One■p1↵Two■p3↵Cover■-#p1.djvu↵Notes■-■6"));
  }

  // The pages that read as contents are proposed, chosen in the list and
  // shown as small pictures.
  void dialogProposesThePagesFoundWithTheirPictures() {
    const std::string book = MakeBook("found.djvu", {}, kCoverOutline);
    testing::SetPageText(book, 3, kLongContentsPage);
    questions_.ask_contents_pages = real_dialog_;
    window_->OpenDocument(book);
    QString pages_shown, found_shown;
    QList<int> selected;
    bool pictures = false, same_when_chosen = false;
    int polls = 0, picture_width = 0, grown_width = 0, full_width = 0;
    QTimer wait;
    wait.setInterval(20);
    QObject::connect(&wait, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->findChild<QListWidget*>("document_pages") == nullptr) return;
      auto* list = dialog->findChild<QListWidget*>("document_pages");
      // Pictures come one by one while the dialog waits, the pages in view
      // first: the proposed page is at the top.
      if (list->item(2)->icon().isNull() && ++polls < 500) return;
      wait.stop();
      pictures = !list->item(2)->icon().isNull();
      // Large enough to tell a page of contents by, chosen or not the same
      // picture, and larger as the dialog grows.
      picture_width = list->item(2)->icon().actualSize(list->iconSize()).width();
      const QImage normal = list->item(2)->icon().pixmap(list->iconSize(), QIcon::Normal).toImage();
      const QImage chosen = list->item(2)->icon().pixmap(list->iconSize(), QIcon::Selected).toImage();
      same_when_chosen = normal == chosen;
      dialog->resize(dialog->width() + 400, dialog->height());
      QApplication::processEvents();
      grown_width = list->iconSize().width();
      // Enter or a double-click on a page shows it full size.
      QTimer::singleShot(100, [&] {
        if (auto* page = qobject_cast<QDialog*>(QApplication::activeModalWidget()); page && page->objectName() == "page") {
          const auto* picture = page->findChild<QLabel*>();
          full_width = picture && !picture->pixmap().isNull() ? picture->pixmap().width() : -1;
          page->close();
        }
      });
      emit list->itemActivated(list->item(2));
      pages_shown = dialog->findChild<QLineEdit*>("pages")->text();
      found_shown = dialog->findChild<QLabel*>("found")->text();
      for (QListWidgetItem* item : list->selectedItems()) selected << list->row(item);
      dialog->reject();
    });
    wait.start();
    window_->Dispatch(kContentsFromPages);
    QVERIFY(pictures);
    QVERIFY2(picture_width >= 150, qPrintable(QString::number(picture_width)));
    QVERIFY2(grown_width > picture_width, qPrintable(QString::number(grown_width)));
    QVERIFY(same_when_chosen);
    QVERIFY2(full_width > grown_width, qPrintable(QString::number(full_width)));
    QCOMPARE(pages_shown, QString("3"));
    QCOMPARE(found_shown, QString("Page 3 reads as a table of contents: check it in the picture."));
    QCOMPARE(selected, QList<int>{2});
  }

  // Headings from Pages: the body's headings put in at the caret as one
  // undo step, each to its page, with what was read said; a document
  // without text and without print says why, and nothing changes.
  void headingsFromPagesPutsInTheHeadingsOfTheBody() {
    const std::string book = *dir_ / "book.djvu";
    testing::MakeDjvuDocument(book, 3);
    testing::SetPageText(book, 1, testing::PageTextWithLines({{70, "1 Lines"}}));
    testing::SetPageText(book, 2, testing::PageTextWithLines({{40, "running text"}, {50, "1.1 Straight Lines"}}));
    testing::SetPageText(book, 3, testing::PageTextWithLines({{70, "2 Shapes"}}));
    testing::SetOutline(book, "(bookmarks (\"Cover\" \"#1\"))");
    window_->OpenDocument(book);
    CaretAt(0, true);
    window_->Dispatch(kHeadingsFromPages);
    QCOMPARE(Marked(editor()->Text()), std::string("Cover■1↵1 Lines■1↵→1.1 Straight Lines■2↵2 Shapes■3"));
    QCOMPARE(window_->statusBar()->currentMessage(), QString("3 headings from 3 pages; 3 of 3 headings confirmed by the book's numbering and type"));
    QVERIFY(messages_.empty());
    editor()->undo();
    QCOMPARE(Marked(editor()->Text()), std::string("Cover■1"));

    const std::string blank = MakeBook("blank.djvu", {}, kCoverOutline);
    window_->OpenDocument(blank);
    window_->Dispatch(kHeadingsFromPages);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY2(messages_.front().contains("heading"), qPrintable(messages_.front()));
    QCOMPARE(Marked(editor()->Text()), std::string("Cover■1"));
    QVERIFY(!editor()->document()->isModified());
  }

  // A contents that lists the chapters only, filled in with the headings
  // the body prints beneath each chapter when the dialog says so; the
  // chapters' own headings are not put in twice.
  void theBodysHeadingsGoBeneathAContentsOfChapters() {
    const std::string book = MakeBook("book.djvu", {"", "i", "1", "2", "3", "4", "5", "6"}, kCoverOutline);
    testing::SetPageText(book, 3, testing::PageTextWithLines({{70, "One"}, {40, "running text"}, {50, "Alpha Part"}}));
    testing::SetPageText(book, 4, testing::PageTextWithLines({{50, "Beta Part"}}));
    testing::SetPageText(book, 5, testing::PageTextWithLines({{70, "Two"}}));
    testing::SetPageText(book, 6, testing::PageTextWithLines({{50, "Gamma Part"}}));
    window_->OpenDocument(book);
    CaretAt(0, true);
    Questions::ContentsAnswer answer{"2", ""};
    answer.add_headings = true;
    answers_ = {answer};
    window_->Dispatch(kContentsFromPages);
    QCOMPARE(Marked(editor()->Text()),
             std::string("Cover■1↵One■p1↵→Alpha Part■p1↵→Beta Part■p2↵Two■p3↵→Gamma Part■p4"));
    QVERIFY2(window_->ResultsText().endsWith("; 3 headings of the body added beneath the entries"),
             qPrintable(window_->ResultsText()));
    editor()->undo();
    QCOMPARE(Marked(editor()->Text()), std::string("Cover■1"));
  }

  void saysWhyNothingCameAndChangesNothing() {
    window_->Dispatch(kContentsFromPages);
    QCOMPARE(messages_, (std::vector<QString>{
                            "Open a document first: its printed contents are read from its pages."}));
    QVERIFY(problems_.empty());

    const std::string book = MakeBook("book.djvu", {}, kCoverOutline);
    window_->OpenDocument(book);
    answers_ = {{"5-6", ""}, {"2", "x"}, {"2", ""}};
    window_->Dispatch(kContentsFromPages);
    QCOMPARE(problems_, (std::vector<QString>{
                            "", "pages 5-6 have no text layer, and OCR read no text on them", "the offset is a whole number, such as 14 or -2",
                            "the printed page numbers cannot be turned into pages: no printed page "
                            "numbers were found on the pages around the contents. Give the offset: "
                            "the document's page number minus the printed one"}));
    QCOMPARE(Marked(editor()->Text()), std::string("Cover■1"));
    QVERIFY(!editor()->document()->isModified());
  }
};

QTEST_MAIN(ContentsWindowTest)
#include "contents_window_test.moc"
