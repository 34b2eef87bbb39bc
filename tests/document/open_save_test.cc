// Opening and saving through the real djvused on documents the test makes,
// driven through the real window and editor (offscreen). Only the dialogs'
// answers are stand-ins.
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QStatusBar>
#include <QtTest>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>

#include "app/application.h"
#include "app/empty_text_hint.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "bridge/process.h"
#include "platform/editor.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"
#include "support/notation.h"
#include "support/window_title.h"

using namespace quirandelle;
using quirandelle::testing::Marked;
using quirandelle::testing::Notation;
using quirandelle::testing::PrintOutline;
using quirandelle::testing::ReadFileBytes;
using quirandelle::testing::ShownTitle;

using quirandelle::testing::TempDir;
using quirandelle::testing::WriteFileBytes;

namespace {

// Four bookmarks on two levels: Chapter 1 sits inside Part One, the rest are at the top. The last
// target names a page by its file, p3.djvu, instead of by number, so both kinds of target get read
// and stored.
const char* kOutline = R"((bookmarks ("Preface" "#1") ("Part One" "#2" ("Chapter 1" "#2")) ("Index" "p3.djvu")))";
const char* kOtherOutline = "(bookmarks (\"Other\" \"#1\"))";
// kOutline as the editor shows it, in the notation of the test helpers: ■ is the field mark, ↵ a
// line break, → a tab that sets a bookmark one level deeper. A target "#2" appears as 2, while the
// file target keeps its name behind a '-'.
const char* kOutlineText = "Preface■1↵Part One■2↵→Chapter 1■2↵Index■-p3.djvu";

// One recorded call of show_message. window_visible is taken at the moment of the call, because
// the state of the windows may differ by the time a test looks at it.
struct Message {
  QWidget* owner;
  QString caption;
  QString text;
  bool window_visible;
};

}  // namespace

// Another program's outline, of the same length as "YTheirs" stored.
const char* kSameLengthOutline = "(bookmarks (\"QTheirs\" \"#3\"))";

class OpenSaveTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::string program_dir_;
  std::string book_;  // a document with kOutline
  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  std::unique_ptr<MainWindow> window_;
  std::vector<Message> messages_;
  std::vector<std::string> open_answers_, save_answers_;
  int save_dialogs_ = 0;
  std::vector<std::string> open_starts_;  // where each Open dialog started
  std::string copy_answer_;               // where Save As puts the copy

  FakeQuestions Dialogs() {
    FakeQuestions q;
    q.choose_document_to_open = [this](QWidget*, const std::string& start) {
      open_starts_.push_back(start);
      std::string a = open_answers_.empty() ? "" : open_answers_.front();
      if (!open_answers_.empty()) open_answers_.erase(open_answers_.begin());
      return a;
    };
    q.choose_document_to_save = [this](QWidget*, const std::string&) {
      ++save_dialogs_;
      std::string a = save_answers_.empty() ? "" : save_answers_.front();
      if (!save_answers_.empty()) save_answers_.erase(save_answers_.begin());
      return a;
    };
    q.choose_copy_to_save = [this](QWidget*, const std::string&) { return copy_answer_; };
    q.show_message = [this](QWidget* owner, const QString& caption, const QString& text) {
      bool visible = false;
      for (QWidget* w : QApplication::topLevelWidgets()) visible |= w->isVisible();
      messages_.push_back({owner, caption, text, visible});
    };
    q.ask_save_changes = [this](QWidget*, const QString& name) {
      asked_.push_back(name);
      MainWindow::SaveAnswer a = answers_.empty() ? MainWindow::SaveAnswer::kCancel : answers_.front();
      if (!answers_.empty()) answers_.erase(answers_.begin());
      return a;
    };
    q.ask_changed_on_disk = [this](QWidget*, const QString& name) {
      asked_on_disk_.push_back(name);
      auto a = disk_answers_.empty() ? Questions::DiskAnswer::kCancel : disk_answers_.front();
      if (!disk_answers_.empty()) disk_answers_.erase(disk_answers_.begin());
      return a;
    };
    q.ask_discard_to_reload = [this](QWidget*, const QString& name) {
      asked_to_discard_.push_back(name);
      const bool a = !discard_answers_.empty() && discard_answers_.front();
      if (!discard_answers_.empty()) discard_answers_.erase(discard_answers_.begin());
      return a;
    };
    return q;
  }
  std::vector<QString> asked_on_disk_;
  std::vector<Questions::DiskAnswer> disk_answers_;
  std::vector<QString> asked_to_discard_;  // names in "Reload NAME and lose your edits?"
  std::vector<bool> discard_answers_;
  std::vector<QString> asked_;  // names in "Save changes to NAME?"
  std::vector<MainWindow::SaveAnswer> answers_;
  Editor* editor() { return window_->editor(); }
  std::string Exchange() { return window_->exchange_directory() + "/content"; }
  std::string MakeBook(const std::string& name, const char* outline = kOutline) {
    const std::string path = *dir_ / name;
    testing::MakeDjvuDocument(path, 3);
    testing::SetOutline(path, outline);
    return path;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    program_dir_ = *dir_ / "program";
    std::filesystem::create_directory(program_dir_);
    book_ = MakeBook("book.djvu");
    state_ = AppState{};
    state_.program_directory = program_dir_;
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_ = Dialogs();
    questions_.owner = window_.get();
    messages_.clear();
    asked_.clear();
    answers_.clear();
    open_answers_.clear();
    save_answers_.clear();
    asked_on_disk_.clear();
    disk_answers_.clear();
    save_dialogs_ = 0;
    open_starts_.clear();
    copy_answer_.clear();
    std::filesystem::current_path(program_dir_);  // as start-up leaves it
  }
  void cleanup() {
    for (const Message& m : messages_) qInfo() << "message:" << m.text;
    window_.reset();
    std::filesystem::current_path("/");  // start-up moved into the directory that goes now
    dir_.reset();
  }

  void openFromTheCommandLineBeforeTheWindowShows() {
    // A code page 1251 outline, so that the notice shows while it is read.
    const std::string old = MakeBook("old.djvu", "(bookmarks (\"\xC3\xEB\xE0\xE2\xE0\" \"#1\"))");
    window_.reset();
    questions_ = Dialogs();
    auto session = StartUp({program_dir_ + "/quirandelle", old}, &questions_);
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].text, QString("Non-Unicode text"));
    QCOMPARE(messages_[0].caption, QString("Non-Unicode"));
    QVERIFY(messages_[0].owner == nullptr);  // the window does not exist yet
    QVERIFY(!messages_[0].window_visible);
    QCOMPARE(ShownTitle(*session->window), QString("old.djvu - quirandelle"));
    QCOMPARE(Marked(session->window->editor()->Text()), std::string("Глава■1"));
    QVERIFY(!session->window->editor()->IsModified());
    // Saved back, it is UTF-8.
    session->window->editor()->SetSelection(5, 5);
    session->window->editor()->ReplaceSelection(u"!");
    session->window->Dispatch(kSave);
    const char* utf8 = R"((bookmarks ("Глава!" "#1")))";
    const std::string printed = PrintOutline(MakeBook("utf8.djvu", utf8));
    QCOMPARE(PrintOutline(old), printed);
  }

  void openFromTheDialogAndByDrop() {
    open_answers_ = {book_};
    window_->Dispatch(kOpen);
    QCOMPARE(ShownTitle(*window_), QString("book.djvu - quirandelle"));
    QCOMPARE(Marked(editor()->Text()), std::string(kOutlineText));
    QVERIFY(!editor()->IsModified());
    QVERIFY(messages_.empty());
    // The exchange file is the program's own.
    QVERIFY(ReadFileBytes(Exchange()).starts_with("(bookmarks"));

    // Cancelled: nothing changes, unsaved edits included.
    editor()->ReplaceSelection(u"x");
    // The only queued path was used by the first open, so this dialog returns an empty path.
    window_->Dispatch(kOpen);
    QCOMPARE(ShownTitle(*window_), QString("book.djvu* - quirandelle"));
    QVERIFY(editor()->IsModified());

    // A drop of three files opens the first; the edits are let go when asked.
    answers_ = {MainWindow::SaveAnswer::kDiscard};
    const char* only = R"((bookmarks ("Only" "#3")))";
    const std::string second = MakeBook("second.djvu", only);
    QMimeData data;
    // The second file is the book already open and the third does not exist, so the title and text
    // checked below can only come from the first.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(second)),
                  QUrl::fromLocalFile(QString::fromStdString(book_)), QUrl::fromLocalFile("/nonexistent.djvu")});
    // The enter event has to come first: QApplication hands a drop to the widget that accepted the
    // enter before it. Both events point to data, which must outlive them.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    QCOMPARE(ShownTitle(*window_), QString("second.djvu - quirandelle"));
    QCOMPARE(Marked(editor()->Text()), std::string("Only■3"));
    QVERIFY(!editor()->IsModified());
    // Exactly one question, the one for the drop. The cancelled open above asked nothing, so the
    // question about edits comes only once there is a document to replace them with.
    QCOMPARE(asked_, std::vector<QString>{"book.djvu"});
  }

  void pathsWithBlanksQuotesAndDollars() {
    // The name holds what a shell would act on: both quotes, a variable, backquotes, blanks, a
    // word that looks like an option and a percent sign. It has to reach djvused as one unchanged
    // argument, both when reading and when storing.
    const std::string odd = MakeBook("it's \"a\" $HOME `x` -n 100%.djvu");
    open_answers_ = {odd};
    window_->Dispatch(kOpen);
    QVERIFY2(messages_.empty(), messages_.empty() ? "" : qPrintable(messages_[0].text));
    QCOMPARE(Marked(editor()->Text()), std::string(kOutlineText));
    // Offsets 0 to 7 cover the seven letters of "Preface" and leave the field mark and page as
    // they are.
    editor()->SetSelection(0, 7);
    editor()->ReplaceSelection(u"Foreword");
    window_->Dispatch(kSave);
    QVERIFY(messages_.empty());
    QVERIFY(PrintOutline(odd).find("Foreword") != std::string::npos);
    // A relative path that begins with '-' is still a document, not an option.
    std::filesystem::copy_file(odd, program_dir_ + "/-v.djvu");
    // Given without a directory on purpose: an absolute path would begin with '/' and would not
    // put the '-' first. It is found because init made program_dir_ the current directory.
    window_->OpenDocument("-v.djvu");
    QVERIFY(messages_.empty());
    QVERIFY(Marked(editor()->Text()).starts_with("Foreword■1"));
  }

  void saveStoresTheEditedOutline() {
    window_->OpenDocument(book_);
    // An offset far beyond the text puts the caret at its end.
    editor()->SetSelection(1000, 1000);
    // The single tab makes Terms a child of Index, the line above. Its page is written as a sum:
    // 2+1 is stored as #3.
    editor()->ReplaceSelection(u"\r\n\tTerms\u25A0-\u25A02+1");
    // Set to last 20 seconds, so it is still showing when Save finishes and would hide the notice
    // if Save did not replace it.
    window_->statusBar()->showMessage("93 entries from the contents", 20000);  // from an earlier command
    window_->Dispatch(kSave);
    QVERIFY(messages_.empty());
    QVERIFY(!editor()->IsModified());
    // The four bookmarks of kOutline and the added one make 5; nested ones are counted too.
    QCOMPARE(window_->NoticeText(), QString("Saved book.djvu: 5 bookmarks"));
    const char* expected =
        R"((bookmarks ("Preface" "#1") ("Part One" "#2" ("Chapter 1" "#2")) ("Index" "p3.djvu" ("Terms" "#3"))))";
    const std::string printed = PrintOutline(MakeBook("expected.djvu", expected));
    QCOMPARE(PrintOutline(book_), printed);
    QVERIFY(ReadFileBytes(Exchange()).starts_with("(bookmarks (\"Preface\""));
    // What was said of one document does not hold for the next.
    window_->OpenDocument(MakeBook("other.djvu"));
    QCOMPARE(window_->NoticeText(), QString());
  }

  // Save As: a copy of the document with the outline as edited, made and
  // checked as Save stores; the document stays as it was, the window goes
  // on with the copy, and nothing else is left in the folder.
  void saveAsWritesACheckedCopyAndGoesOnWithIt() {
    window_->OpenDocument(book_);
    const std::string before = ReadFileBytes(book_);
    editor()->SetSelection(1000, 1000);
    editor()->ReplaceSelection(u"\r\nAppendix\u25A03");
    copy_answer_ = *dir_ / "copy of book.djvu";
    window_->Dispatch(kSaveAs);
    QVERIFY(messages_.empty());
    QCOMPARE(ReadFileBytes(book_), before);
    QVERIFY(PrintOutline(copy_answer_).find("\"Appendix\"") != std::string::npos);
    QCOMPARE(RunProcess({"djvused", copy_answer_, "-e", "n"}).output, std::string("3\n"));
    QCOMPARE(window_->controller().document_path(), copy_answer_);
    QVERIFY(window_->windowTitle().startsWith("copy of book.djvu"));
    QVERIFY(!editor()->IsModified());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_->path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{"book.djvu", "copy of book.djvu", "program"}));
    // A copy that cannot be made says why, and the window stays with the
    // document it has.
    editor()->SetSelection(0, 0);
    editor()->ReplaceSelection(u"x");
    copy_answer_ = *dir_ / "no such folder/copy.djvu";
    window_->Dispatch(kSaveAs);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(!std::filesystem::exists(copy_answer_));
    QCOMPARE(window_->controller().document_path(), *dir_ / "copy of book.djvu");
    QVERIFY(editor()->IsModified());
  }

  // File › Recent Documents: the documents opened, the latest first, each
  // once; one of them opens again from there.
  void recentDocumentsOpenAgainFromTheMenu() {
    const std::string other = MakeBook("other & more.djvu");
    state_.view_settings_path = *dir_ / "view.ini";
    window_->OpenDocument(book_);
    window_->OpenDocument(other);
    window_->OpenDocument(book_);
    QMenu* recent = window_->recent_menu();
    QVERIFY(recent != nullptr);
    emit recent->aboutToShow();
    QStringList texts;
    for (const QAction* a : recent->actions()) texts << a->text();
    QCOMPARE(texts, QStringList({"&1 book.djvu\t" + QString::fromStdString(dir_->path()),
                                 "&2 other && more.djvu\t" + QString::fromStdString(dir_->path())}));
    recent->actions()[1]->trigger();
    QCOMPARE(window_->controller().document_path(), other);
    QCOMPARE(state_.view.recent_documents, (std::vector<std::string>{other, book_}));
    // Kept with the settings at once, and never more than a few.
    QCOMPARE(ReadViewSettings(state_.view_settings_path).recent_documents, (std::vector<std::string>{other, book_}));
    for (int i = 0; i < 12; ++i) AddRecentDocument(state_.view, "/books/" + std::to_string(i) + ".djvu");
    QCOMPARE(state_.view.recent_documents.size(), kRecentDocuments);
    QCOMPARE(state_.view.recent_documents.front(), std::string("/books/11.djvu"));
  }

  // Open starts where the user is: the open document's folder, else where
  // the program was started from, never the program's own folder.
  void openStartsWhereTheUserIs() {
    state_.start_directory = *dir_ / "work";
    window_ = std::make_unique<MainWindow>(state_, &questions_);  // the folder it was started from
    questions_.owner = window_.get();
    window_->Dispatch(kOpen);
    window_->OpenDocument(book_);
    window_->Dispatch(kOpen);
    state_.start_directory = program_dir_;
    window_->controller().Open(MakeBook("plain.djvu"));
    QCOMPARE(open_starts_.size(), size_t{2});
    QCOMPARE(open_starts_[0], *dir_ / "work/");
    QCOMPARE(open_starts_[1], book_);
  }

  // A document without an outline: the hint says what to do with it, not
  // how to open one.
  void theHintOfADocumentWithoutAnOutlineSaysWhatToDo() {
    QVERIFY(window_->empty_text_hint()->text().contains("Open a DjVu document"));
    window_->OpenDocument(MakeBook("bare.djvu", ""));
    QVERIFY(window_->empty_text_hint()->isVisibleTo(window_.get()));
    QVERIFY(window_->empty_text_hint()->text().contains("bare.djvu has no outline yet"));
    QVERIFY(window_->empty_text_hint()->text().contains("Contents from Pages"));
    QVERIFY(!window_->empty_text_hint()->text().contains("Open a DjVu document"));
  }

  // Quit closes the window, asking first about unsaved edits.
  void quitClosesTheWindowAfterAskingAboutEdits() {
    window_->show();
    window_->OpenDocument(book_);
    editor()->ReplaceSelection(u"x");
    answers_ = {MainWindow::SaveAnswer::kCancel};
    window_->Dispatch(kQuit);
    QCOMPARE(asked_.size(), size_t{1});
    QVERIFY(window_->isVisible());
    answers_ = {MainWindow::SaveAnswer::kDiscard};
    window_->Dispatch(kQuit);
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->action(kQuit)->text(), QString("&Quit\tCtrl+Q"));
  }

  // Titles that hold the notation's own marks (field marks, a TAB in front,
  // lone line breaks) open as escapes, not as malformed lines, and an edit
  // of another line stores them back byte for byte.
  void titlesHoldingTheNotationsMarksSurviveAnEditElsewhere() {
    const char* marked =
        "(bookmarks (\"Black\xE2\x96\xA0\xE2\x96\xA0White\" \"#1\") (\"\tIndented\" \"#2\")"
        " (\"lone\nfeed and\rreturn\" \"#3\") (\"Last\" \"#3\"))";
    const std::string book = MakeBook("marked.djvu", marked);
    const std::string printed = PrintOutline(book);
    window_->OpenDocument(book);
    QVERIFY(window_->problems().empty());
    QCOMPARE(editor()->Text(), std::u16string(u"Black\u25A0\\\u25A0\u25A0\\\u25A0White\u25A01\r\n"
                                               u"\u25A0\\tIndented\u25A02\r\n"
                                               u"lone\u25A0\\nfeed and\u25A0\\rreturn\u25A03\r\nLast\u25A03"));
    const int after_last = static_cast<int>(editor()->Text().rfind(u"Last") + 4);
    editor()->SetSelection(after_last, after_last);
    editor()->ReplaceSelection(u" word");
    window_->Dispatch(kSave);
    QVERIFY(messages_.empty());
    const std::string expected = std::string(marked).replace(std::string(marked).find("Last"), 4, "Last word");
    QCOMPARE(QString::fromStdString(PrintOutline(book)), QString::fromStdString(PrintOutline(MakeBook("expected.djvu", expected.c_str()))));
    QVERIFY(PrintOutline(book) != printed);
  }

  // Another program stores an outline while the window has the document
  // open: Save asks before it stores over it, and coming back to the window
  // notices it.
  void anOutlineStoredByAnotherProgramIsNotOverwrittenUnasked() {
    window_->OpenDocument(book_);
    const char* theirs = R"((bookmarks ("Theirs" "#3")))";
    testing::SetOutline(book_, theirs);
    const std::string their_print = PrintOutline(book_);
    editor()->SetSelection(0, 0);
    editor()->ReplaceSelection(u"X");
    // Cancel: nothing stored, the edits stay.
    window_->Dispatch(kSave);
    QCOMPARE(asked_on_disk_, std::vector<QString>{"book.djvu"});
    QCOMPARE(PrintOutline(book_), their_print);
    QVERIFY(editor()->IsModified());
    // Coming back to the window after Cancel does not ask about the same
    // change again.
    window_->controller().NoticeChangesOnDisk();
    QCOMPARE(asked_on_disk_.size(), size_t{1});
    // Reload, but keep the edits after all when asked about them: nothing
    // is stored, and there is no Save to press by mistake.
    disk_answers_ = {Questions::DiskAnswer::kReload};
    discard_answers_ = {false};
    window_->Dispatch(kSave);
    QCOMPARE(asked_to_discard_, std::vector<QString>{"book.djvu"});
    QVERIFY(asked_.empty());
    QCOMPARE(PrintOutline(book_), their_print);
    QVERIFY(Marked(editor()->Text()).starts_with("XPreface"));
    // Reload and let the edits go: their outline is shown.
    disk_answers_ = {Questions::DiskAnswer::kReload};
    discard_answers_ = {true};
    window_->Dispatch(kSave);
    QCOMPARE(Marked(editor()->Text()), std::string("Theirs■3"));
    QVERIFY(!editor()->IsModified());
    QCOMPARE(PrintOutline(book_), their_print);
    // Overwrite: ours is stored, and the next Save does not ask again.
    editor()->SetSelection(0, 0);
    editor()->ReplaceSelection(u"Ours ");
    testing::SetOutline(book_, kOutline);
    disk_answers_ = {Questions::DiskAnswer::kOverwrite};
    const size_t asked = asked_on_disk_.size();
    window_->Dispatch(kSave);
    QCOMPARE(asked_on_disk_.size(), asked + 1);
    QVERIFY(PrintOutline(book_).find("Ours Theirs") != std::string::npos);
    editor()->ReplaceSelection(u"!");
    window_->Dispatch(kSave);
    QCOMPARE(asked_on_disk_.size(), asked + 1);

    // A change of the file that leaves the outline alone is no question.
    const ProcessResult r = RunProcess({"djvused", book_, "-e", "select 1; set-page-title cover", "-s"});
    QVERIFY2(r.Succeeded(), r.error_output.c_str());
    editor()->ReplaceSelection(u"?");
    window_->Dispatch(kSave);
    QCOMPARE(asked_on_disk_.size(), asked + 1);

    // Coming back to the window: an unedited text is read again at once,
    // an edited one asked about once.
    testing::SetOutline(book_, theirs);
    window_->controller().NoticeChangesOnDisk();
    QCOMPARE(Marked(editor()->Text()), std::string("Theirs■3"));
    QCOMPARE(asked_on_disk_.size(), asked + 1);
    editor()->ReplaceSelection(u"Y");
    testing::SetOutline(book_, kOutline);
    window_->controller().NoticeChangesOnDisk();
    window_->controller().NoticeChangesOnDisk();
    QCOMPARE(asked_on_disk_.size(), asked + 2);
    QVERIFY(Marked(editor()->Text()).starts_with("Y"));
    // Overwrite chosen on coming back stores at once: one question.
    testing::SetOutline(book_, kOtherOutline);
    disk_answers_ = {Questions::DiskAnswer::kOverwrite};
    window_->controller().NoticeChangesOnDisk();
    QCOMPARE(asked_on_disk_.size(), asked + 3);
    QVERIFY(PrintOutline(book_).find("\"Y") != std::string::npos);
    QVERIFY(!editor()->IsModified());
    // A rewrite that keeps the size and puts the time back is noticed.
    editor()->ReplaceSelection(u"Z");
    const std::string stamp = *dir_ / "stamp";
    QVERIFY(RunProcess({"touch", "-r", book_, stamp}).Succeeded());
    const auto size = std::filesystem::file_size(book_);
    testing::SetOutline(book_, kSameLengthOutline);
    QCOMPARE(std::filesystem::file_size(book_), size);
    QVERIFY(RunProcess({"touch", "-r", stamp, book_}).Succeeded());
    window_->controller().NoticeChangesOnDisk();
    QCOMPARE(asked_on_disk_.size(), asked + 4);
  }

  // 60,000 bookmarks, some 3 million characters: keys still type, paste
  // still pastes, and Save stores it.
  void aVeryLargeOutlineTakesKeys() {
    std::string sexp = "(bookmarks";
    // Each line comes to about 59 characters with its break, so 60,000 of them pass the 3 million
    // checked below. The pages go round 1, 2, 3.
    for (int i = 0; i < 60000; ++i) {
      sexp += " (\"Bookmark number " + std::to_string(i) + " of a very long outline for typing\" \"#" +
              std::to_string(1 + i % 3) + "\")";
    }
    const std::string big = MakeBook("big.djvu", (sexp + ")").c_str());
    window_->OpenDocument(big);
    QVERIFY(editor()->TextLength() > 3000000);
    // An end of -1 stands for the end of the text, so this is a caret behind the last character.
    // From 0, as in other tests, it selects everything.
    editor()->SetSelection(editor()->TextLength(), -1);
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), "Typed at the end");
    window_->Dispatch(kInsertFieldMark);
    QTest::keyClicks(editor(), "2");
    // The last generated bookmark is number 59999, and 1 + 59999 % 3 is 3, hence the page before
    // the typed line.
    QVERIFY(Marked(editor()->Text()).ends_with("typing■3↵Typed at the end■2"));
    // Allocated with new because the clipboard takes ownership of it.
    auto* data = new QMimeData;
    data->setText("\nPasted■1");
    QApplication::clipboard()->setMimeData(data);
    editor()->paste();
    QVERIFY(Marked(editor()->Text()).ends_with("↵Pasted■1"));
    window_->Dispatch(kSave);
    QVERIFY(messages_.empty());
    const std::string printed = PrintOutline(big);
    QVERIFY(printed.find("\"Typed at the end\"\n  \"#2\"") != std::string::npos);
    QVERIFY(printed.find("\"Pasted\"") != std::string::npos);
  }

  void saveWithNothingChangedTouchesNothing() {
    window_->OpenDocument(book_);
    // Times are compared as well as bytes, since a rewrite with the same content would leave the
    // bytes equal.
    const auto content_time = std::filesystem::last_write_time(Exchange());
    const std::string content = ReadFileBytes(Exchange());
    const std::string document = ReadFileBytes(book_);
    const auto document_time = std::filesystem::last_write_time(book_);
    window_->Dispatch(kSave);
    QCOMPARE(std::filesystem::last_write_time(Exchange()), content_time);
    QCOMPARE(ReadFileBytes(Exchange()), content);
    QCOMPARE(std::filesystem::last_write_time(book_), document_time);
    QCOMPARE(ReadFileBytes(book_), document);
  }

  void saveWithoutADocumentAsksForOne() {
    editor()->SetText(u"New\u25A01");
    editor()->SetModified(true);
    window_->Dispatch(kSave);  // cancelled
    QCOMPARE(save_dialogs_, 1);
    QCOMPARE(ShownTitle(*window_), QString("quirandelle*"));
    QVERIFY(window_->controller().document_path().empty());
    QVERIFY(editor()->IsModified());
    // The cancelled dialog ends the Save before anything is written, even the exchange file.
    QVERIFY(!std::filesystem::exists(Exchange()));

    save_answers_ = {book_};
    window_->Dispatch(kSave);
    QCOMPARE(ShownTitle(*window_), QString("book.djvu - quirandelle"));
    QVERIFY(!editor()->IsModified());
    // book_ already had an outline, and the new text takes its place.
    QVERIFY(PrintOutline(book_).find("\"New\"") != std::string::npos);
    window_->Dispatch(kSave);
    // One cancelled dialog and one answered; the third Save opened none.
    QCOMPARE(save_dialogs_, 2);  // the document is known now
  }

  void emptyEditorRemovesTheOutline() {
    window_->OpenDocument(book_);
    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(u"");
    window_->Dispatch(kSave);
    QVERIFY(messages_.empty());
    QCOMPARE(window_->NoticeText(), QString("Saved book.djvu: no outline"));
    // An empty text is written as an empty exchange file and not as an empty bookmarks list, and
    // the document then prints no outline at all.
    QCOMPARE(ReadFileBytes(Exchange()), std::string());
    QCOMPARE(PrintOutline(book_), std::string());
  }

  void malformedLineShowsItsFaultAndNothingIsStored_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // The caret at the fault, nothing selected: typing mends it there.
    QTest::newRow("third line") << "A■1↵→B■2↵→C■x↵D■4" << 14 << 14;
    QTest::newRow("last line, no break behind") << "A■1↵B■2↵→→C" << 12 << 12;
    QTest::newRow("first line indented") << "→A■1↵B" << 0 << 0;
    QTest::newRow("after Cyrillic titles") << "Глава■1↵→Раздел■2↵→Часть■0↵Указатель" << 28 << 28;
    QTest::newRow("astral characters count two") << "\U0001F4D6■1↵B■5-9" << 11 << 11;
  }
  void malformedLineShowsItsFaultAndNothingIsStored() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    window_->OpenDocument(book_);
    const std::string before = PrintOutline(book_);
    const std::string content = ReadFileBytes(Exchange());
    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(Notation(text.toStdString()));
    for (int attempt = 0; attempt < 2; ++attempt) {  // again without editing: the same line
      editor()->SetSelection(0, 0);
      window_->Dispatch(kSave);
      QCOMPARE(editor()->GetSelection().start, start);
      QCOMPARE(editor()->GetSelection().end, end);
      QVERIFY(editor()->IsModified());
    }
    QVERIFY(messages_.empty());
    QCOMPARE(PrintOutline(book_), before);
    QCOMPARE(ReadFileBytes(Exchange()), content);
  }

  // Save stops at the first line it cannot store and names every other one.
  void saveNamesEveryLineItCannotStore() {
    window_->OpenDocument(book_);
    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(Notation("A■1↵B■x↵C■3↵→→D■4↵E■5-"));
    editor()->SetSelection(0, 0);
    window_->Dispatch(kSave);
    QCOMPARE(editor()->GetSelection().start, 7);  // at the fault, column 3 of line 2
    QCOMPARE(window_->StatusText(),
             QString("line 2, column 3: a number is expected here · also lines 4, 5 (F8 goes to each)"));
    // Mended but one, the status names none besides it.
    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(Notation("A■1↵B■x↵C■3"));
    window_->Dispatch(kSave);
    QCOMPARE(window_->StatusText(), QString("line 2, column 3: a number is expected here"));
  }

  void djvusedMissing() {
    const char* old_path = std::getenv("PATH");
    // Copied, because the pointer from getenv may not survive the setenv below.
    const std::string saved_path = old_path ? old_path : "";
    // The directory is not created, so the search for djvused finds nothing.
    setenv("PATH", (*dir_ / "empty").c_str(), 1);
    window_->OpenDocument(book_);
    // Put back before the first check: a failing QVERIFY or QCOMPARE returns from the function at
    // once, and later tests would be left without djvused.
    setenv("PATH", saved_path.c_str(), 1);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains("djvused was not found"));
    QVERIFY(messages_[0].text.contains("DjVuLibre"));
    QVERIFY(messages_[0].owner == window_.get());
    // Nothing changes: still no document, the fresh editor as it was.
    QCOMPARE(ShownTitle(*window_), QString("quirandelle"));
    QVERIFY(window_->controller().document_path().empty());
    QVERIFY(editor()->Text().empty());
    QVERIFY(editor()->IsModified());
  }

  void notADjvuDocument() {
    // The extension is right and the content is not, so the refusal has to come from reading the
    // file.
    WriteFileBytes(*dir_ / "letter.djvu", "Dear reader,\n");
    window_->OpenDocument(*dir_ / "letter.djvu");
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains("letter.djvu"));
    QVERIFY(messages_[0].text.contains("Failed to open document"));
    QVERIFY(editor()->Text().empty());
    QVERIFY(window_->controller().document_path().empty());
  }

  void exchangeFileCannotBeWritten() {
    window_->OpenDocument(book_);
    const std::string before = PrintOutline(book_);
    editor()->ReplaceSelection(u"X");
    // The tests run as root, whom permissions do not stop: a directory in the
    // exchange file's place makes it unwritable for anyone.
    std::filesystem::remove(Exchange());
    // The book was opened first, so the exchange file existed and reading has already succeeded;
    // only the write during Save can fail.
    std::filesystem::create_directory(Exchange());
    window_->Dispatch(kSave);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains(QString::fromStdString(Exchange())));
    QVERIFY(editor()->IsModified());
    QCOMPARE(PrintOutline(book_), before);  // djvused never ran
  }

  void djvusedThatFails() {
    const std::string bin = *dir_ / "bin";
    std::filesystem::create_directory(bin);
    // Imitates the error output of DjVuLibre: a message behind a bracketed prefix, then a line
    // with the source position. The user should be shown the first and not the second.
    WriteFileBytes(bin + "/djvused", "#!/bin/sh\necho '*** [1-1] Disk quota exceeded.' >&2\necho '*** (x.cpp:1)' >&2\nexit 10\n");
    std::filesystem::permissions(bin + "/djvused", std::filesystem::perms::owner_all);
    // Opened with the real djvused; the failing one is put on the path only for the Save.
    window_->OpenDocument(book_);
    editor()->ReplaceSelection(u"X");
    const std::string saved_path = std::getenv("PATH");
    // Placed in front, so it is found before the real one while the other programs on the path
    // stay available.
    setenv("PATH", (bin + ":" + saved_path).c_str(), 1);
    window_->Dispatch(kSave);
    setenv("PATH", saved_path.c_str(), 1);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains("book.djvu"));
    QVERIFY(messages_[0].text.contains("Disk quota exceeded."));
    QVERIFY(!messages_[0].text.contains("x.cpp"));
    QVERIFY(editor()->IsModified());  // not saved, and still marked so
  }

  // Unsaved edits are asked about before they could go, whichever way.
  void unsavedEditsAreAskedAbout_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    // Three ways to lose the edits times three answers give nine rows. The answer travels as an
    // int, a type that QtTest can already store in a column.
    for (const char* how : {"close", "open", "drop"}) {
      QTest::newRow(qPrintable(QString("%1, save").arg(how))) << how << int(MainWindow::SaveAnswer::kSave);
      QTest::newRow(qPrintable(QString("%1, discard").arg(how))) << how << int(MainWindow::SaveAnswer::kDiscard);
      QTest::newRow(qPrintable(QString("%1, cancel").arg(how))) << how << int(MainWindow::SaveAnswer::kCancel);
    }
  }
  void unsavedEditsAreAskedAbout() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    const auto given = MainWindow::SaveAnswer(answer);
    const std::string other = MakeBook("other.djvu", kOtherOutline);
    window_->OpenDocument(book_);
    window_->show();
    QVERIFY(!window_->isWindowModified());
    // Returns whether the window agreed to close; opening and dropping return true and are judged
    // by what the window shows afterwards.
    const auto go = [&] {
      if (how == "close") return window_->close();
      if (how == "open") {
        open_answers_ = {other};
        window_->Dispatch(kOpen);
      } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(other))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &drop);
      }
      return true;
    };
    // Without edits there is no question.
    QVERIFY(go());
    QVERIFY(asked_.empty());
    // The first go() has closed the window or replaced the document, so both are set up again
    // before the edit.
    window_->OpenDocument(book_);
    window_->show();
    editor()->SetSelection(0, 0);
    editor()->ReplaceSelection(u"New ");
    QCOMPARE(ShownTitle(*window_), QString("book.djvu* - quirandelle"));
    answers_ = {given};
    const bool closed = go();
    QCOMPARE(asked_, std::vector<QString>{"book.djvu"});
    const bool stored = PrintOutline(book_).find("New Preface") != std::string::npos;
    // The edit may be in the file for the answer Save only; Discard and Cancel must both leave the
    // stored outline alone.
    QCOMPARE(stored, given == MainWindow::SaveAnswer::kSave);
    if (given == MainWindow::SaveAnswer::kCancel) {
      // close() returning false is how a cancelled close is told apart. The other two ways return
      // true in any case.
      QVERIFY(how != "close" || !closed);
      QVERIFY(window_->isVisible());
      QCOMPARE(window_->controller().document_path(), book_);
      QVERIFY(Marked(editor()->Text()).starts_with("New Preface"));
      QCOMPARE(ShownTitle(*window_), QString("book.djvu* - quirandelle"));
    } else if (how == "close") {
      QVERIFY(closed && !window_->isVisible());
    } else {
      QCOMPARE(window_->controller().document_path(), other);
      QCOMPARE(Marked(editor()->Text()), std::string("Other■1"));
      QCOMPARE(ShownTitle(*window_), QString("other.djvu - quirandelle"));
    }
  }

  void saveThatFailsKeepsTheWindowOpen() {
    window_->OpenDocument(book_);
    window_->show();
    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(Notation("A■1↵B■x"));
    answers_ = {MainWindow::SaveAnswer::kSave};
    QVERIFY(!window_->close());
    QVERIFY(window_->isVisible());
    // The caret is at the fault and the status line says why.
    QCOMPARE(editor()->GetSelection().start, 7);
    QCOMPARE(window_->StatusText(), QString("line 2, column 3: a number is expected here"));
  }

  void failedOpenChangesNothing() {
    window_->OpenDocument(book_);
    editor()->SetSelection(0, 0);
    editor()->ReplaceSelection(u"An hour of work ");
    const std::u16string text = editor()->Text();
    WriteFileBytes(*dir_ / "manual.pdf", "%PDF-1.4\n");
    open_answers_ = {*dir_ / "manual.pdf"};
    // Even with leave to discard, the edits may go only once the new document has been read. This
    // one cannot be read, so text, modified mark and title must all stay.
    answers_ = {MainWindow::SaveAnswer::kDiscard};
    window_->Dispatch(kOpen);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains("manual.pdf"));
    QVERIFY(messages_[0].text.contains("book.djvu stays open"));
    QCOMPARE(editor()->Text(), text);
    QVERIFY(editor()->IsModified());
    QCOMPARE(ShownTitle(*window_), QString("book.djvu* - quirandelle"));
    QCOMPARE(window_->controller().document_path(), book_);
    // Save still goes to the document that is open.
    window_->Dispatch(kSave);
    QVERIFY(PrintOutline(book_).find("An hour of work Preface") != std::string::npos);
    // The failed open must not have made the other file the target of the next Save.
    QCOMPARE(ReadFileBytes(*dir_ / "manual.pdf"), std::string("%PDF-1.4\n"));
  }

  // A document that is no file (a FIFO djvused would wait on for ever), or
  // whose outline is nested deeper than any book's: refused with why, and
  // the open document stays as it was.
  void openThatIsRefusedChangesNothing_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("why");
    QTest::newRow("a FIFO") << "fifo" << "deep.djvu is a named pipe (FIFO), not a document file";
    QTest::newRow("an outline nested too deep")
        << "101" << "bookmark 101: the outline is nested deeper than 100 levels here; nothing was read";
    QTest::newRow("an outline nested 30,000 deep")
        << "30000" << "bookmark 101: the outline is nested deeper than 100 levels here; nothing was read";
  }
  void openThatIsRefusedChangesNothing() {
    QFETCH(QString, what);
    QFETCH(QString, why);
    window_->OpenDocument(book_);
    editor()->SetSelection(0, 0);
    editor()->ReplaceSelection(u"Kept ");
    const std::u16string text = editor()->Text();
    const std::string refused = *dir_ / "deep.djvu";
    if (what == "fifo") {
      QCOMPARE(mkfifo(refused.c_str(), 0600), 0);
    } else {
      std::string sexp = "(bookmarks";
      const int levels = what.toInt();
      for (int d = 0; d < levels; ++d) sexp += " (\"T\" \"#1\"";
      MakeBook("deep.djvu", (sexp + std::string(levels + 1, ')')).c_str());
    }
    open_answers_ = {refused};
    answers_ = {MainWindow::SaveAnswer::kDiscard};
    window_->Dispatch(kOpen);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY2(messages_[0].text.contains("Cannot open deep.djvu"), qPrintable(messages_[0].text));
    QVERIFY2(messages_[0].text.contains(why), qPrintable(messages_[0].text));
    QCOMPARE(editor()->Text(), text);
    QCOMPARE(window_->controller().document_path(), book_);
  }

  // A djvused that does not return: the window goes on answering, and the
  // user can stop it, with whatever it started; the edits stay.
  void djvusedThatHangsCanBeCancelled_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("djvused itself") << "echo $$ > \"$PIDS\"; exec sleep 60";
    QTest::newRow("a wrapper whose sleep is its child") << "sleep 60 & echo $! > \"$PIDS\"; wait";
  }
  void djvusedThatHangsCanBeCancelled() {
    QFETCH(QString, script);
    window_->OpenDocument(book_);
    editor()->ReplaceSelection(u"X");
    const std::string bin = *dir_ / "bin", pids = *dir_ / "pids";
    std::filesystem::create_directory(bin);
    WriteFileBytes(bin + "/djvused", "#!/bin/sh\nPIDS='" + pids + "'\n" + script.toStdString() + "\n");
    std::filesystem::permissions(bin + "/djvused", std::filesystem::perms::owner_all);
    const std::string saved_path = std::getenv("PATH");
    setenv("PATH", (bin + ":" + saved_path).c_str(), 1);
    window_->still_working_after_seconds = 0.3;
    // The notice comes up, owned by the window and naming the document, and
    // the user presses its Cancel.
    QString notice_label;
    QTimer press_cancel;
    press_cancel.setInterval(50);
    QObject::connect(&press_cancel, &QTimer::timeout, [&] {
      for (auto* notice : window_->findChildren<QProgressDialog*>()) {
        if (!notice->isVisible() || notice->wasCanceled()) continue;
        notice_label = notice->labelText();
        notice->cancel();
      }
    });
    press_cancel.start();
    bool answered = false;
    QTimer::singleShot(100, [&] { answered = true; });
    QElapsedTimer clock;
    clock.start();
    window_->Dispatch(kSave);
    press_cancel.stop();
    setenv("PATH", saved_path.c_str(), 1);
    QVERIFY(answered);  // the event loop ran during the wait
    QVERIFY2(notice_label.contains("book.djvu"), qPrintable(notice_label));
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains("cancelled"));
    QVERIFY(messages_[0].text.contains("not saved"));
    QVERIFY(editor()->IsModified());
    QVERIFY(!window_->controller().busy());
    const pid_t sleeping = std::stoi(ReadFileBytes(pids));
    QTRY_VERIFY(kill(sleeping, 0) != 0 || ReadFileBytes("/proc/" + std::to_string(sleeping) + "/stat").find(") Z") != std::string::npos);
  }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OpenSaveTest)
#include "open_save_test.moc"
