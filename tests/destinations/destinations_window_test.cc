// Destinations in the real window (offscreen) on documents the test makes
// with DjVuLibre's tools and titles with djvused: what the status bar says
// for the caret's line, the check before Save, Every Destination. Only the
// dialogs' answers are stand-ins.
#include <QTextCursor>
#include <QLabel>
#include <QTimer>
#include <QDialog>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QStatusBar>
#include <QtTest>
#include <filesystem>

#include "app/commands.h"
#include "app/destinations_dialog.h"
#include "app/main_window.h"
#include "app/page_numbers_dialog.h"
#include "bridge/process.h"
#include "app/view_settings.h"
#include "outline/text_codec.h"
#include "platform/editor.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::Marked;
using quirandelle::testing::Notation;
using quirandelle::testing::PrintOutline;
using quirandelle::testing::TempDir;
using quirandelle::testing::WriteFileBytes;

namespace {

// Six pages: page 1 unlabelled, then i, ii, and the body's 1, 2, 3.
const std::vector<std::string> kLabels = {"", "i", "ii", "1", "2", "3"};
const char* kBookOutline =
    R"((bookmarks ("Cover" "#p1.djvu") ("Preface" "#i") ("One" "#1" ("Two" "#p5.djvu")) ("Three" "#6") ("Notes" "notes.djvu#2") ("Blank" "")))";

// Every line names its page, as a converter writes them.
const char* kNamesOutline =
    R"((bookmarks ("A" "#p2.djvu") ("B" "#p2.djvu") ("C" "#p3.djvu") ("D" "#p3.djvu")))";
const char* kTwoNamesOutline = R"((bookmarks ("A" "#p2.djvu") ("B" "#p3.djvu")))";

const char* kPastBookmark = "(\"Past\"\n  \"#9\" )";
const char* kNamedBookmark = "(\"Named\"\n  \"#vii\" )";
const char* kIndirectOutline =
    R"((bookmarks ("A" "#p2.djvu") ("B" "#3") ("C" "#p9.djvu") ("D" "#p4.djvu#1")))";

// Headings one page before where the first two bookmarks lead; the third
// stands nowhere.
const char* kCheckOutline =
    R"((bookmarks ("Chapter One" "#p4.djvu") ("Chapter Two" "#p5.djvu") ("Elsewhere Heading" "#p3.djvu")))";

// The second title stands twelve pages on from where it leads.
const char* kFarOutline = R"((bookmarks ("Opening Words" "#p6.djvu") ("Loading Scenes" "#p6.djvu")))";

const char* kRunOutline =
    R"((bookmarks ("Opening Words" "#3") ("Second Part" "#4" ("Third Part" "#5")) ("Fourth Part" "#8")))";

std::string HeadingPage(const std::string& first, const std::string& second) {
  return "(page 0 0 2550 3300 (line 300 2900 1200 2960 (word 300 2900 700 2960 \"" + first +
         "\") (word 740 2900 1200 2960 \"" + second + "\")) (line 300 2000 900 2040 (word 300 2000 900 2040 \"text\")))";
}

}  // namespace

class DestinationsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::string book_;
  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  std::unique_ptr<MainWindow> window_;
  std::vector<size_t> portable_asked_;
  Questions::PortableAnswer portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
  std::vector<std::vector<BrokenDestination>> lists_;  // what the check showed, each time
  std::vector<MainWindow::BrokenAnswer> answers_;
  std::vector<QString> messages_;

  Editor* editor() { return window_->editor(); }
  // The status bar with the caret at the start of `line` (1-based).
  QString StatusAt(int line) {
    const Selection span = editor()->LineSpan(line - 1);
    editor()->SetSelection(span.start, span.start);
    return window_->StatusText();
  }
  void MakeWindow() {
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    questions_.show_message = [this](QWidget*, const QString&, const QString& text) {
      messages_.push_back(text);
    };
    questions_.ask_about_broken_destinations = [this](QWidget*, const std::vector<BrokenDestination>& b,
                                                            const std::vector<ChangedDestination>&) {
      lists_.push_back(b);
      const MainWindow::BrokenAnswer a = answers_.empty() ? MainWindow::BrokenAnswer::kCancel : answers_.front();
      if (!answers_.empty()) answers_.erase(answers_.begin());
      return a;
    };
    portable_asked_.clear();
    portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
    // Destinations that viewers read differently stay as they are unless a
    // test asks otherwise; the count asked about is kept.
    questions_.ask_make_portable = [this](QWidget*, size_t count) {
      portable_asked_.push_back(count);
      return portable_answer_;
    };
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    book_ = *dir_ / "book.djvu";
    testing::MakeDjvuDocument(book_, 6);
    testing::SetPageTitles(book_, kLabels);
    testing::SetOutline(book_, kBookOutline);
    state_ = AppState{};
    state_.program_directory = dir_->path();
    state_.view_settings_path = *dir_ / "view.ini";
    lists_.clear();
    answers_.clear();
    messages_.clear();
    MakeWindow();
  }
  void cleanup() {
    for (const QString& m : messages_) qInfo() << "message:" << m;
    window_.reset();
    dir_.reset();
  }

  void statusBarSaysWhereEachLinePoints() {
    window_->OpenDocument(book_);
    QCOMPARE(Marked(editor()->Text()),
             std::string("Cover■-#p1.djvu↵Preface■-#i↵One■-■1↵→Two■-#p5.djvu↵Three■-■6↵"
                         "Notes■-notes.djvu■2↵Blank■-"));
    // Where the viewers read a destination differently, the line says how;
    // for the book's own page numbers ("#i", "#1": the page titled 1 in
    // viewers that read titles, page 1 in the others) the document says it
    // once, as it opens.
    const QString notice = window_->ResultsText().isEmpty() ? window_->NoticeText() : window_->ResultsText();
    QVERIFY2(notice.startsWith("2 lines lead by the page numbers printed in the book") && notice.contains("Make Portable"),
             qPrintable(notice));
    const char* expected[] = {
        "→ page 1 of 6 · p1.djvu · ⚠ viewers differ: djview, GNOME, KOReader: page 1; KDE, SumatraPDF: no page",
        "→ page i (2 of 6) · p2.djvu",
        "→ page 1 (4 of 6) · p4.djvu",
        "→ page 2 (5 of 6) · p5.djvu · ⚠ viewers differ: djview, GNOME, KOReader: page 5; KDE, SumatraPDF: "
        "no page",
        "→ page 3 (6 of 6) · p6.djvu",  // every viewer opens page 6
        "→ outside the document: notes.djvu#2",
        "→ no destination",
    };
    for (int line = 1; line <= 7; ++line) QCOMPARE(StatusAt(line), QString::fromUtf8(expected[line - 1]));
  }

  // A new line below one whose file part is a page name carries that name:
  // the status bar follows each key and shows what the page field makes of it.
  void statusFollowsTyping() {
    window_->OpenDocument(book_);
    const Selection two = editor()->LineSpan(3);
    editor()->SetSelection(two.end, two.end);
    window_->Dispatch(kNewLine);  // a new line at the same depth
    QTest::keyClicks(editor(), "Typed");
    QCOMPARE(window_->StatusText(), QString("→ page 2 (5 of 6) · p5.djvu · ⚠ viewers differ: djview, GNOME, "
                                            "KOReader: page 5; KDE, SumatraPDF: no page"));
    window_->Dispatch(kInsertFieldMark);
    QTest::keyClicks(editor(), "70");
    const std::string typed = Marked(std::u16string(editor()->Text().substr(editor()->LineSpan(4).start, 12)));
    QCOMPARE(QString::fromStdString(typed), QString("→Typed■70↵T"));
    // The page does not join the page name the line takes over: page 70.
    QCOMPARE(window_->StatusText(), QString("⚠ page 70: the document has 6 pages"));
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClicks(editor(), "x");
    QCOMPARE(window_->StatusText(), QString("⚠ line 5, column 8: a number is expected here"));
  }

  // Whatever the edit (typed, pasted, shifted, undone), the status bar says
  // what reading the whole text afresh says.
  void statusAgreesWithAFreshReadingAfterEdits() {
    window_->OpenDocument(book_);
    auto check = [this](const char* after) {
      std::string utf8;
      AppendUtf16AsUtf8(editor()->Text(), utf8);
      DestinationIndex fresh;
      fresh.Reset(utf8);
      const int lines = editor()->document()->blockCount();
      size_t depth_above = 0;
      for (int n = 0; n < lines; ++n) {
        const Selection span = editor()->LineSpan(n);
        std::string line;
        AppendUtf16AsUtf8(std::u16string_view(editor()->Text()).substr(span.start, span.end - span.start), line);
        const LineDestination read = fresh.Resolve(n, line);
        const size_t depth = line.find_first_not_of('\t') == std::string::npos ? line.size() : line.find_first_not_of('\t');
        // A line indented too deep says so; otherwise where it leads.
        const bool too_deep = !read.malformed() && (n == 0 ? depth > 0 : depth > depth_above + 1);
        depth_above = depth;
        const std::string expected =
            !too_deep ? DescribeLine(n + 1, read, window_->controller().pages())
            : n == 0  ? "⚠ line 1: the first line cannot be indented"
                      : "⚠ line " + std::to_string(n + 1) +
                           ": this line is indented more than one level deeper than the line before";
        QVERIFY2(StatusAt(n + 1) == QString::fromStdString(expected),
                 (std::string(after) + ", line " + std::to_string(n + 1) + ": " + expected).c_str());
      }
    };
    editor()->SetSelection(0, -1);
    window_->Dispatch(kStepRightOrIndent);
    check("indent");
    editor()->undo();
    check("undo");
    editor()->SetSelection(editor()->LineSpan(1).start, editor()->LineSpan(3).start);
    editor()->ReplaceSelection(u"Pasted■-#ii\r\nMore\r\nAnd■4\r\n");
    check("paste");
    editor()->SetSelection(editor()->LineSpan(0).start, editor()->LineSpan(2).start);
    editor()->ReplaceSelection(u"");
    check("delete");
    editor()->undo();
    editor()->undo();
    check("two undos");
    editor()->redo();
    check("redo");
  }

  void saveWithABrokenDestinationAsksFirst() {
    window_->OpenDocument(book_);
    const std::string before = PrintOutline(book_);
    const Selection blank = editor()->LineSpan(6);
    editor()->SetSelection(blank.end, blank.end);
    editor()->ReplaceSelection(u"\r\nPast■9\r\nFine■3\r\nNamed■-#vii");
    // Show: the first such line is selected, nothing is stored.
    answers_ = {MainWindow::BrokenAnswer::kShow};
    QVERIFY(!window_->controller().Save());
    QCOMPARE(lists_.size(), size_t{1});
    QCOMPARE(lists_[0].size(), size_t{2});
    QCOMPARE(lists_[0][0].line, size_t{8});
    QCOMPARE(lists_[0][0].title, std::string("Past"));
    QCOMPARE(lists_[0][0].destination, std::string("#9"));
    QCOMPARE(lists_[0][0].why, std::string("page 9: the document has 6 pages"));
    QCOMPARE(lists_[0][1].line, size_t{10});
    QCOMPARE(lists_[0][1].destination, std::string("#vii"));
    QVERIFY(editor()->GetSelection() == editor()->LineSpan(7));
    QCOMPARE(PrintOutline(book_), before);
    QVERIFY(editor()->IsModified());
    // Cancel: nothing stored either.
    answers_ = {MainWindow::BrokenAnswer::kCancel};
    QVERIFY(!window_->controller().Save());
    QCOMPARE(PrintOutline(book_), before);
    // Save Anyway stores the outline as it stands.
    answers_ = {MainWindow::BrokenAnswer::kSaveAnyway};
    QVERIFY(window_->controller().Save());
    QCOMPARE(lists_.size(), size_t{3});
    QVERIFY(PrintOutline(book_).find(kPastBookmark) != std::string::npos);
    QVERIFY(PrintOutline(book_).find(kNamedBookmark) != std::string::npos);
    QVERIFY(!editor()->IsModified());
    // With every destination sound there is no question.
    editor()->SetSelection(editor()->LineSpan(6).end, editor()->TextLength());
    editor()->ReplaceSelection(u"");
    QVERIFY(window_->controller().Save());
    QCOMPARE(lists_.size(), size_t{3});
    QCOMPARE(PrintOutline(book_), before);
  }

  // The pages are listed again before the check: a page added since the
  // document was opened makes "#7" sound.
  void theCheckUsesThePagesAsTheyAreAtSave() {
    window_->OpenDocument(book_);
    const Selection blank = editor()->LineSpan(6);
    editor()->SetSelection(blank.end, blank.end);
    editor()->ReplaceSelection(u"\r\nSeventh■7");
    QCOMPARE(window_->StatusText(), QString("⚠ page 7: the document has 6 pages"));
    testing::MakeDjvuDocument(*dir_ / "one.djvu", 1);
    const ProcessResult r = RunProcess({"djvm", "-i", book_, *dir_ / "one.djvu"});
    QVERIFY2(r.Succeeded(), r.error_output.c_str());
    QVERIFY(window_->controller().Save());
    QVERIFY(lists_.empty());
    QCOMPARE(window_->StatusText(), QString("→ page 7 of 7 · one.djvu"));
  }

  // Save asks, with the count, about the destinations viewers read
  // differently that have one every viewer reads alike; Make Portable
  // rewrites those (one undo step) and stores them, Keep As Is stores the
  // text as it is. A page name KDE's viewer cannot read and no number can
  // replace (page 1: page 4 is titled 1) stays.
  void saveOffersToMakeDestinationsPortable() {
    window_->OpenDocument(book_);
    const std::u16string opened = editor()->Text();
    const Selection last = editor()->LineSpan(6);
    editor()->SetSelection(last.end, last.end);
    QTest::keyClicks(editor(), "x");
    QTest::keyClick(editor(), Qt::Key_Backspace);  // edited, the same text
    portable_asked_.clear();
    answers_ = {MainWindow::BrokenAnswer::kSaveAnyway};
    portable_answer_ = Questions::PortableAnswer::kCancel;
    QVERIFY(!window_->controller().Save());
    QCOMPARE(portable_asked_, std::vector<size_t>{4});
    QVERIFY(editor()->Text() == opened);

    portable_answer_ = Questions::PortableAnswer::kMakePortable;
    QVERIFY(window_->controller().Save());
    // Page 4 is labelled 1 and page 5 labelled 2: "#01" is page 1 to every
    // viewer, and the pages that print a number are named by it.
    QCOMPARE(Marked(editor()->Text()),
             std::string("Cover■01↵Preface■pi↵One■p1↵→Two■p2↵Three■-■6↵Notes■-notes.djvu■2↵Blank■-"));
    const std::string stored = PrintOutline(book_);
    QVERIFY2(stored.find("\"One\"\n  \"#4\"") != std::string::npos, stored.c_str());
    QVERIFY2(stored.find("\"Two\"\n   \"#5\"") != std::string::npos, stored.c_str());
    QVERIFY2(stored.find("\"Cover\"\n  \"#01\"") != std::string::npos, stored.c_str());
    editor()->undo();
    QVERIFY(editor()->Text() == opened);
  }

  // A line that an edit above sent elsewhere is settled before Make
  // Portable rewrites anything: Keep Their Pages gives it its page back, and
  // the portable rewrite then keeps that page in every viewer.
  void makePortableAtSaveKeepsTheLinesAnEditMoved() {
    testing::SetOutline(book_, kNamesOutline);
    window_->OpenDocument(book_);
    QCOMPARE(Marked(editor()->Text()), std::string("A■-#p2.djvu↵B↵C■-#p3.djvu↵D"));
    const Selection c = editor()->LineSpan(2);
    editor()->SetSelection(c.start, editor()->LineSpan(3).start);
    editor()->ReplaceSelection(u"");  // D now takes over A's page name: page 2
    std::vector<std::string> order;
    questions_.ask_about_broken_destinations = [&](QWidget*, const std::vector<BrokenDestination>&,
                                                         const std::vector<ChangedDestination>& changed) {
      order.push_back("changed " + std::to_string(changed.size()));
      return MainWindow::BrokenAnswer::kKeepTheirPages;
    };
    questions_.ask_make_portable = [&](QWidget*, size_t count) {
      order.push_back("portable " + std::to_string(count));
      return Questions::PortableAnswer::kMakePortable;
    };
    QVERIFY(window_->controller().Save());
    QCOMPARE(order, (std::vector<std::string>{"changed 1", "portable 3"}));
    // Page 3 is labelled ii and page 6 is labelled 3: "#03" is page 3
    // everywhere, and what the user reads it as is "■pii".
    QCOMPARE(Marked(editor()->Text()), std::string("A■pi↵B■pi↵D■pii"));
    const std::string stored = PrintOutline(book_);
    QVERIFY2(stored.find("\"D\"\n  \"#03\"") != std::string::npos, stored.c_str());
  }

  // Keep Their Pages gives a line back a destination that leads nowhere:
  // Save asks again instead of storing it.
  void keepTheirPagesAsksAgainAboutWhatItLeaves() {
    testing::SetOutline(book_, kNamesOutline);
    window_->OpenDocument(book_);
    const Selection c = editor()->LineSpan(2);
    editor()->SetSelection(c.start, editor()->LineSpan(3).start);
    editor()->ReplaceSelection(u"Past■9\r\n");
    answers_ = {MainWindow::BrokenAnswer::kKeepTheirPages, MainWindow::BrokenAnswer::kCancel};
    const std::string before = PrintOutline(book_);
    QVERIFY(!window_->controller().Save());
    QCOMPARE(lists_.size(), size_t{2});
    QCOMPARE(lists_[1].size(), size_t{1});
    QCOMPARE(lists_[1][0].destination, std::string("#9"));
    QCOMPARE(PrintOutline(book_), before);
  }

  // A page typed under a page name carried from above opens that page; the
  // operator part taken over from far above is named on the line it moves;
  // an empty line is marked and named at Save.
  void typedPagesCarriesAndEmptyLinesAreShownWhereTheyAct() {
    testing::SetOutline(book_, kTwoNamesOutline);
    window_->OpenDocument(book_);
    const Selection end = editor()->LineSpan(1);
    editor()->SetSelection(end.end, end.end);
    editor()->ReplaceSelection(u"\r\nNew entry■5\r\nOffset■1+2\r\nC■2\r\nD■3\r\n");
    QCOMPARE(StatusAt(3), QString::fromUtf8("→ page 2 (5 of 6) · p5.djvu"));
    QVERIFY2(StatusAt(6).endsWith(QString::fromUtf8(" · +2 taken over from line 4")), qPrintable(StatusAt(6)));
    QVERIFY2(!StatusAt(4).contains(QString::fromUtf8("taken over")), qPrintable(StatusAt(4)));
    // The trailing line break made line 7 an empty bookmark.
    const std::vector<LineProblem>& problems = window_->problems();
    QVERIFY(!problems.empty());
    QCOMPARE(problems.back().line, size_t{6});
    QVERIFY(problems.back().kind == LineProblem::Kind::kUntitled);
    answers_ = {MainWindow::BrokenAnswer::kCancel};
    QVERIFY(!window_->controller().Save());
    QCOMPARE(lists_.size(), size_t{1});
    QCOMPARE(lists_[0].back().line, size_t{7});
  }

  // A scan without a text layer: the check says that it checked nothing,
  // not that every bookmark was found.
  void checkAgainstPagesOfAScanSaysNothingWasChecked() {
    window_->OpenDocument(book_);
    window_->controller().page_check().CheckAgainstPages();
    QCOMPARE(window_->statusBar()->currentMessage(),
             QString("Nothing was checked: no bookmark leads to a page with text"));
  }

  // View > Check Against Pages lists the titles not on their pages; Fix
  // points a line at the page where its title stands (one undo step), Show
  // goes to a line.
  void checkAgainstPagesListsShowsAndFixes() {
    testing::SetPageText(book_, 3, HeadingPage("Chapter", "One"));
    testing::SetPageText(book_, 4, HeadingPage("Chapter", "Two"));
    testing::SetPageText(book_, 5, HeadingPage("Chapter", "Three"));
    testing::SetOutline(book_, kCheckOutline);
    window_->OpenDocument(book_);
    const std::u16string opened = editor()->Text();
    // Before any check the status bar says nothing of the titles.
    QVERIFY2(!StatusAt(1).contains("title"), qPrintable(StatusAt(1)));
    std::vector<std::pair<PageCheck, size_t>> shown;
    std::vector<Questions::FindingAnswer> answers;
    questions_.show_page_findings = [&](QWidget*, const PageCheck& check, const PageMap&, size_t from_line) {
      shown.emplace_back(check, from_line);
      if (answers.empty()) return Questions::FindingAnswer{};
      const auto a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
    using Action = Questions::FindingAnswer::Action;
    answers = {{Action::kFix, 0}};
    window_->Dispatch(kCheckPages);
    // After the fix the list comes back, at the next line, with what is left.
    QCOMPARE(shown.size(), size_t(2));
    const PageCheck& check = shown[0].first;
    QCOMPARE(check.findings.size(), size_t(3));
    QCOMPARE(check.findings[0].found_page, size_t(3));
    QCOMPARE(check.findings[1].found_page, size_t(4));
    QVERIFY(check.findings[0].place.known());
    QCOMPARE(check.findings[0].place.top, 2960);
    QVERIFY(check.findings[2].kind == PageFinding::Kind::kNotFound);
    QCOMPARE(check.runs.size(), size_t(1));
    QCOMPARE(check.runs[0].offset, int64_t(-1));
    QCOMPARE(shown[1].second, size_t(2));
    QCOMPARE(shown[1].first.findings[0].kind, PageFinding::Kind::kFound);
    // The status bar now says where each line's title stands, as the line reads.
    QVERIFY2(StatusAt(1).startsWith("→ page ii (3 of 6)") && StatusAt(1).endsWith(" · ✓ title on this page"),
             qPrintable(StatusAt(1)));
    QVERIFY2(StatusAt(2).endsWith(" · ⚠ title on page 1 (4 of 6), not here"), qPrintable(StatusAt(2)));
    QVERIFY2(StatusAt(3).endsWith(" · ⚠ title not found on this page or any other"), qPrintable(StatusAt(3)));
    editor()->undo();
    QVERIFY(editor()->Text() == opened);
    QVERIFY2(StatusAt(1).endsWith(" · ⚠ title on page ii (3 of 6), not here"), qPrintable(StatusAt(1)));

    // Show goes to the line; the pages' text is not read again.
    shown.clear();
    answers = {{Action::kShow, 2}};
    window_->Dispatch(kCheckPages);
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(editor()->textCursor().blockNumber(), 2);
    QVERIFY(editor()->Text() == opened);
  }

  // On a book whose pages are titled five on from the physical ones, a
  // bookmark twelve pages from its heading: the list names both pages as
  // the status bar does, and its Fix points the line at the heading's page.
  void aTitleFarFromItsPageIsListedAndFixed() {
    const std::string far = *dir_ / "far.djvu";
    testing::MakeDjvuDocument(far, 24);
    std::vector<std::string> titles(24);
    for (size_t p = 6; p <= titles.size(); ++p) titles[p - 1] = std::to_string(p - 5);
    testing::SetPageTitles(far, titles);
    testing::SetPageText(far, 6, HeadingPage("Opening", "Words"));
    testing::SetPageText(far, 18, HeadingPage("Loading", "Scenes"));
    testing::SetOutline(far, kFarOutline);
    window_->OpenDocument(far);
    QStringList rows;
    bool fix_enabled = false;
    int shown = 0;
    // The real list, its Fix clicked.
    questions_.show_page_findings = [&](QWidget* owner, const PageCheck& check, const PageMap& pages, size_t from) {
      ++shown;
      QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        auto* list = dialog != nullptr ? dialog->findChild<QTreeWidget*>("findings") : nullptr;
        if (list == nullptr) return;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
          const QTreeWidgetItem* item = list->topLevelItem(i);
          rows << item->text(0) + " | " + item->text(2) + " | " + item->text(3);
        }
        for (auto* b : dialog->findChildren<QPushButton*>()) {
          if (b->text().remove(u'&') == "Fix") fix_enabled = b->isEnabled();
          if (b->text().remove(u'&') == "Fix" && fix_enabled) b->click();
        }
        if (!fix_enabled) dialog->close();
      });
      return ShowPageFindingsBox(owner, check, pages, from);
    };
    window_->Dispatch(kCheckPages);
    QCOMPARE(rows, QStringList{"2 | 1 (6 of 24) | 13 (18 of 24)"});
    QVERIFY(fix_enabled);
    QCOMPARE(shown, 1);  // nothing left after the fix
    QVERIFY2(StatusAt(2).startsWith("→ page 13 (18 of 24)") && StatusAt(2).endsWith(" · ✓ title on this page"),
             qPrintable(StatusAt(2)));
    QVERIFY2(StatusAt(1).startsWith("→ page 1 (6 of 24)") && StatusAt(1).endsWith(" · ✓ title on this page"),
             qPrintable(StatusAt(1)));
    editor()->undo();
    QVERIFY2(StatusAt(2).endsWith(" · ⚠ title on page 13 (18 of 24), not here"), qPrintable(StatusAt(2)));
  }

  // Two lines typed against a printed number two pages off, between lines
  // that are right: one operator moves both, and the line below gets back
  // the numbers it counted with.
  void aRunIsFixedWithOneCarriedOperator() {
    const std::string plain = *dir_ / "plain.djvu";
    testing::MakeDjvuDocument(plain, 9);
    testing::SetPageText(plain, 3, HeadingPage("Opening", "Words"));
    testing::SetPageText(plain, 6, HeadingPage("Second", "Part"));
    testing::SetPageText(plain, 7, HeadingPage("Third", "Part"));
    testing::SetPageText(plain, 8, HeadingPage("Fourth", "Part"));
    testing::SetOutline(plain, kRunOutline);
    window_->OpenDocument(plain);
    std::vector<PageCheck> shown;
    questions_.show_page_findings = [&](QWidget*, const PageCheck& check, const PageMap&, size_t) {
      shown.push_back(check);
      return Questions::FindingAnswer{Questions::FindingAnswer::Action::kFixRun, 2};
    };
    window_->Dispatch(kCheckPages);
    QCOMPARE(shown.size(), size_t(1));  // nothing left to show after the fix
    QCOMPARE(shown[0].runs.size(), size_t(1));
    QCOMPARE(shown[0].runs[0].offset, int64_t(2));
    QCOMPARE(Marked(editor()->Text()), std::string("Opening Words■3↵Second Part■4+2↵→Third Part■5↵Fourth Part■8+0"));
    QVERIFY2(StatusAt(2).startsWith("→ page 6 of 9"), qPrintable(StatusAt(2)));
    QVERIFY2(StatusAt(3).startsWith("→ page 7 of 9"), qPrintable(StatusAt(3)));
    QVERIFY2(StatusAt(4).startsWith("→ page 8 of 9"), qPrintable(StatusAt(4)));
    // Third Part was moved on purpose: no line is listed as sent elsewhere.
    QVERIFY(window_->controller().outline().changed_lines().empty());
    editor()->undo();  // one step
    QCOMPARE(Marked(editor()->Text()), std::string("Opening Words■3↵Second Part■4↵→Third Part■5↵Fourth Part■8"));
    QVERIFY(window_->controller().outline().changed_lines().empty());
    editor()->redo();
    QVERIFY(window_->controller().outline().changed_lines().empty());
    // An edit above that moves it again is a change once more.
    const Selection first = editor()->LineSpan(1);
    editor()->SetSelection(first.end - 1, first.end);
    editor()->ReplaceSelection(u"3");  // "4+3"
    QCOMPARE(window_->controller().outline().changed_lines(), std::vector<size_t>{2});
  }

  void indirectDocumentsResolveByComponentFile() {
    std::filesystem::create_directory(*dir_ / "indirect");
    const std::string index = *dir_ / "indirect/index.djvu";
    testing::MakeIndirectDjvuDocument(index, 4);
    testing::SetOutline(index, kIndirectOutline);
    window_->OpenDocument(index);
    QCOMPARE(StatusAt(1), QString("→ page 2 of 4 · p2.djvu · ⚠ viewers differ: djview, GNOME, KOReader: page 2; KDE, "
                                  "SumatraPDF: no page"));
    QCOMPARE(StatusAt(2), QString("→ page 3 of 4 · p3.djvu"));  // a page number: every viewer opens page 3
    QCOMPARE(StatusAt(3), QString("⚠ no page p9.djvu in this document"));
    QCOMPARE(StatusAt(4), QString("⚠ no page p4.djvu#1 in this document"));
  }

  // A djvused that cannot list the pages: the outline still opens, its
  // destinations are unchecked and Save stores without a question.
  void pagesThatCannotBeListedLeaveDestinationsUnchecked() {
    const std::string bin = *dir_ / "bin";
    std::filesystem::create_directory(bin);
    WriteFileBytes(bin + "/djvused",
                   "#!/bin/sh\ncase \"$3\" in *'n; ls') echo 'cannot list' >&2; exit 1;; esac\n"
                   "exec " + FindOnPath("djvused") + " \"$@\"\n");
    std::filesystem::permissions(bin + "/djvused", std::filesystem::perms::owner_all);
    const std::string saved_path = std::getenv("PATH");
    setenv("PATH", (bin + ":" + saved_path).c_str(), 1);
    window_->OpenDocument(book_);
    QCOMPARE(window_->controller().document_path(), book_);
    QCOMPARE(StatusAt(3), QString("→ #1 (not checked: the document's pages are not known)"));
    QCOMPARE(StatusAt(6), QString("→ outside the document: notes.djvu#2"));
    editor()->SetSelection(editor()->TextLength(), -1);
    editor()->ReplaceSelection(u"\r\nPast■9");
    const bool saved = window_->controller().Save();
    setenv("PATH", saved_path.c_str(), 1);
    QVERIFY(saved);
    QVERIFY(lists_.empty());
    QVERIFY(messages_.empty());
  }

  void everyDestinationWritesEachLinesFilePart() {
    window_->OpenDocument(book_);
    std::vector<QString> before;
    for (int line = 1; line <= 7; ++line) before.push_back(StatusAt(line));
    const std::string stored = PrintOutline(book_);
    window_->Dispatch(kEveryDestination);
    QVERIFY(window_->action(kEveryDestination)->isChecked());
    QVERIFY(ReadViewSettings(state_.view_settings_path).every_destination);
    // The outline without edits is shown again, every file part written out.
    QCOMPARE(Marked(editor()->Text()),
             std::string("Cover■-#p1.djvu↵Preface■-#i↵One■-■1↵→Two■-#p5.djvu↵Three■-■6↵"
                         "Notes■-notes.djvu■2↵Blank■-"));
    QVERIFY(!editor()->IsModified());
    // It stores the identical outline.
    editor()->SetModified(true);
    QVERIFY(window_->controller().Save());
    QCOMPARE(PrintOutline(book_), stored);
    // Deleting any line leaves every other line pointing where it did.
    for (int gone = 1; gone <= 7; ++gone) {
      window_->controller().ReadAgainIfUnedited();
      const Selection span = editor()->LineSpan(gone - 1);
      const int32_t end = gone < 7 ? editor()->LineSpan(gone).start : editor()->TextLength();
      editor()->SetSelection(gone < 7 ? span.start : span.start - 2, end);
      editor()->ReplaceSelection(u"");
      std::vector<QString> expected = before;
      expected.erase(expected.begin() + gone - 1);
      for (int line = 1; line <= 6; ++line) {
        QCOMPARE(StatusAt(line), expected[static_cast<size_t>(line - 1)]);
      }
      editor()->SetModified(false);
    }
    // Kept between runs.
    state_.view = ReadViewSettings(state_.view_settings_path);
    MakeWindow();
    window_->UpdateCheckMarks();
    QVERIFY(window_->action(kEveryDestination)->isChecked());
    window_->OpenDocument(book_);
    QVERIFY(Marked(editor()->Text()).starts_with("Cover■-#p1.djvu↵Preface■-#i↵One■-■1↵→Two"));
  }

  // View › Page Numbers: the numbers the pages print are offered as
  // ranges, stored as titles with the outline, and the bookmarks that the
  // titles would send elsewhere are rewritten first, as one undo step.
  void pageNumbersAreStoredAsTitlesAndTheBookmarksKeepTheirPages() {
    const std::string book = *dir_ / "printed.djvu";
    testing::MakeDjvuDocument(book, 6);
    const char* feet[] = {nullptr, "i", "ii", "1", "2", "3"};
    for (int p = 1; p <= 6; ++p) {
      std::string text = "(page 0 0 2550 3300 (line 300 2800 900 2850 (word 300 2800 900 2850 \"Text\"))";
      if (feet[p - 1] != nullptr) text += std::string(" (line 1250 100 1300 150 (word 1250 100 1300 150 \"") + feet[p - 1] + "\"))";
      testing::SetPageText(book, p, text + ")");
    }
    testing::SetOutline(book, "(bookmarks (\"Cover\" \"#1\") (\"Two\" \"#2\") (\"Four\" \"#4\"))");
    window_->OpenDocument(book);
    const std::u16string before = editor()->Text();
    QString offered;
    questions_.ask_page_numbers = [&](QWidget*, const PageMap&, const QString&, const QString&, std::string& ranges) {
      offered = QString::fromStdString(ranges);
      return true;  // stored as found
    };
    window_->Dispatch(kPageNumbers);
    QCOMPARE(offered, QString("1: none\n2-3: i-ii\n4-6: 1-3"));
    QVERIFY2(messages_.empty(), qPrintable(messages_.empty() ? QString() : messages_.front()));
    const std::string pages = testing::RunWithInput({"djvused", book, "-e", "ls"}, "").output;
    QVERIFY2(pages.find("T=i\n") != std::string::npos && pages.find("T=3\n") != std::string::npos, pages.c_str());
    // "#1" and "#2" would open the pages titled so: they now say their pages
    // in a form every viewer reads alike; "#4" stays.
    QCOMPARE(QString::fromStdString(Marked(editor()->Text())), QString("Cover■01↵Two■pi↵Four■4"));
    QVERIFY(!editor()->IsModified());
    QVERIFY(testing::PrintOutline(book).find("\"#01\"") != std::string::npos);
    QVERIFY2(window_->ResultsText().contains("2 bookmarks rewritten"), qPrintable(window_->ResultsText()));
    // Undo gives the text back; the titles stay with the document.
    window_->Dispatch(kUndo);
    QCOMPARE(editor()->Text(), before);
  }

  // The dialog shows the number each page would carry as the ranges are
  // typed, and Store waits for ranges that read.
  void thePageNumbersDialogShowsEachPagesNumberAsTyped() {
    const PageMap pages({{"a.djvu", ""}, {"b.djvu", ""}, {"c.djvu", ""}});
    std::string ranges = "1: none\n2-3: 1-2";
    QStringList seen;
    bool store_enabled_when_wrong = true, page_shown = false;
    int row_at_second_range = -1;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* list = dialog->findChild<QListWidget*>("pages");
      auto* text = dialog->findChild<QPlainTextEdit*>("ranges");
      QPushButton* store = nullptr;
      for (auto* b : dialog->findChildren<QPushButton*>()) {
        if (b->text().remove(u'&') == "Store") store = b;
      }
      if (list == nullptr || text == nullptr || store == nullptr) return;
      for (int row = 0; row < list->count(); ++row) seen << list->item(row)->text();
      auto* picture = dialog->findChild<QLabel*>("page");
      page_shown = picture != nullptr && !picture->pixmap().isNull();
      // The caret on the second range shows its first page.
      QTextCursor caret = text->textCursor();
      caret.movePosition(QTextCursor::End);
      text->setTextCursor(caret);
      row_at_second_range = list->currentRow();
      text->setPlainText("1-3: i-ii");  // three pages, two numbers
      store_enabled_when_wrong = store->isEnabled();
      text->setPlainText("1-3: i-iii");
      store->click();
    });
    QVERIFY(AskPageNumbersBox(window_.get(), book_, pages, {}, {}, ranges));
    QCOMPARE(seen, (QStringList{"1  a.djvu  → no number", "2  b.djvu  → 1", "3  c.djvu  → 2"}));
    QVERIFY(!store_enabled_when_wrong);
    QVERIFY(page_shown);
    QCOMPARE(row_at_second_range, 1);  // page 2
    QCOMPARE(QString::fromStdString(ranges), QString("1-3: i-iii"));
  }
};

QTEST_MAIN(DestinationsWindowTest)
#include "destinations_window_test.moc"
