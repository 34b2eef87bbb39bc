// The page pane in the real window (offscreen) on documents the test makes
// with cjb2 (bitonal), c44 (colour), djvm and djvmcvt: the page each kind of
// line leads to, compared with what DjVuLibre's ddjvu renders at the same
// size; notes where there is no page; browsing; Use This Page; damaged pages.
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/page_pane.h"
#include "app/view_settings.h"
#include "bridge/process.h"
#include "destinations/line_destinations.h"
#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"
#include "outline/text_codec.h"
#include "platform/editor.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::Marked;
using quirandelle::testing::PrintOutline;
using quirandelle::testing::ReadFileBytes;
using quirandelle::testing::TempDir;
using quirandelle::testing::WriteFileBytes;

namespace {

// Pages: 1 bitonal, 2 colour, 3 to 5 bitonal; labels -, i, 7, 8, 9.
const char* kOutline = "(bookmarks (\"Number\" \"#2\") (\"Name\" \"#p4.djvu\") (\"Broken\" \"#12\"))";
// A line of each kind: a page number, a page name, an operator part, a
// number it carries on to, a label, a page past the end, another document.
// A heading at the foot of a 300 x 400 page.
const char* kLowHeading =
    "(page 0 0 300 400 (line 20 30 280 50 (word 20 30 140 50 \"Closing\") (word 150 30 280 50 \"Remarks\")))";
const char16_t* kText =
    u"Number■2\r\nName■-#p4.djvu\r\nOffset■-■1+2\r\nCarried■2\r\nLabel■-#7\r\nBroken■-■12\r\nOutside■-other.djvu";

void RunTool(const std::vector<std::string>& argv) {
  const ProcessResult r = RunProcess(argv);
  QVERIFY2(r.Succeeded(), (argv[0] + ": " + r.error_output).c_str());
}

void MakeBitonalPage(const std::string& path, int seed) {
  std::ostringstream pbm;
  pbm << "P1\n300 400\n";
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 300; ++x) pbm << (((x / (6 + seed)) + (y / 9)) % 3 == 0 ? '1' : '0');
    pbm << '\n';
  }
  WriteFileBytes(path + ".pbm", pbm.str());
  RunTool({"cjb2", "-dpi", "150", path + ".pbm", path});
}

void MakeColourPage(const std::string& path) {
  std::string ppm = "P6\n240 320\n255\n";
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      ppm.push_back(static_cast<char>(x));
      ppm.push_back(static_cast<char>(y % 256));
      ppm.push_back(static_cast<char>((x * y) % 256));
    }
  }
  WriteFileBytes(path + ".ppm", ppm);
  RunTool({"c44", path + ".ppm", path});
}

}  // namespace

class PagePaneTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::string book_;
  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  std::unique_ptr<MainWindow> window_;
  std::vector<size_t> portable_asked_;
  Questions::PortableAnswer portable_answer_ = Questions::PortableAnswer::kKeepAsIs;

  Editor* editor() { return window_->editor(); }
  PagePane* pane() { return window_->page_pane(); }
  void CaretTo(int line) {
    const Selection span = editor()->LineSpan(line - 1);
    editor()->SetSelection(span.start + 1, span.start + 1);
  }
  // The pixels of the mark's edge in the pane as it is drawn.
  int OrangePixels() {
    const QImage shot = pane()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        count += c.red() > 200 && c.green() > 90 && c.green() < 150 && c.blue() < 40;
      }
    }
    return count;
  }
  // A book as converters leave it: a cover and pages i to iv, then the
  // body's printed numbers 1 to 9 as the titles of pages 6 to 14, five
  // behind the page numbers.
  std::string ConvertedBook() {
    const std::string book = *dir_ / "converted.djvu";
    testing::MakeDjvuDocument(book, 14);
    testing::SetPageTitles(book, {"", "i", "ii", "iii", "iv", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    return book;
  }
  // The page every viewer of the table opens for each line of the text, or
  // 0 for a line they open apart (or not at all).
  std::vector<size_t> EveryViewerOpens() {
    const PageMap* pages = window_->controller().pages();
    const TitledPages printed(pages);
    std::vector<size_t> opened;
    ForEachLineDestination(Utf16ToUtf8(editor()->Text()), [&](size_t, const LineDestination& line) {
      const auto landings = line.malformed() ? std::nullopt : ViewerLandings(line.destination, *pages);
      opened.push_back(landings && LandsAlike(*landings) ? (*landings)[0].page : 0);
    }, &printed);
    return opened;
  }
  // What ddjvu renders of `page` at the size the pane shows it.
  QImage Ddjvu(const std::string& document, size_t page, const QImage& shown) {
    const std::string out = *dir_ / "ddjvu.ppm";
    RunTool({"ddjvu", "-format=ppm", "-page=" + std::to_string(page),
             "-size=" + std::to_string(shown.width()) + "x" + std::to_string(shown.height()), "-aspect=no",
             document, out});
    QImage image(QString::fromStdString(out));
    return image.convertToFormat(QImage::Format_RGB888);
  }
  void ExpectPage(const std::string& document, size_t page, const QString& heading) {
    QTRY_COMPARE(pane()->shown_page(), page);
    QTRY_VERIFY2(!pane()->image().isNull() && pane()->image().width() == pane()->render_width(),
                 qPrintable(QString("image %1 wide, pane renders %2; note: %3")
                                .arg(pane()->image().width())
                                .arg(pane()->render_width())
                                .arg(pane()->note())));
    QCOMPARE(pane()->heading(), heading);
    QVERIFY(pane()->image().convertToFormat(QImage::Format_RGB888) == Ddjvu(document, page, pane()->image()));
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    std::vector<std::string> djvm = {"djvm", "-c", book_ = *dir_ / "book.djvu"};
    for (int page = 1; page <= 5; ++page) {
      const std::string path = *dir_ / ("p" + std::to_string(page) + ".djvu");
      if (page == 2) {
        MakeColourPage(path);
      } else {
        MakeBitonalPage(path, page);
      }
      djvm.push_back(path);
    }
    RunTool(djvm);
    testing::SetPageTitles(book_, {"", "i", "7", "8", "9"});
    testing::SetOutline(book_, kOutline);
    state_ = AppState{};
    state_.program_directory = dir_->path();
    state_.view_settings_path = *dir_ / "view.ini";
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    questions_.show_message = [](QWidget*, const QString&, const QString& text) { qInfo() << text; };
    portable_asked_.clear();
    portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
    // Destinations that viewers read differently stay as they are unless a
    // test asks otherwise; the count asked about is kept.
    questions_.ask_make_portable = [this](QWidget*, size_t count) {
      portable_asked_.push_back(count);
      return portable_answer_;
    };
    window_->resize(900, 700);
    window_->show();
    window_->OpenDocument(book_);
  }
  void cleanup() {
    window_.reset();
    dir_.reset();
  }

  void paneShowsThePageEachKindOfLineLeadsTo() {
    editor()->SetText(kText);
    window_->Dispatch(kPagePreview);
    QVERIFY(pane()->isVisible());
    QVERIFY(editor()->hasFocus());
    CaretTo(1);
    ExpectPage(book_, 2, "Page i (2 of 5)");  // colour
    CaretTo(2);
    ExpectPage(book_, 4, "Page 8 (4 of 5)");  // a page name
    CaretTo(3);
    ExpectPage(book_, 3, "Page 7 (3 of 5)");  // 1+2
    CaretTo(4);
    ExpectPage(book_, 4, "Page 8 (4 of 5)");  // 2, with +2 carried
    CaretTo(5);
    ExpectPage(book_, 3, "Page 7 (3 of 5)");  // a label
    CaretTo(6);
    QTRY_COMPARE(pane()->note(), QString("This bookmark leads to no page: page 14: the document has 5 pages."));
    QCOMPARE(pane()->shown_page(), size_t{0});
    CaretTo(7);
    QCOMPARE(pane()->note(), QString("This bookmark leads outside the document: other.djvu"));
    QVERIFY(ReadViewSettings(state_.view_settings_path).page_preview);
  }

  void indirectDocumentsToo() {
    std::filesystem::create_directory(*dir_ / "indirect");
    const std::string index = *dir_ / "indirect/index.djvu";
    RunTool({"djvmcvt", "-i", book_, *dir_ / "indirect", "index.djvu"});
    window_->OpenDocument(index);
    window_->Dispatch(kPagePreview);
    CaretTo(2);
    ExpectPage(index, 4, "Page 8 (4 of 5)");
    CaretTo(1);
    ExpectPage(index, 2, "Page i (2 of 5)");
  }

  // Browsing moves the pane, not the caret; moving the caret within the line
  // keeps the page browsed to; another line shows its own page again.
  void browsingLeavesTheCaretWhereItIs() {
    window_->Dispatch(kPagePreview);
    CaretTo(1);
    QTRY_COMPARE(pane()->shown_page(), size_t{2});
    const Selection caret = editor()->GetSelection();
    window_->Dispatch(kNextPage);
    window_->Dispatch(kNextPage);
    QCOMPARE(pane()->shown_page(), size_t{4});
    QVERIFY(editor()->GetSelection() == caret);
    window_->Dispatch(kPreviousPage);
    QCOMPARE(pane()->shown_page(), size_t{3});
    ExpectPage(book_, 3, "Page 7 (3 of 5)");
    editor()->SetSelection(caret.start + 2, caret.start + 2);
    QCOMPARE(pane()->shown_page(), size_t{3});
    CaretTo(2);
    QTRY_COMPARE(pane()->shown_page(), size_t{4});
    for (int i = 0; i < 5; ++i) window_->Dispatch(kNextPage);
    QCOMPARE(pane()->shown_page(), size_t{5});  // stops at the last page
  }

  // On a line that leads to no page, browsing goes on from the page shown
  // last, or starts at the first: any page can be browsed to, for any line.
  void browsingFromALineWithoutAPage() {
    editor()->SetText(kText);
    CaretTo(7);  // outside the document: no page was shown yet
    window_->Dispatch(kPagePreview);
    QCOMPARE(pane()->shown_page(), size_t{0});
    window_->Dispatch(kNextPage);
    QCOMPARE(pane()->shown_page(), size_t{1});
    CaretTo(1);
    QTRY_COMPARE(pane()->shown_page(), size_t{2});
    CaretTo(6);  // leads to no page
    QCOMPARE(pane()->shown_page(), size_t{0});
    window_->Dispatch(kNextPage);
    QCOMPARE(pane()->shown_page(), size_t{3});
    window_->Dispatch(kPreviousPage);
    window_->Dispatch(kPreviousPage);
    QCOMPARE(pane()->shown_page(), size_t{1});
  }

  // The first time it is shown, the pane takes half the window, so that a
  // page's headings can be read; later it keeps the width the user gave it.
  // Once checked against the pages, a title found on its page is marked
  // there, and a heading low on a page taller than the pane is pulled up
  // into view.
  void aHeadingFoundOnItsPageIsMarkedInThePane() {
    testing::SetPageText(book_, 3, kLowHeading);
    window_->OpenDocument(book_);
    editor()->SetText(u"Closing Remarks■3");
    window_->resize(900, 360);
    window_->Dispatch(kPagePreview);
    CaretTo(1);
    QTRY_VERIFY(pane()->shown_page() == 3 && !pane()->image().isNull());
    QVERIFY(!pane()->mark().known());
    const int before = OrangePixels();
    QCOMPARE(before, 0);
    window_->Dispatch(kCheckPages);  // every title found: nothing to list
    QVERIFY(window_->StatusText().endsWith(" · ✓ title on this page"));
    QVERIFY(pane()->mark().known());
    QCOMPARE(pane()->mark().bottom, 30);
    QTRY_VERIFY(!pane()->image().isNull() && pane()->image().width() == pane()->render_width());
    QVERIFY2(pane()->scrolled() > 0, qPrintable(QString::number(pane()->scrolled())));
    QVERIFY2(OrangePixels() > 100, qPrintable(QString::number(OrangePixels())));
  }

  void theFirstPaneTakesHalfTheWindow() {
    window_->Dispatch(kPagePreview);
    QVERIFY(pane()->isVisible());
    const int text_width = editor()->width();
    QVERIFY2(std::abs(pane()->width() - text_width) <= 12,
             qPrintable(QString("pane %1, text %2").arg(pane()->width()).arg(text_width)));
  }

  // Use This Page writes the field that leads to the page shown, as one undo
  // step, and the stored outline then leads there.
  void useThisPageWritesTheFieldAndSaveStoresIt() {
    window_->Dispatch(kPagePreview);
    struct Row {
      int line;
      const char* before;  // the outline's text as marked notation
      int browse;          // pages to go forward from the one the line shows
      const char* after;
      const char* stored;  // the line's destination in the stored outline
    };
    const Row rows[] = {
        // Page 5 prints 9: it is named by that number, stored as its own.
        {1, "A■2↵B■-#p4.djvu", 3, "A■p9↵B■-#p4.djvu", "#5"},
        // After a carried +2, page 5 is the printed 3.
        {2, "A■1+2↵B■1", 2, "A■1+2↵B■3", "#5"},
        // After a carried page name, the page alone: it does not join the
        // name, and the line below keeps taking the name over.
        {2, "A■-#p1.djvu↵B↵C", 1, "A■-#p1.djvu↵B■pi↵C", "#2"},
    };
    for (const Row& row : rows) {
      editor()->SetSelection(0, -1);
      editor()->ReplaceSelection(testing::Notation(row.before));
      CaretTo(row.line);
      QVERIFY(pane()->shown_page() != 0);
      const size_t start = pane()->shown_page();
      for (int i = 0; i < row.browse; ++i) window_->Dispatch(kNextPage);
      const size_t page = pane()->shown_page();
      QCOMPARE(page, start + static_cast<size_t>(row.browse));
      window_->Dispatch(kUseThisPage);
      QCOMPARE(QString::fromStdString(Marked(editor()->Text())), QString::fromUtf8(row.after));
      QCOMPARE(pane()->shown_page(), page);
      QVERIFY(window_->controller().Save());
      const std::string printed = PrintOutline(book_);
      QVERIFY2(printed.find(std::string("\"") + row.stored + "\"") != std::string::npos, printed.c_str());
      editor()->undo();
      QCOMPARE(QString::fromStdString(Marked(editor()->Text())), QString::fromUtf8(row.before));
    }
  }

  // Ctrl+B on a book whose pages carry the printed numbers, five behind:
  // each heading is put in as the number its page prints, which every
  // viewer opens on that page (not "■6", the page titled 6), and the pane
  // stays on the page the heading came from.
  void aHeadingTakenFromATitledBookOpensItsOwnPage() {
    const std::string book = ConvertedBook();
    testing::SetPageText(book, 6, testing::PageTextWithLines({{70, "1 Introduction"}}));
    testing::SetPageText(book, 12, testing::PageTextWithLines({{70, "2 Objects"}}));
    window_->OpenDocument(book);
    editor()->SetText(u"");
    window_->Dispatch(kPagePreview);
    for (const size_t page : {6, 12}) {
      const std::vector<TakenLine> headings = window_->controller().heading_from_page().HeadingsOnPage(page);
      QCOMPARE(headings.size(), size_t(1));
      const auto end = static_cast<int32_t>(editor()->Text().size());
      editor()->SetSelection(end, end);
      QVERIFY(window_->controller().heading_from_page().PutInTakenLine(headings[0]));
      QTRY_COMPARE(pane()->shown_page(), page);
    }
    QCOMPARE(QString::fromStdString(Marked(editor()->Text())), QString("1 Introduction■p1↵2 Objects■p7"));
    QCOMPARE(EveryViewerOpens(), (std::vector<size_t>{6, 12}));
    QVERIFY(window_->controller().Save());
    QVERIFY(portable_asked_.empty());
    const std::string stored = PrintOutline(book);
    QVERIFY2(stored.find("\"#06\"") != std::string::npos && stored.find("\"#12\"") != std::string::npos,
             stored.c_str());
  }

  // Use This Page on a line that names a page by its component name: the
  // name does not stay in front of a page field that would lead elsewhere
  // than it shows; the line below, which took the name over, names it
  // itself. A line so written before is rewritten by Make Portable.
  void useThisPageLeavesNoPageNameBeforeAnotherPage() {
    window_->OpenDocument(ConvertedBook());
    editor()->SetText(testing::Notation("Looping■-#p4.djvu↵Under it"));
    window_->Dispatch(kPagePreview);
    CaretTo(1);
    QTRY_COMPARE(pane()->shown_page(), size_t(4));
    for (int i = 0; i < 5; ++i) window_->Dispatch(kNextPage);
    QTRY_COMPARE(pane()->shown_page(), size_t(9));
    window_->Dispatch(kUseThisPage);
    // The line below names the page it took over, as it did: viewers that
    // count pages only open no page name.
    QCOMPARE(QString::fromStdString(Marked(editor()->Text())), QString("Looping■p4↵Under it■-#p4.djvu"));
    QCOMPARE(EveryViewerOpens(), (std::vector<size_t>{9, 0}));

    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(testing::Notation("Looping■-#p4.djvu■09↵Under it"));
    portable_answer_ = Questions::PortableAnswer::kMakePortable;
    QVERIFY(window_->controller().Save());
    // Both lines: the one whose name and page disagree, and the page name
    // below it, which viewers that count pages do not open.
    QCOMPARE(portable_asked_, std::vector<size_t>{2});
    QCOMPARE(QString::fromStdString(Marked(editor()->Text())), QString("Looping■p4↵Under it■piii"));
    QCOMPARE(EveryViewerOpens(), (std::vector<size_t>{9, 4}));
  }

  // Make Portable on numbers typed from the printed contents of a titled
  // book: each becomes the printed-number field of the same page, as the
  // user typed it, not a page number nobody printed; lines that every
  // viewer opens alike stay as they are.
  void makePortableKeepsThePrintedNumberTheUserTyped() {
    window_->OpenDocument(ConvertedBook());
    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(testing::Notation("2.1.6 NULL■5↵Preface■pii↵Cover■01↵Plain■13↵Named■-#p14.djvu"));
    portable_answer_ = Questions::PortableAnswer::kMakePortable;
    QVERIFY(window_->controller().Save());
    QCOMPARE(portable_asked_, std::vector<size_t>{2});
    QCOMPARE(QString::fromStdString(Marked(editor()->Text())),
             QString("2.1.6 NULL■p5↵Preface■pii↵Cover■01↵Plain■13↵Named■p9"));
    QCOMPARE(EveryViewerOpens(), (std::vector<size_t>{10, 3, 1, 13, 14}));
  }

  // Kept open from the last run, the pane shows the caret's page as soon as
  // the window with the document named at start-up appears.
  void aPaneShownFromTheStartShowsThePageAtOnce() {
    state_.view.page_preview = true;
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    portable_asked_.clear();
    portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
    // Destinations that viewers read differently stay as they are unless a
    // test asks otherwise; the count asked about is kept.
    questions_.ask_make_portable = [this](QWidget*, size_t count) {
      portable_asked_.push_back(count);
      return portable_answer_;
    };
    window_->controller().OpenAtStartUp(book_);
    window_->resize(900, 700);
    window_->show();
    QVERIFY(pane()->isVisible());
    ExpectPage(book_, 2, "Page i (2 of 5)");
  }

  // A save rewrites the document and moves every page in it (the outline
  // grew): a page not shown before is read from the document as it is now.
  void aPageFirstShownAfterASaveIsReadFromTheStoredDocument() {
    window_->Dispatch(kPagePreview);
    CaretTo(1);
    ExpectPage(book_, 2, "Page i (2 of 5)");
    std::u16string grown = u"Number■2\r\nName■-#p4.djvu\r\nLast■-#p5.djvu";
    for (int i = 0; i < 300; ++i) grown += u"\r\nA longer title that makes the outline grow " + std::u16string(1, u'a' + i % 26);
    editor()->SetSelection(0, -1);
    editor()->ReplaceSelection(grown);
    QVERIFY(window_->controller().Save());
    QVERIFY(PrintOutline(book_).find("A longer title") != std::string::npos);
    CaretTo(3);
    ExpectPage(book_, 5, "Page 9 (5 of 5)");
    QVERIFY(pane()->note().isEmpty());
  }

  // A page whose component is missing, and a document cut short: a note in
  // the pane, an editor that goes on working.
  void damagedPagesShowANote() {
    std::filesystem::create_directory(*dir_ / "indirect");
    const std::string index = *dir_ / "indirect/index.djvu";
    RunTool({"djvmcvt", "-i", book_, *dir_ / "indirect", "index.djvu"});
    std::filesystem::remove(*dir_ / "indirect/p4.djvu");
    window_->OpenDocument(index);
    window_->Dispatch(kPagePreview);
    CaretTo(2);
    QTRY_VERIFY(pane()->note().startsWith("This page cannot be shown: "));
    QTest::keyClicks(editor(), "typed");
    QVERIFY(Marked(editor()->Text()).find("Ntypedame") != std::string::npos);
    CaretTo(1);
    ExpectPage(index, 2, "Page i (2 of 5)");
    window_->Dispatch(kNextPage);
    window_->Dispatch(kNextPage);
    QTRY_VERIFY(pane()->note().startsWith("This page cannot be shown: "));
  }

  // A click on a line of print in the pane takes it, outlined on the page;
  // Ctrl+B puts it in at the caret as a bookmark to its page, its words
  // spaced as printed, one undo step, as deep as its numbering says.
  // The keyboard alone steps through the headings of the page shown (the
  // running text between them is passed over), round again after the last,
  // and Ctrl+B puts the one taken in.
  void aKeyStepsThroughTheHeadingsOfThePageShown() {
    testing::SetPageText(book_, 3, testing::PageTextWithLines({{70, "2 Getting Started"}, {40, "running text"},
                                                               {50, "2.1 Details"}}));
    editor()->SetText(u"Number\u25A03");
    window_->Dispatch(kPagePreview);
    QTRY_COMPARE(pane()->shown_page(), size_t(3));
    const QStringList expected = {"2 Getting Started", "2.1 Details", "2 Getting Started"};
    for (const QString& heading : expected) {
      window_->Dispatch(kNextHeadingOnPage);
      QCOMPARE(window_->NoticeText(), "Ctrl+B puts in: " + heading);
      QVERIFY(pane()->mark().known());
    }
    window_->Dispatch(kNextHeadingOnPage);
    editor()->SetSelection(static_cast<int32_t>(editor()->Text().size()), static_cast<int32_t>(editor()->Text().size()));
    window_->Dispatch(kTakeLineFromPage);
    QCOMPARE(QString::fromStdU16String(editor()->Text()),
             QString::fromStdU16String(u"Number\u25A03\r\n2.1 Details\u25A0p7"));
    // A page that has no text and nothing printed has none.
    window_->Dispatch(kNextPage);
    QTRY_COMPARE(pane()->shown_page(), size_t(4));
    window_->Dispatch(kNextHeadingOnPage);
    QCOMPARE(window_->NoticeText(), QString("No line of this page reads as a heading"));
  }

  void aLineOfPrintIsTakenFromThePaneAndPutIn() {
    testing::SetPageText(book_, 3,
                         "(page 0 0 300 400 (line 20 330 280 360 (word 20 330 40 360 \"2\")"
                         " (word 50 330 150 360 \"Getting\") (word 160 330 280 360 \"Started\"))"
                         " (line 20 250 280 280 (word 20 250 60 280 \"2.1\") (word 70 250 280 280 \"Details\"))"
                         " (line 20 100 280 120 (word 20 100 280 120 \"Body\")))");
    editor()->SetText(u"Number\u25A02\r\nName\u25A0-#p4.djvu");
    window_->Dispatch(kPagePreview);
    editor()->SetSelection(0, 0);
    window_->Dispatch(kNextPage);  // from page 2 to page 3
    QTRY_COMPARE(pane()->shown_page(), size_t(3));
    QTRY_VERIFY(!pane()->image().isNull());
    QWidget* picture = pane()->picture();
    const double scale = static_cast<double>(picture->width()) / pane()->image().width();
    // The first line's middle: 55 of 400 from the top, 100 of 300 across.
    const QPoint at(static_cast<int>(picture->width() * 100.0 / 300), static_cast<int>(55.0 / 400 * pane()->image().height() * scale));
    QTest::mouseClick(picture, Qt::LeftButton, {}, at);
    QVERIFY(pane()->mark().known());
    QCOMPARE(pane()->mark().top, 360);
    QVERIFY2(window_->NoticeText().contains("2 Getting Started"), qPrintable(window_->NoticeText()));
    const int second = static_cast<int>(editor()->LineSpan(1).start);
    editor()->SetSelection(second, second);  // at the caret: before the second line
    window_->Dispatch(kTakeLineFromPage);
    QCOMPARE(QString::fromStdU16String(editor()->Text()),
             QString::fromStdU16String(u"Number\u25A02\r\n2 Getting Started\u25A0p7\r\nName\u25A0-#p4.djvu"));
    window_->Dispatch(kUndo);
    QCOMPARE(QString::fromStdU16String(editor()->Text()), QString::fromStdU16String(u"Number\u25A02\r\nName\u25A0-#p4.djvu"));
    // The line went in once; a click where the page has no text takes nothing.
    window_->Dispatch(kTakeLineFromPage);
    QCOMPARE(QString::fromStdU16String(editor()->Text()), QString::fromStdU16String(u"Number\u25A02\r\nName\u25A0-#p4.djvu"));
    editor()->SetSelection(0, 0);
    window_->Dispatch(kNextPage);
    QTRY_COMPARE(pane()->shown_page(), size_t(3));
    QTest::mouseClick(picture, Qt::LeftButton, {}, at);  // taken again, then not
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(at.x(), static_cast<int>(0.5 * pane()->image().height() * scale)));
    window_->Dispatch(kTakeLineFromPage);
    QCOMPARE(QString::fromStdU16String(editor()->Text()), QString::fromStdU16String(u"Number\u25A02\r\nName\u25A0-#p4.djvu"));
    // A drag from one line to the next takes both as one title; a word
    // broken at a line's end is whole again.
    QTRY_VERIFY(!pane()->image().isNull());
    const auto y_of = [&](double from_top) {
      return static_cast<int>(from_top / 400 * pane()->image().height() * picture->width() / pane()->image().width());
    };
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(at.x(), y_of(55)));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(at.x(), y_of(135)));
    QVERIFY2(window_->NoticeText().contains("2 Getting Started 2.1 Details"), qPrintable(window_->NoticeText()));
    testing::SetPageText(book_, 5,
                         "(page 0 0 300 400 (line 20 330 280 360 (word 20 330 150 360 \"Hyphen-\"))"
                         " (line 20 290 280 320 (word 20 290 150 320 \"ated\") (word 160 290 280 320 \"words\")))");
    const auto joined = window_->controller().heading_from_page().LinesOfPrintBetween(5, 0.1, 0.3);
    QVERIFY(joined);
    QCOMPARE(QString::fromStdString(joined->text), QString("Hyphenated words"));
    // A numbered line goes as deep as its numbering says beside the line above.
    editor()->SetText(u"2 Intro\u25A02\r\n3 Next\u25A0" u"3");
    const int next = static_cast<int>(editor()->LineSpan(1).start);
    editor()->SetSelection(next, next);
    const auto numbered = window_->controller().heading_from_page().LineOfPrintAt(3, 100.0 / 300, 135.0 / 400);
    QVERIFY(numbered && numbered->text == "2.1 Details");
    QVERIFY(window_->controller().heading_from_page().PutInTakenLine(*numbered));
    QCOMPARE(QString::fromStdU16String(editor()->Text()),
             QString::fromStdU16String(u"2 Intro\u25A02\r\n\t2.1 Details\u25A0p7\r\n3 Next\u25A0" u"3"));
  }
};

QTEST_MAIN(PagePaneTest)
#include "page_pane_test.moc"
