// Insert Outline From File and Export Outline in the real window (offscreen),
// on a document made with cjb2 whose outline djvused stores. Only the file
// choosers and the question of the format are stand-ins.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands.h"
#include "app/dialogs.h"
#include "app/view_settings.h"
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

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Its second line takes the first one's file part.
const char* kOutline = R"((bookmarks ("A" "notes.djvu#2") ("B" "notes.djvu#3") ("C" "#5")))";

}  // namespace

class FormatsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  std::unique_ptr<MainWindow> window_;
  std::string file_;                          // what the choosers answer
  std::optional<OutlineFormat> format_asked_;  // what the question answers
  std::vector<std::vector<OutlineFormat>> asked_;
  std::vector<std::string> offered_folders_;  // where Insert and Export started
  OutlineFormat export_format_ = OutlineFormat::kPdftk;
  std::vector<OutlineFormat> offered_formats_;  // what each Export dialog was offered first
  std::vector<QString> messages_;

  Editor* editor() { return window_->editor(); }
  void CaretAt(int line, bool end) {
    const Selection span = editor()->LineSpan(line);
    const int32_t at = end ? span.end : span.start;
    editor()->SetSelection(at, at);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    state_ = AppState{};
    state_.program_directory = dir_->path();
    state_.view_settings_path = *dir_ / "view.ini";
    messages_.clear();
    asked_.clear();
    offered_formats_.clear();
    offered_folders_.clear();
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    questions_.show_message = [this](QWidget*, const QString&, const QString& text) {
      messages_.push_back(text);
    };
    questions_.choose_outline_file = [this](QWidget*, const std::string& folder) {
      offered_folders_.push_back(folder);
      return file_;
    };
    questions_.ask_outline_format = [this](QWidget*, const QString&, const std::vector<OutlineFormat>& likely) {
      asked_.push_back(likely);
      return format_asked_;
    };
    questions_.choose_export_file = [this](QWidget*, OutlineFormat& format, const std::string& folder) {
      offered_formats_.push_back(format);
      offered_folders_.push_back(folder);
      format = export_format_;
      return file_;
    };
    const std::string book = *dir_ / "book.djvu";
    testing::MakeDjvuDocument(book, 8);
    testing::SetOutline(book, kOutline);
    window_->OpenDocument(book);
  }
  void cleanup() {
    window_.reset();
    dir_.reset();
  }

  // Below a line whose file part the next line takes: the inserted entries
  // lead to pages of this document, the line below where it led, all in one
  // undo step; what the file could not say is listed.
  void insertsAtTheCaretAndTheLinesBelowKeepTheirDestinations() {
    const std::u16string opened = editor()->Text();
    QCOMPARE(Marked(opened), std::string("A■-notes.djvu■2↵B■3↵C■-■5"));
    file_ = *dir_ / "bookmarks.txt";
    testing::WriteFileBytes(file_,
                            "InfoBegin\nInfoKey: Title\nInfoValue: X\nBookmarkBegin\nBookmarkTitle: Часть 1\n"
                            "BookmarkLevel: 1\nBookmarkPageNumber: 4\nBookmarkBegin\nBookmarkTitle: Deep\n"
                            "BookmarkLevel: 3\nBookmarkPageNumber: 6\n");
    CaretAt(0, true);
    window_->Dispatch(kInsertOutline);
    QVERIFY(asked_.empty());  // the records say what they are
    QCOMPARE(Marked(editor()->Text()), std::string("A■-notes.djvu■2↵Часть 1■-■4↵→Deep■6↵B■-notes.djvu■3↵C■-■5"));
    QCOMPARE(window_->statusBar()->currentMessage(), QString("2 entries put in from bookmarks.txt (pdftk)"));
    QCOMPARE(messages_.size(), size_t(1));
    QVERIFY2(messages_[0].contains("line 8: the entry is more than one level deeper"), qPrintable(messages_[0]));
    QVERIFY(window_->controller().Save());
    QCOMPARE(QString::fromStdString(PrintOutline(*dir_ / "book.djvu")),
             QString("(bookmarks\n (\"A\"\n  \"notes.djvu#2\" )\n (\"\\320\\247\\320\\260\\321\\201\\321\\202\\321\\214 1\"\n"
                     "  \"#4\"\n  (\"Deep\"\n   \"#6\" ) )\n (\"B\"\n  \"notes.djvu#3\" )\n (\"C\"\n  \"#5\" ) )\n"));
    editor()->undo();
    QVERIFY(editor()->Text() == opened);
  }

  // A PDF outline's page numbers count pages from the first: inserted into a
  // document whose pages carry numeric titles, each entry opens that very
  // page in every viewer, not the page titled so; a page past the last is
  // named.
  void aPdfOutlineOpensItsPhysicalPagesUnderPageTitles() {
    const std::string book = *dir_ / "titled.djvu";
    testing::MakeDjvuDocument(book, 8);
    // Page 1 unlabelled, ii, then the body's 1 to 6 on pages 3 to 8.
    testing::SetPageTitles(book, {"", "ii", "1", "2", "3", "4", "5", "6"});
    window_->OpenDocument(book);
    file_ = *dir_ / "bookmarks.txt";
    testing::WriteFileBytes(file_,
                            "BookmarkBegin\nBookmarkTitle: Start\nBookmarkLevel: 1\nBookmarkPageNumber: 1\n"
                            "BookmarkBegin\nBookmarkTitle: Getting started\nBookmarkLevel: 1\nBookmarkPageNumber: 6\n"
                            "BookmarkBegin\nBookmarkTitle: End\nBookmarkLevel: 1\nBookmarkPageNumber: 8\n"
                            "BookmarkBegin\nBookmarkTitle: Past\nBookmarkLevel: 1\nBookmarkPageNumber: 9\n");
    window_->Dispatch(kInsertOutline);
    QCOMPARE(Marked(editor()->Text()), std::string("Start■01↵Getting started■p4↵End■p6↵Past■9"));
    QCOMPARE(messages_.size(), size_t(1));
    QVERIFY2(messages_[0].contains("page 9: the document has 8 pages"), qPrintable(messages_[0]));
    const std::vector<std::pair<int, int>> lands = {{1, 1}, {2, 6}, {3, 8}};
    for (const auto& [line, page] : lands) {
      CaretAt(line - 1, false);
      QVERIFY2(window_->StatusText().contains(QString("%1 of 8) · p%1.djvu").arg(page)) ||
                   window_->StatusText().startsWith(QString("→ page %1 of 8").arg(page)),
               qPrintable(window_->StatusText()));
      QVERIFY2(!window_->StatusText().contains("viewers differ"), qPrintable(window_->StatusText()));
    }
  }

  // A file whose lines fit no format well: the user is asked, and Cancel
  // puts nothing in.
  void asksWhenTheContentLeavesTheFormatOpen() {
    file_ = *dir_ / "list.txt";
    testing::WriteFileBytes(file_, "Preface\n1 Basics .... 3\n\tNaming\n");  // most lines without a page
    CaretAt(2, true);
    format_asked_ = std::nullopt;
    const std::u16string opened = editor()->Text();
    window_->Dispatch(kInsertOutline);
    QCOMPARE(asked_.size(), size_t(1));
    QVERIFY(editor()->Text() == opened);
    format_asked_ = OutlineFormat::kList;
    window_->Dispatch(kInsertOutline);
    QCOMPARE(Marked(editor()->Text()), std::string("A■-notes.djvu■2↵B■3↵C■-■5↵Preface↵1 Basics■3↵→Naming"));
    QVERIFY(messages_.empty());
  }

  // The real dialog: a name typed without an ending gets the ending of the
  // format chosen in it, and the dialog starts in the folder it is given.
  void theExportDialogGivesTheNameTheFormatsEnding() {
    const std::string folder = *dir_ / "outlines";
    std::filesystem::create_directory(folder);
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->directory().absolutePath(), QString::fromStdString(folder));
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      QVERIFY(types != nullptr);
      types->setCurrentIndex(types->findText("HTML", Qt::MatchStartsWith));
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("outline"));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    OutlineFormat format = OutlineFormat::kPdftk;
    const std::string path = ChooseExportFileBox(window_.get(), format, folder);
    QCOMPARE(format, OutlineFormat::kHtml);
    QCOMPARE(QString::fromStdString(path), QString::fromStdString(folder + "/outline.html"));
  }

  // The ending typed decides: one of another format's asks, and the answer
  // is the format written; the chosen format's own ending, or one of no
  // format's, asks nothing.
  void theExportDialogAsksWhenTheEndingTypedIsAnotherFormats_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");  // the button pressed, "" for no question
    QTest::addColumn<int>("written");     // -1: cancelled
    QTest::newRow("html for pdftk, answered html") << "x.html" << "Write as html" << int(OutlineFormat::kHtml);
    QTest::newRow("htm, answered pdftk") << "x.HTM" << "Write as pdftk" << int(OutlineFormat::kPdftk);
    QTest::newRow("toc, cancelled") << "x.toc" << "Cancel" << -1;
    QTest::newRow("txt, a pdftk ending") << "x.txt" << "" << int(OutlineFormat::kPdftk);
    QTest::newRow("an ending of none") << "x.bookmarks" << "" << int(OutlineFormat::kPdftk);
  }
  void theExportDialogAsksWhenTheEndingTypedIsAnotherFormats() {
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(int, written);
    const std::string folder = dir_->path();
    QString asked;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
      // The question, if any, comes while accept() returns.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        asked = box->text();
        for (QAbstractButton* b : box->buttons()) {
          if (b->text().remove(u'&') == answer) b->click();
        }
        if (box->isVisible()) box->reject();
      });
      QMetaObject::invokeMethod(dialog, "accept");
    });
    OutlineFormat format = OutlineFormat::kPdftk;
    const std::string path = ChooseExportFileBox(window_.get(), format, folder);
    QCOMPARE(asked.isEmpty(), answer.isEmpty());
    if (!answer.isEmpty()) QVERIFY2(asked.startsWith(typed), qPrintable(asked));
    if (written < 0) {
      QVERIFY(path.empty());
    } else {
      QCOMPARE(QString::fromStdString(path), QString::fromStdString(folder + "/") + typed);
      QCOMPARE(int(format), written);
    }
  }

  // Export offers the format it wrote last, and Insert and Export start
  // in the folder last used, also in the next run.
  void insertAndExportRememberTheFolderAndTheFormat() {
    file_ = *dir_ / "out.html";
    export_format_ = OutlineFormat::kHtml;
    window_->Dispatch(kExportOutline);
    window_->Dispatch(kExportOutline);
    QCOMPARE(offered_formats_, (std::vector<OutlineFormat>{OutlineFormat::kPdftk, OutlineFormat::kHtml}));
    QCOMPARE(offered_folders_, (std::vector<std::string>{"", dir_->path()}));
    file_ = *dir_ / "outline.txt";
    testing::WriteFileBytes(file_, "A\xE2\x96\xA0" "1\n");
    window_->Dispatch(kInsertOutline);
    QCOMPARE(offered_folders_.back(), dir_->path());
    questions_.ask_save_changes = [](QWidget*, const QString&) { return Questions::SaveAnswer::kDiscard; };
    QVERIFY(window_->close());  // the settings are kept as the window closes
    const ViewSettings next = ReadViewSettings(state_.view_settings_path);
    QCOMPARE(next.outline_folder, dir_->path());
    QCOMPARE(next.export_format, std::string("html"));
  }

  // On a converted book whose pages print the body's numbers five pages on,
  // an exported list read back by Insert puts every line on its page again.
  void anExportedListReadBackKeepsEveryPage() {
    const std::string book = *dir_ / "titled.djvu";
    testing::MakeDjvuDocument(book, 12);
    testing::SetPageTitles(book, {"", "", "iii", "iv", "v", "1", "2", "3", "4", "5", "6", "6"});
    // As a converter names pages, as Insert writes them, and as typed.
    testing::SetOutline(book, "(bookmarks (\"Cover\" \"#p1.djvu\") (\"Preface\" \"#04\") (\"1 Start\" \"#06\""
                              " (\"1.1 More\" \"#p8.djvu\") (\"1.2 Typed\" \"#3\")) (\"2 Twin\" \"#12\")"
                              " (\"Index\" \"#p11.djvu\"))");
    window_->OpenDocument(book);
    const int lines = 7;
    auto opened_pages = [&] {
      QStringList pages;
      for (int line = 0; line < lines; ++line) {
        CaretAt(line, false);
        const QString status = window_->StatusText();
        pages << status.left(status.indexOf(".djvu") + 5);
      }
      return pages;
    };
    const QStringList before = opened_pages();
    QCOMPARE(before.join('|'), QString("→ page 1 of 12 · p1.djvu|→ page iv (4 of 12) · p4.djvu|"
                                       "→ page 1 (6 of 12) · p6.djvu|→ page 3 (8 of 12) · p8.djvu|"
                                       "→ page 3 (8 of 12) · p8.djvu|→ page 6 (12 of 12) · p12.djvu|"
                                       "→ page 6 (11 of 12) · p11.djvu"));
    file_ = *dir_ / "exp-list.txt";
    export_format_ = OutlineFormat::kList;
    window_->Dispatch(kExportOutline);
    editor()->SetText(u"");
    window_->Dispatch(kInsertOutline);
    QCOMPARE(window_->statusBar()->currentMessage(), QString("7 entries put in from exp-list.txt (list)"));
    QCOMPARE(opened_pages().join('|'), before.join('|'));
    QVERIFY2(messages_.empty(), qPrintable(messages_.empty() ? QString() : messages_.front()));
    for (int line = 0; line < lines; ++line) {
      CaretAt(line, false);
      QVERIFY2(!window_->StatusText().contains("viewers differ"), qPrintable(window_->StatusText()));
    }
  }

  void exportWritesTheFormatAndSaysWhatItCouldNotHold() {
    file_ = *dir_ / "out.txt";
    export_format_ = OutlineFormat::kPdfoutline;
    window_->Dispatch(kExportOutline);
    QCOMPARE(QString::fromStdString(ReadFile(file_)), QString("0 0 A\n0 0 B\n0 5 C\n"));
    QCOMPARE(messages_.size(), size_t(1));
    QVERIFY2(messages_[0].contains("line 1: the entry leads into 'notes.djvu'"), qPrintable(messages_[0]));
    export_format_ = OutlineFormat::kHtml;
    messages_.clear();
    window_->Dispatch(kExportOutline);
    QVERIFY(ReadFile(file_).find("<li><a href=\"notes.djvu#3\">B</a></li>") != std::string::npos);
    QVERIFY(messages_.empty());
    QCOMPARE(window_->statusBar()->currentMessage(), QString("3 entries exported to out.txt (html)"));
    // A malformed line is shown as Save shows it, and nothing is written.
    editor()->SetText(u"A\u25A01\r\n\t\tB\u25A02");
    window_->Dispatch(kExportOutline);
    QVERIFY(ReadFile(file_).find("<li><a href=\"notes.djvu#3\">B</a></li>") != std::string::npos);
    QCOMPARE(editor()->textCursor().blockNumber(), 1);
  }
};

QTEST_MAIN(FormatsWindowTest)
#include "formats_window_test.moc"
