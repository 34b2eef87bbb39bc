// Contents pages without hidden text, read by OCR: a page that the test
// renders from known text (Qt draws it, cjb2 encodes it as a scanner's page)
// goes through Tesseract and the same extraction as a text layer.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QtTest>
#include <map>
#include <set>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/page_pane.h"
#include "bridge/process.h"
#include "platform/editor.h"
#include "document/contents_from_pages.h"
#include "document/book_page_numbers.h"
#include "document/contents_ocr.h"
#include "preview/page_renderer.h"
#include "document/outline_document.h"
#include "ocr/leader_dots.h"
#include "ocr/page_ocr.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::TempDir;

namespace {

// A white letter-size page at 300 dpi.
QImage BlankPage() {
  QImage page(2550, 3300, QImage::Format_RGB32);
  page.fill(Qt::white);
  return page;
}

// Black type of `family` at `size` pixels.
void SetType(QPainter& painter, const QString& family, int size) {
  painter.setPen(Qt::black);
  QFont font(family);
  font.setPixelSize(size);
  painter.setFont(font);
}

// Leader dots from the end of a title at `from` to `to`, on the baseline
// `y`, one every `step` pixels.
void DrawLeaders(QPainter& painter, int from, int to, int y, int step = 26) {
  for (int x = from + step; x + step < to; x += step) painter.drawText(QPoint(x, y), QStringLiteral("."));
}

// A letter-size page at 300 dpi with `lines`, each a title and its page
// number at the right margin, under a heading; with `leaders`, dots lead
// from each title to its number.
QImage ContentsPicture(const std::vector<std::pair<QString, QString>>& lines, bool leaders) {
  QImage page = BlankPage();
  QPainter painter(&page);
  SetType(painter, "DejaVu Sans", 46);
  painter.drawText(QPoint(300, 400), QStringLiteral("Contents"));
  SetType(painter, "DejaVu Sans", 42);
  int y = 560;
  for (const auto& [title, number] : lines) {
    painter.drawText(QPoint(300, y), title);
    const int right = 2200 - painter.fontMetrics().horizontalAdvance(number);
    painter.drawText(QPoint(right, y), number);
    if (leaders) DrawLeaders(painter, 300 + painter.fontMetrics().horizontalAdvance(title), right, y);
    y += 90;
  }
  painter.end();
  return page;
}

void MakeScannedContentsPage(const std::string& path, const std::vector<std::pair<QString, QString>>& lines,
                             bool leaders = false) {
  const QImage page = ContentsPicture(lines, leaders);
  const std::string pbm = path + ".pbm";
  QVERIFY(page.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(pbm), "PBM"));
  const ProcessResult r = RunProcess({"cjb2", "-dpi", "300", pbm, path});
  QVERIFY2(r.Succeeded(), r.error_output.c_str());
}

// The picture as OCR is given it: one byte a pixel, dark is ink.
std::vector<unsigned char> Grey(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  std::vector<unsigned char> out;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* row = grey.constScanLine(y);
    out.insert(out.end(), row, row + grey.width());
  }
  return out;
}

// The ink in a rectangle of a picture `width` wide.
int InkIn(const std::vector<unsigned char>& grey, int width, const QRect& r) {
  int ink = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) ink += grey[static_cast<size_t>(y) * width + x] < 128;
  }
  return ink;
}

// Draws `rows` of text from y = 200, 100 pixels apart, at 42 pixels.
QImage TextPicture(const std::vector<QString>& rows, std::vector<int>* ends = nullptr) {
  QImage image(2000, 200 + 100 * static_cast<int>(rows.size()), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  SetType(painter, "DejaVu Sans", 42);
  for (size_t i = 0; i < rows.size(); ++i) {
    painter.drawText(QPoint(100, 200 + 100 * static_cast<int>(i)), rows[i]);
    if (ends != nullptr) ends->push_back(100 + painter.fontMetrics().horizontalAdvance(rows[i]));
  }
  return image;
}

// A scan of 16 pages without any text (its path; empty when djvm failed): prose and a list of steps on page 2,
// contents with leaders on pages 3 and 4 (printed page 1 is page 5).
std::string MakeScannedBook(const TempDir& dir) {
  const std::string doc = dir / "scan.djvu";
  testing::MakeDjvuDocument(doc, 16);
  const std::vector<std::pair<QString, QString>> prose = {
      {"The machine is shipped in one box with its cable and a short", ""},
      {"guide. Read the guide before the machine is plugged in, and keep", ""},
      {"it near the machine, where those who use it can find it.", ""},
      {"1. Unpack the box", ""}, {"2. Plug it in", ""}, {"3. Turn it on", ""}};
  MakeScannedContentsPage(dir / "prose.djvu", prose);
  MakeScannedContentsPage(dir / "contents1.djvu",
                          {{"1 Getting started", "1"}, {"2 Drawing lines", "2"}, {"3 Printing pages", "3"},
                           {"4 Fonts", "5"}, {"5 Colours", "6"}},
                          true);
  MakeScannedContentsPage(dir / "contents2.djvu", {{"6 Tables", "8"}, {"7 Charts", "10"}, {"Index", "12"}}, true);
  for (const char* name : {"contents2", "contents1", "prose"}) {
    if (!RunProcess({"djvm", "-i", doc, dir / (std::string(name) + ".djvu"), "2"}).Succeeded()) return {};
  }
  for (int i = 0; i < 3; ++i) {
    if (!RunProcess({"djvm", "-d", doc, "5"}).Succeeded()) return {};
  }
  return doc;
}

const char* kScannedBookOutline =
    "1 Getting started■1+4\r\n2 Drawing lines■2\r\n3 Printing pages■3\r\n4 Fonts■5\r\n"
    "5 Colours■6\r\n6 Tables■8\r\n7 Charts■10\r\nIndex■12";

}  // namespace

class ContentsOcrTest : public QObject {
  Q_OBJECT

 private slots:
  // Only rows of dots go: the points of section numbers, a question mark's
  // point beside the leaders, an ellipsis and a short row of dots stay.
  void leaderDotsAreErasedAndNothingElse() {
    std::vector<int> ends;
    QImage image = TextPicture({"1.2.3.4 What is it?", "Wait... and so on", "Three . . . dots"}, &ends);
    {
      QPainter painter(&image);
      SetType(painter, "DejaVu Sans", 42);
      DrawLeaders(painter, ends[0], 1800, 200);
    }
    std::vector<unsigned char> grey = Grey(image);
    const std::vector<unsigned char> before = grey;
    const QRect leaders(ends[0] + 10, 150, 1800 - ends[0] - 10, 70), text(0, 0, ends[0] + 10, image.height());
    const QRect rest(0, 240, image.width(), image.height() - 240);
    QVERIFY(InkIn(grey, image.width(), leaders) > 0);
    QVERIFY(EraseLeaderDots(grey, image.width(), image.height(), 300) >= 20);
    QCOMPARE(InkIn(grey, image.width(), leaders), 0);
    QCOMPARE(InkIn(grey, image.width(), text), InkIn(before, image.width(), text));
    QCOMPARE(InkIn(grey, image.width(), rest), InkIn(before, image.width(), rest));
  }

  // OCR is bounded: a page is never rendered finer than it is stored, and a
  // reading that takes longer than it may is given up with a message (while
  // Tesseract runs on alone), the draft going on without that page.
  void ocrNeverRendersFinerThanThePageAndGivesUpOnAReadingThatTakesTooLong() {
    TempDir dir;
    const std::string coarse = dir / "coarse.djvu", page = dir / "page.djvu";
    const QImage picture = ContentsPicture({{"Introduction", "1"}, {"Basics", "5"}}, false);
    QVERIFY(picture.scaled(850, 1100).convertToFormat(QImage::Format_Mono).save(QString::fromStdString(coarse + ".pbm"), "PBM"));
    QVERIFY(RunProcess({"cjb2", "-dpi", "100", coarse + ".pbm", coarse}).Succeeded());
    QCOMPARE(RenderPageAtResolution(coarse, 1, 300).width, 2550);
    const RenderedPage for_ocr = RenderPageAtResolution(coarse, 1, 300, true);
    QCOMPARE(for_ocr.width, 850);
    QCOMPARE(for_ocr.dpi, 100);

    MakeScannedContentsPage(page, {{"Introduction", "1"}, {"Basics", "5"}, {"Advanced use", "9"}});
    const OcrOutcome given_up = OcrWaiting(page, 1, "eng", {}, OcrLayout::kAuto, 0.0);
    QVERIFY(given_up.timed_out);
    QVERIFY(!given_up.page);
    QVERIFY2(given_up.error.find("did not finish page 1") != std::string::npos, given_up.error.c_str());

    ContentsRequest request{{1}, 0, "eng", false};
    request.ocr_seconds_per_page = 0.0;
    const PageMap pages = *ListDocumentPages(page);
    const Outcome<ContentsDraft> draft = DraftContents(page, pages, request);
    QVERIFY(!draft.ok() && draft.failure().kind == Failure::Kind::kNoText);
    QVERIFY2(draft.failure().message.find("page 1 in 90 seconds: it was left out") != std::string::npos,
             draft.failure().message.c_str());
    // The readings given up on end in their own time.
    for (int i = 0; i < 600 && OcrReadingsLeftRunning() > 0; ++i) QTest::qWait(100);
    QCOMPARE(OcrReadingsLeftRunning(), size_t{0});
  }

  // A scan without any text: the pages whose picture is laid out as
  // contents are read by OCR, and found; a page of prose and a list of
  // steps are not taken for them, and the contents are not read twice.
  void theContentsPagesOfAScanAreFound() {
    TempDir dir;
    const std::string doc = MakeScannedBook(dir);
    const PageMap pages = *ListDocumentPages(doc);
    QCOMPARE(pages.size(), size_t{16});

    ContentsPagesRead scanned{"eng", {}};
    const Outcome<std::vector<size_t>> found = FindDocumentContentsPages(doc, pages, {}, &scanned);
    QVERIFY(found.ok());
    QCOMPARE(*found, (std::vector<size_t>{3, 4}));
    QCOMPARE(scanned.pages.size(), size_t{2});
    QCOMPARE(scanned.languages, std::string("eng"));

    // Without pages named, the draft finds them the same way.
    const Outcome<ContentsDraft> drafted = DraftContents(doc, pages, {{}, 4, "eng", false});
    QVERIFY2(drafted.ok(), drafted.failure().message.c_str());
    const ContentsDraft& draft = *drafted;
    QCOMPARE(draft.contents_pages, (std::vector<size_t>{3, 4}));
    QCOMPARE(draft.ocr_pages, size_t{2});
    const ContentsOutline outline = WriteContentsOutline(draft.entries, pages, draft.numbering);
    QCOMPARE(QString::fromStdString(outline.text), QString::fromUtf8(kScannedBookOutline));
  }

  // In the window: the dialog proposes the pages found by OCR and the
  // languages they were read in; the work notice shows how far OCR has come,
  // page by page; the draft goes in without the pages being read again.
  void aScanIsDraftedInTheWindowWithProgress() {
    setenv("LC_ALL", "C.UTF-8", 1);  // the default languages: English
    TempDir dir;
    const std::string doc = MakeScannedBook(dir);
    AppState state;
    state.program_directory = dir.path();
    state.view_settings_path = dir / "view.ini";
    FakeQuestions questions;
    MainWindow window(state, &questions);
    window.still_working_after_seconds = 0;
    Questions::ContentsAnswer proposed;
    int asked = 0;
    questions.ask_contents_pages = [&](QWidget*, const std::string&, const PageMap&, const QString& problem,
                                       Questions::ContentsAnswer& answer) {
      if (asked++ > 0) {
        qWarning("asked again: %s", qPrintable(problem));
        return false;
      }
      proposed = answer;
      answer.offset = "4";
      return true;
    };
    std::set<QString> labels, titles;
    int most = 0;
    std::vector<int> bar;  // where the bar stood, each time it was looked at
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
      if (auto* notice = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
        labels.insert(notice->labelText());
        titles.insert(notice->windowTitle());
        most = std::max(most, notice->maximum());
        if (notice->value() >= 0) bar.push_back(notice->value());
      }
    });
    watch.start();
    window.OpenDocument(doc);
    window.Dispatch(kContentsFromPages);
    QCOMPARE(asked, 1);
    QCOMPARE(QString::fromStdString(proposed.pages), QString("3-4"));
    QVERIFY(proposed.pages_found);
    QCOMPARE(QString::fromStdString(proposed.languages_found), QString("eng"));
    const QString seen = QStringList(labels.begin(), labels.end()).join("; ");
    // The notice names the document and the work, and its bar only goes forward.
    QVERIFY2(labels.count("scan.djvu: Reading page 3 by OCR") == 1 || labels.count("scan.djvu: Reading page 4 by OCR") == 1,
             qPrintable(seen));
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](const QString& l) { return l.startsWith("scan.djvu: Looking for the contents on page "); }));
    QVERIFY(most >= 16);
    QVERIFY2(titles.count("Contents from Pages - quirandelle") == 1, qPrintable(QStringList(titles.begin(), titles.end()).join("; ")));
    QVERIFY(bar.size() >= 2);
    QVERIFY(std::is_sorted(bar.begin(), bar.end()));
    QVERIFY(bar.back() > bar.front());
    QCOMPARE(QString::fromStdString(testing::Marked(window.editor()->Text())),
             QString::fromUtf8(kScannedBookOutline).replace("\r\n", QString::fromUtf8("↵")));
  }

  // A text layer of poor OCR is read again when the dialog asks for it:
  // the words come from the picture, not from the layer.
  void theDialogReadsPagesWithTextByOcrWhenAsked() {
    TempDir dir;
    const std::string doc = MakeScannedBook(dir);
    testing::SetPageText(doc, 3,
                         "(page 0 0 2550 3300 (line 300 2900 2100 2940 (word 300 2900 900 2940 \"Wrnog\")"
                         " (word 2080 2900 2100 2940 \"1\")))\n");
    AppState state;
    state.program_directory = dir.path();
    state.view_settings_path = dir / "view.ini";
    MainWindow window(state);
    QString languages_offered;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, &window, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->findChild<QCheckBox*>("ocr_always") == nullptr) return;
      answer.stop();
      auto* languages = dialog->findChild<QComboBox*>("languages");
      for (int i = 0; i < languages->count(); ++i) languages_offered += languages->itemText(i) + " ";
      dialog->findChild<QLineEdit*>("pages")->setText("3-4");
      dialog->findChild<QLineEdit*>("offset")->setText("4");
      languages->setCurrentText("eng");
      dialog->findChild<QCheckBox*>("ocr_always")->setChecked(true);
      dialog->accept();
    });
    answer.start();
    window.OpenDocument(doc);
    window.Dispatch(kContentsFromPages);
    QVERIFY2(languages_offered.contains("eng "), qPrintable(languages_offered));
    QCOMPARE(QString::fromStdString(testing::Marked(window.editor()->Text())),
             QString::fromUtf8(kScannedBookOutline).replace("\r\n", QString::fromUtf8("↵")));
  }

  // A PDF's text layer without the underscores that TeX drew as rules:
  // "CBL GC FORK" in the text, "CBL_GC_FORK" on the page. The picture gives
  // them back; a rule under a whole line (a running head's) is no
  // underscore, nor are the spaces of a title without any.
  void underscoresTheTextLostComeBackFromThePicture() {
    QImage picture = BlankPage();
    QPainter painter(&picture);
    SetType(painter, "DejaVu Sans Mono", 42);
    const QFontMetrics metrics = painter.fontMetrics();
    // The text layer: each word of `words` (pieces of `line` between
    // underscores and spaces) with its box, as the PDF's text has it.
    std::string layer = "(page 0 0 2550 3300";
    const auto draw = [&](int y, const QString& line, const QString& label) {
      painter.drawText(QPoint(300, y), line);
      painter.drawText(QPoint(2200 - metrics.horizontalAdvance(label), y), label);
      layer += "\n (line 300 " + std::to_string(3300 - y - 10) + " 2200 " + std::to_string(3300 - y + 32);
      int from = 0;
      const QString words = line + " " + label;
      for (int i = 0; i <= words.size(); ++i) {
        if (i < words.size() && words[i] != ' ' && words[i] != '_') continue;
        if (i > from) {
          const int left = 300 + metrics.horizontalAdvance(line.left(from));
          const int right = i <= line.size() ? 300 + metrics.horizontalAdvance(line.left(i))
                                             : 2200;
          const int word_left = i <= line.size() ? left : 2200 - metrics.horizontalAdvance(label);
          layer += " (word " + std::to_string(word_left) + " " + std::to_string(3300 - y - 10) + " " +
                   std::to_string(right) + " " + std::to_string(3300 - y + 32) + " \"" +
                   words.mid(from, i - from).toStdString() + "\")";
        }
        from = i + 1;
      }
      layer += ")";
    };
    draw(400, "Manual of the library", "i");
    painter.fillRect(300, 410, 1900, 4, Qt::black);  // the running head's rule
    draw(560, "1 CBL_GC_FORK", "1");
    draw(650, "2 Calling conventions", "4");
    draw(740, "3 glp_create_graph", "7");
    painter.end();
    layer += ")\n";
    TempDir dir;
    const std::string doc = dir / "rules.djvu";
    testing::MakeDjvuDocument(doc, 12);
    const std::string page = dir / "contents.djvu";
    QVERIFY(picture.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(dir / "page.pbm"), "PBM"));
    QVERIFY(RunProcess({"cjb2", "-dpi", "300", dir / "page.pbm", page}).Succeeded());
    QVERIFY(RunProcess({"djvm", "-i", doc, page, "2"}).Succeeded());
    QVERIFY(RunProcess({"djvm", "-d", doc, "3"}).Succeeded());
    testing::SetPageText(doc, 2, layer);
    const PageMap pages = *ListDocumentPages(doc);
    const Outcome<ContentsDraft> drafted = DraftContents(doc, pages, {{2}, 3, "eng", false});
    QVERIFY2(drafted.ok(), drafted.failure().message.c_str());
    const ContentsDraft& draft = *drafted;
    QCOMPARE(draft.ocr_pages, size_t{0});
    const ContentsOutline outline = WriteContentsOutline(draft.entries, pages, draft.numbering);
    QCOMPARE(QString::fromStdString(outline.text),
             QString::fromUtf8("Manual of the library\r\n1 CBL_GC_FORK■1+3\r\n2 Calling conventions■4\r\n"
                               "3 glp_create_graph■7"));
  }

  // The languages to read a scan's pages in, told from the text of its
  // other pages: its script and its commonest words, and English beside.
  void ocrLanguagesFollowTheDocumentsText() {
    const auto times = [](const std::string& text, int n) {
      std::string out;
      for (int i = 0; i < n; ++i) out += text;
      return out;
    };
    const std::pair<std::string, std::string> cases[] = {
        {times("Глава первая: общие сведения о программе и её установке. ", 10), "rus+eng"},
        {times("Le réglage des paramètres et la configuration du réseau pour les élèves. ", 10), "fra+eng"},
        {times("Die Einstellung der Werte und das Netz für die Schüler ist nicht schwer. ", 10), "deu+eng"},
        {times("The setting of the values and the network for the pupils is not hard. ", 10), "eng"},
        {"Too short to tell", ""},
        {times("1.2.3 4.5.6 7.8.9 ", 30), ""},  // no words at all
    };
    for (const auto& [text, languages] : cases) {
      QCOMPARE(OcrLanguagesForText(text), languages);
    }
  }

  // Leaders make Tesseract read stray marks and run the title's words
  // together; with them erased the titles read as printed.
  void aContentsPageWithLeadersReadsAsPrinted() {
    TempDir dir;
    const std::string doc = dir / "scan.djvu";
    testing::MakeDjvuDocument(doc, 14);
    const std::string page = dir / "contents.djvu";
    MakeScannedContentsPage(page,
                            {{"1 What is Python?", "1"}, {"2 Installation and Setup", "4"},
                             {"3 Paths and Lines", "7"}, {"4 Bezier curves", "9"}},
                            true);
    QVERIFY(RunProcess({"djvm", "-i", doc, page, "2"}).Succeeded());
    QVERIFY(RunProcess({"djvm", "-d", doc, "3"}).Succeeded());
    const PageMap pages = *ListDocumentPages(doc);
    const Outcome<ContentsDraft> drafted = DraftContents(doc, pages, {{2}, 3, "eng", false});
    QVERIFY2(drafted.ok(), drafted.failure().message.c_str());
    const ContentsDraft& draft = *drafted;
    const ContentsOutline outline = WriteContentsOutline(draft.entries, pages, draft.numbering);
    QCOMPARE(QString::fromStdString(outline.text),
             QString::fromUtf8("1 What is Python?■1+3\r\n2 Installation and Setup■4\r\n3 Paths and Lines■7\r\n"
                               "4 Bezier curves■9"));
  }

  void aScannedContentsPageIsReadByOcr() {
    TempDir dir;
    const std::string doc = dir / "scan.djvu";
    testing::MakeDjvuDocument(doc, 14);
    const std::string page = dir / "contents.djvu";
    MakeScannedContentsPage(page, {{"1 Getting started", "1"}, {"2 Drawing lines", "4"}, {"3 Printing pages", "9"}});
    // The rendered page takes the place of page 2.
    QVERIFY(RunProcess({"djvm", "-i", doc, page, "2"}).Succeeded());
    QVERIFY(RunProcess({"djvm", "-d", doc, "3"}).Succeeded());
    const PageMap pages = *ListDocumentPages(doc);
    QCOMPARE(pages.size(), size_t{14});

    const Outcome<ContentsDraft> drafted = DraftContents(doc, pages, {{2}, 3, "eng", false});
    QVERIFY2(drafted.ok(), drafted.failure().message.c_str());
    const ContentsDraft& draft = *drafted;
    QCOMPARE(draft.ocr_pages, size_t{1});
    QCOMPARE(draft.ocr_languages, std::string("eng"));
    const ContentsOutline outline = WriteContentsOutline(draft.entries, pages, draft.numbering);
    QCOMPARE(QString::fromStdString(outline.text),
             QString::fromUtf8("1 Getting started■1+3\r\n2 Drawing lines■4\r\n3 Printing pages■9"));

    // Language data that is not installed: said so, with what to install.
    const Outcome<ContentsDraft> missing = DraftContents(doc, pages, {{2}, 3, "qqq", false});
    QVERIFY(!missing.ok() && missing.failure().kind == Failure::Kind::kOcrFailed);
    QCOMPARE(QString::fromStdString(missing.failure().message),
             QString("page 2 has no text layer, and OCR in qqq needs Tesseract's language data: install "
                     "tesseract-ocr-qqq"));
    // Of several, the packages of those missing, as Debian names them.
    const Outcome<ContentsDraft> some = DraftContents(doc, pages, {{2}, 3, "eng+qqq_Vert", false});
    QVERIFY(!some.ok());
    QCOMPARE(QString::fromStdString(some.failure().message),
             QString("page 2 has no text layer, and OCR in eng+qqq_Vert needs Tesseract's language data: install "
                     "tesseract-ocr-qqq-vert"));
  }

  // On a page without text, the line clicked on in the pane is read by OCR,
  // that line alone, and Ctrl+B puts it in.
  void aLineIsTakenByOcrFromAPageWithoutText() {
    TempDir dir;
    const std::string doc = dir / "scan.djvu";
    testing::MakeDjvuDocument(doc, 3);
    QImage picture = BlankPage();
    {
      QPainter painter(&picture);
      SetType(painter, "DejaVu Sans", 64);
      painter.drawText(QPoint(300, 600), QStringLiteral("3 Drawing Lines"));
      SetType(painter, "DejaVu Sans", 42);
      painter.drawText(QPoint(300, 800), QStringLiteral("The body of the chapter begins here."));
    }
    const std::string page = dir / "chapter.djvu";
    QVERIFY(picture.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(page + ".pbm"), "PBM"));
    QVERIFY(RunProcess({"cjb2", "-dpi", "300", page + ".pbm", page}).Succeeded());
    QVERIFY(RunProcess({"djvm", "-i", doc, page, "2"}).Succeeded());
    QVERIFY(RunProcess({"djvm", "-d", doc, "3"}).Succeeded());
    AppState state;
    state.program_directory = dir.path();
    state.view_settings_path = dir / "view.ini";
    FakeQuestions questions;
    MainWindow window(state, &questions);
    questions.owner = &window;
    window.resize(900, 700);
    window.show();
    window.OpenDocument(doc);
    window.editor()->SetText(u"One\u25A02");
    window.Dispatch(kPagePreview);
    window.editor()->SetSelection(0, 0);
    QTRY_COMPARE(window.page_pane()->shown_page(), size_t(2));
    QTRY_VERIFY(!window.page_pane()->image().isNull());
    QWidget* shown = window.page_pane()->picture();
    const double scale = static_cast<double>(shown->width()) / window.page_pane()->image().width();
    // The heading's middle: about 580 of 3300 from the top.
    QTest::mouseClick(shown, Qt::LeftButton, {},
                      QPoint(shown->width() / 4, static_cast<int>(580.0 / 3300 * window.page_pane()->image().height() * scale)));
    QVERIFY(window.page_pane()->mark().known());
    window.Dispatch(kTakeLineFromPage);
    QCOMPARE(QString::fromStdU16String(window.editor()->Text()), QString::fromStdU16String(u"3 Drawing Lines\u25A02\r\nOne\u25A02"));
    // A drag from the heading to the line below takes both, each read by OCR.
    const std::optional<TakenLine> both = window.controller().heading_from_page().LinesOfPrintBetween(2, 560.0 / 3300, 790.0 / 3300);
    QVERIFY(both);
    QCOMPARE(QString::fromStdString(both->text), QString("3 Drawing Lines The body of the chapter begins here."));
    QVERIFY(both->place.known());
  }

  // A scan's draft from the pages given reads no page twice: the contents
  // page whole and, where Tesseract's layout dropped its column of numbers,
  // that column alone; the first and last lines of the pages after it for
  // their printed numbers; and of the pages where an entry whose number OCR
  // misread ("30") may stand, from the first up to the one that prints its
  // heading, only the lines in larger type, none of them read again (the
  // heading here is the first line of print, read for the number); where
  // the headings are in the text's type, the rest of those pages.
  void aScansDraftReadsNoPartOfAPageTwice_data() {
    QTest::addColumn<int>("heading_size");
    QTest::addColumn<QString>("read");
    QTest::newRow("headings in larger type") << 64 << "1:WC 2:L 3:LT 4:LT 5:L 6:L 7:L";
    QTest::newRow("headings in the text's type") << 42 << "1:WC 2:L 3:LTB 4:LTB 5:LT 6:L 7:L";
  }
  void aScansDraftReadsNoPartOfAPageTwice() {
    QFETCH(int, heading_size);
    QFETCH(QString, read);
    TempDir dir;
    std::vector<std::string> djvm = {"djvm", "-c", dir / "scan.djvu"};
    const auto add = [&](const QImage& picture, const std::string& name) {
      const std::string page = dir / name;
      QVERIFY(picture.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(page + ".pbm"), "PBM"));
      QVERIFY(RunProcess({"cjb2", "-dpi", "300", page + ".pbm", page}).Succeeded());
      djvm.push_back(page);
    };
    add(ContentsPicture({{"1 Getting started", "1"}, {"2 Drawing lines", "2"}, {"3 Printing pages", "30"},
                         {"4 Fonts", "4"}},
                        true),
        "contents.djvu");
    // Printed page 1 is page 2, each chapter on a page of its own, and two
    // pages more.
    const QString headings[] = {"1 Getting started", "2 Drawing lines", "3 Printing pages", "4 Fonts", "", ""};
    for (int number = 1; number <= 6; ++number) {
      QImage picture = BlankPage();
      {
        QPainter painter(&picture);
        SetType(painter, "DejaVu Sans", heading_size);
        painter.drawText(QPoint(300, 500), headings[number - 1]);
        SetType(painter, "DejaVu Sans", 42);
        painter.drawText(QPoint(300, 700), QStringLiteral("The text of the chapter runs on this page."));
        painter.drawText(QPoint(300, 790), QStringLiteral("It ends a little further down the page."));
        painter.drawText(QPoint(1250, 3100), QString::number(number));
      }
      add(picture, "p" + std::to_string(number) + ".djvu");
    }
    QVERIFY(RunProcess(djvm).Succeeded());
    const std::string doc = dir / "scan.djvu";
    const PageMap pages = *ListDocumentPages(doc);
    const Outcome<ContentsDraft> drafted = DraftContents(doc, pages, {{1}, std::nullopt, "eng", false});
    QVERIFY2(drafted.ok(), drafted.failure().message.c_str());
    const ContentsOutline outline = WriteContentsOutline(drafted->entries, pages, drafted->numbering);
    QCOMPARE(QString::fromStdString(outline.text),
             QString::fromUtf8("1 Getting started■1+1\r\n2 Drawing lines■2\r\n3 Printing pages■3\r\n4 Fonts■4"));
    QCOMPARE(drafted->corrected, size_t{1});
    // Page by page, how it was read: W whole, C its column of numbers, L its
    // first and last lines, B between them, T its lines in larger type.
    std::map<size_t, QString> how_read;
    for (const OcrReading& r : drafted->ocr_readings) {
      how_read[r.page] += r.part == OcrReading::Part::kBetweenFirstAndLastLines ? "B"
                      : r.part == OcrReading::Part::kRightColumn      ? "C"
                      : r.part == OcrReading::Part::kTallLines        ? "T"
                      : r.layout == OcrLayout::kFirstAndLastLines     ? "L"
                                                                      : "W";
    }
    QStringList seen;
    for (const auto& [page, how] : how_read) seen << QString("%1:%2").arg(page).arg(how);
    QCOMPARE(seen.join(" "), read);
  }

  // Tesseract is set up once for a language set and kept: pages read one
  // after another, and on two threads, set it up at most once a thread; and
  // a kept engine reads a page as the first reading did, although the
  // readings between took only roman numerals from the feet of pages.
  void aKeptEngineReadsEachPageAsTheFirstReadingDid() {
    TempDir dir;
    const std::string contents = dir / "contents.djvu";
    MakeScannedContentsPage(contents, {{"1 Getting started", "1"}, {"2 Drawing lines", "4"}, {"3 Printing pages", "9"}});
    std::vector<std::string> djvm = {"djvm", "-c", dir / "feet.djvu"};
    for (const char* foot : {"ii", "iii", "iv"}) {
      QImage picture = BlankPage();
      {
        QPainter painter(&picture);
        SetType(painter, "DejaVu Sans", 42);
        painter.drawText(QPoint(300, 600), QStringLiteral("Some text of the page"));
        SetType(painter, "DejaVu Serif", 30);
        painter.drawText(QPoint(1250, 3100), QString::fromLatin1(foot));
      }
      const std::string page = dir / (std::string(foot) + ".djvu");
      QVERIFY(picture.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(page + ".pbm"), "PBM"));
      QVERIFY(RunProcess({"cjb2", "-dpi", "300", page + ".pbm", page}).Succeeded());
      djvm.push_back(page);
    }
    QVERIFY(RunProcess(djvm).Succeeded());
    const auto words = [](const OcrOutcome& read) {
      QStringList out;
      if (!read.page) return out;
      for (const TextZone& line : read.page->children) {
        for (const TextZone& word : line.children) {
          out << QString("%1 %2 %3 %4 %5").arg(QString::fromStdString(word.text)).arg(word.left).arg(word.bottom)
                     .arg(word.right).arg(word.top);
        }
      }
      return out;
    };
    const OcrOutcome first = ReadPageByOcr(contents, 1, "eng");
    QVERIFY(first.page);
    const size_t set_up = OcrEnginesSetUp();
    for (size_t page = 1; page <= 3; ++page) {
      QVERIFY(ReadPageByOcr(dir / "feet.djvu", page, "eng", {}, OcrLayout::kFirstAndLastLines).page);
    }
    QCOMPARE(words(ReadPageByOcr(contents, 1, "eng")), words(first));
    std::vector<std::optional<TextZone>> feet(3);
    QVERIFY(!ReadPagesByOcr(dir / "feet.djvu", {1, 2, 3}, "eng", OcrLayout::kFirstAndLastLines, "", {}, {}, feet));
    QVERIFY(std::all_of(feet.begin(), feet.end(), [](const auto& page) { return page.has_value(); }));
    QVERIFY2(OcrEnginesSetUp() - set_up <= 1, qPrintable(QString::number(OcrEnginesSetUp() - set_up)));
  }

  // A scan's page numbers are read by OCR of each page's foot: a title page
  // without one, then 1 to 5, a blank page among them; and the same with
  // small roman numerals, which Tesseract misreads as words ("il", "Vv")
  // unless they are read again on their own. The title page of roman front
  // matter is its page i.
  void theNumbersAtTheFootOfScannedPagesAreRead_data() {
    QTest::addColumn<QStringList>("feet");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("ranges");
    QTest::newRow("arabic") << QStringList{"", "1", "2", "", "4", "5"} << "DejaVu Sans" << 42 << "1: none; 2-6: 1-5";
    QTest::newRow("small roman") << QStringList{"", "ii", "iii", "", "v", "vi"} << "DejaVu Serif" << 30
                                 << "1-6: i-vi";
  }
  void theNumbersAtTheFootOfScannedPagesAreRead() {
    QFETCH(QStringList, feet);
    QFETCH(QString, font);
    QFETCH(int, size);
    QFETCH(QString, ranges);
    TempDir dir;
    std::vector<std::string> djvm = {"djvm", "-c", dir / "scan.djvu"};
    for (int p = 0; p < 6; ++p) {
      QImage picture = BlankPage();
      {
        QPainter painter(&picture);
        SetType(painter, "DejaVu Sans", 42);
        if (p != 3) painter.drawText(QPoint(300, 600), QStringLiteral("Some text of the page"));
        SetType(painter, font, size);
        painter.drawText(QPoint(1250, 3100), feet[p]);
      }
      const std::string page = dir / ("p" + std::to_string(p) + ".djvu");
      QVERIFY(picture.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(page + ".pbm"), "PBM"));
      QVERIFY(RunProcess({"cjb2", "-dpi", "300", page + ".pbm", page}).Succeeded());
      djvm.push_back(page);
    }
    QVERIFY(RunProcess(djvm).Succeeded());
    const Outcome<PageNumbers> numbers = ReadBookPageNumbers(dir / "scan.djvu", 6);
    QVERIFY2(numbers.ok(), numbers.ok() ? "" : numbers.failure().message.c_str());
    QCOMPARE(QString::fromStdString(RangesText(*numbers)), ranges);
  }
};

// Fonts need a GUI application; the offscreen platform gives one.
QTEST_MAIN(ContentsOcrTest)
#include "contents_ocr_test.moc"
