// Pages read by Tesseract: a page the test draws from known text (Qt draws
// it in DejaVu Sans, cjb2 encodes it as a scanner's page), read back word by
// word, each word in its place in the page's own coordinates.
#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "bridge/process.h"
#include "ocr/page_ocr.h"
#include "support/djvu_fixture.h"

using namespace quirandelle;
using quirandelle::testing::TempDir;

namespace {

constexpr int kPageWidth = 1700, kPageHeight = 900;  // pixels at 300 dpi
constexpr int kLeft = 150;

struct DrawnLine {
  QString text;
  int baseline;  // pixels from the top
};

const std::vector<DrawnLine> kLines = {
    {"Quiet rivers carry heavy boats", 200}, {"Chapter 12 begins here", 450}, {"Page 1234", 700}};

QFont Type() {
  QFont font("DejaVu Sans");
  font.setPixelSize(48);
  return font;
}

// A word as drawn, in the page's coordinates (y upwards).
struct DrawnWord {
  QString text;
  int left, right, bottom, top;
};

std::vector<DrawnWord> DrawnWords(const DrawnLine& line) {
  const QFontMetrics metrics(Type());
  std::vector<DrawnWord> words;
  qsizetype from = 0;
  for (const QString& word : line.text.split(' ')) {
    const int left = kLeft + metrics.horizontalAdvance(line.text.left(from));
    words.push_back({word, left, left + metrics.horizontalAdvance(word), kPageHeight - line.baseline - metrics.descent(),
                     kPageHeight - line.baseline + metrics.ascent()});
    from += word.size() + 1;
  }
  return words;
}

// With `rule` rows high a rule across the page above the first line (at
// the top of the page).
void MakePage(const std::string& path, const std::vector<DrawnLine>& lines = kLines, int rule = 0) {
  QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  if (rule > 0) painter.fillRect(kLeft, 20, kPageWidth - 2 * kLeft, rule, Qt::black);
  painter.setPen(Qt::black);
  painter.setFont(Type());
  for (const DrawnLine& line : lines) painter.drawText(QPoint(kLeft, line.baseline), line.text);
  painter.end();
  const std::string pbm = path + ".pbm";
  QVERIFY(page.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(pbm), "PBM"));
  const ProcessResult r = RunProcess({"cjb2", "-dpi", "300", pbm, path});
  QVERIFY2(r.Succeeded(), r.error_output.c_str());
}

// Empty when `page` holds the lines drawn, each word as drawn and in its
// place; else the first line or word that is not, as read and as drawn.
QString Misplaced(const TextZone& page, const std::vector<DrawnLine>& lines) {
  if (page.children.size() != lines.size()) return QString("%1 lines").arg(page.children.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<DrawnWord> drawn = DrawnWords(lines[i]);
    const std::vector<TextZone>& read = page.children[i].children;
    if (read.size() != drawn.size()) return QString("line %1: %2 words").arg(i).arg(read.size());
    for (size_t w = 0; w < drawn.size(); ++w) {
      const TextZone& word = read[w];
      const DrawnWord& d = drawn[w];
      const QString seen = QString("%1 %2 %3 %4 %5, drawn %6 %7 %8 %9 %10")
                               .arg(QString::fromStdString(word.text)).arg(word.left).arg(word.bottom)
                               .arg(word.right).arg(word.top).arg(d.text).arg(d.left).arg(d.bottom).arg(d.right)
                               .arg(d.top);
      // Tesseract's boxes hold the ink, a little inside the advance of the type.
      if (QString::fromStdString(word.text) != d.text || std::abs(word.left - d.left) > 12 ||
          std::abs(word.right - d.right) > 12 || word.bottom < d.bottom - 4 || word.top > d.top + 4 ||
          word.top - word.bottom < 25) {
        return seen;
      }
    }
  }
  return {};
}

// The page as a camera gives it: tilted `degrees` clockwise about its
// middle, in greys, the light falling off to a third toward the binding on
// the left, as an IW44 photo layer.
void MakePhotoPage(const std::string& path, double degrees) {
  QImage page(kPageWidth, kPageHeight, QImage::Format_Grayscale8);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kPageWidth / 2.0, kPageHeight / 2.0);
  painter.rotate(degrees);
  painter.translate(-kPageWidth / 2.0, -kPageHeight / 2.0);
  painter.setPen(Qt::black);
  painter.setFont(Type());
  for (const DrawnLine& line : kLines) painter.drawText(QPoint(kLeft, line.baseline), line.text);
  painter.end();
  for (int y = 0; y < kPageHeight; ++y) {
    uchar* row = page.scanLine(y);
    for (int x = 0; x < kPageWidth; ++x) row[x] = static_cast<uchar>(row[x] * (0.3 + 0.62 * x / kPageWidth));
  }
  const std::string pgm = path + ".pgm";
  QVERIFY(page.save(QString::fromStdString(pgm), "PGM"));
  const ProcessResult r = RunProcess({"c44", "-dpi", "300", pgm, path});
  QVERIFY2(r.Succeeded(), r.error_output.c_str());
}

// Empty when `page` holds the words drawn, each where the tilted page has
// it (its middle within a few pixels); else the first that is not.
QString MisplacedOnTiltedPage(const TextZone& page, double degrees) {
  const double a = degrees * M_PI / 180, cx = kPageWidth / 2.0, cy = kPageHeight / 2.0;
  std::vector<DrawnWord> drawn;
  for (const DrawnLine& line : kLines) {
    for (const DrawnWord& w : DrawnWords(line)) drawn.push_back(w);
  }
  std::vector<const TextZone*> read;
  for (const TextZone& line : page.children) {
    for (const TextZone& word : line.children) read.push_back(&word);
  }
  if (read.size() != drawn.size()) return QString("%1 words").arg(read.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    const DrawnWord& d = drawn[i];
    // Clockwise on the picture (y down) is clockwise on the page (y up) too.
    const double dx = (d.left + d.right) / 2.0 - cx, dy = (d.bottom + d.top) / 2.0 - cy;
    const double x = cx + dx * std::cos(a) + dy * std::sin(a), y = cy - dx * std::sin(a) + dy * std::cos(a);
    const TextZone& w = *read[i];
    if (QString::fromStdString(w.text) != d.text || std::abs((w.left + w.right) / 2.0 - x) > 12 ||
        std::abs((w.bottom + w.top) / 2.0 - y) > 10) {
      return QString("%1 at %2 %3, drawn %4 at %5 %6")
          .arg(QString::fromStdString(w.text)).arg((w.left + w.right) / 2.0).arg((w.bottom + w.top) / 2.0)
          .arg(d.text).arg(x).arg(y);
    }
  }
  return {};
}

}  // namespace

class PageOcrTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { MakePage(document_); }

  // Every word read as printed, in its line and its place, whichever way
  // Tesseract is told to find the lines.
  void readsEachWordInItsPlace_data() {
    QTest::addColumn<int>("layout");
    QTest::newRow("blocks as Tesseract sees them") << static_cast<int>(OcrLayout::kAuto);
    QTest::newRow("the page as one block") << static_cast<int>(OcrLayout::kOneBlock);
  }
  void readsEachWordInItsPlace() {
    QFETCH(int, layout);
    const OcrOutcome read = ReadPageByOcr(document_, 1, "eng", {}, static_cast<OcrLayout>(layout));
    QCOMPARE(QString::fromStdString(read.error), QString());
    QVERIFY(read.page);
    QCOMPARE(read.page->right, kPageWidth);
    QCOMPARE(read.page->top, kPageHeight);
    QCOMPARE(Misplaced(*read.page, kLines), QString());
  }

  // A photographed page, tilted and lit unevenly, is read word for word,
  // and each word is placed where the page shows it.
  void readsAPhotographedPageWhereverItsWordsStand_data() {
    QTest::addColumn<double>("degrees");
    QTest::newRow("straight") << 0.0;
    QTest::newRow("tilted a degree and a half") << 1.5;
    QTest::newRow("tilted the other way") << -1.2;
  }
  void readsAPhotographedPageWhereverItsWordsStand() {
    QFETCH(double, degrees);
    const std::string path = dir_ / ("photo" + std::to_string(degrees) + ".djvu");
    MakePhotoPage(path, degrees);
    const OcrOutcome read = ReadPageByOcr(path, 1, "eng");
    QCOMPARE(QString::fromStdString(read.error), QString());
    QVERIFY(read.page);
    QCOMPARE(MisplacedOnTiltedPage(*read.page, degrees), QString());
  }

  // Only the first and last lines of print, where page numbers stand; and
  // one line by its place on the page, as a heading is taken.
  void readsTheLinesAskedFor() {
    const OcrOutcome ends = ReadPageByOcr(document_, 1, "eng", {}, OcrLayout::kFirstAndLastLines);
    QVERIFY(ends.page);
    QCOMPARE(Misplaced(*ends.page, {kLines.front(), kLines.back()}), QString());
    const OcrOutcome line = ReadLineByOcr(document_, 1, "eng", 400.0 / kPageHeight, 470.0 / kPageHeight);
    QVERIFY(line.page);
    QCOMPARE(Misplaced(*line.page, {kLines[1]}), QString());
  }

  // The first and last lines where the print begins and ends: below a rule
  // too thin to be a line, down to the page's last row, one line alone.
  void findsTheFirstAndLastLinesWhereverTheyStand_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");  // 0: the page has one line
    QTest::newRow("below a thin rule") << 4 << 120 << 700;
    QTest::newRow("on the first and the last rows") << 0 << 36 << kPageHeight - 6;
    QTest::newRow("a line alone") << 0 << 450 << 0;
    QTest::newRow("a line alone under a rule") << 5 << 830 << 0;
  }
  void findsTheFirstAndLastLinesWhereverTheyStand() {
    QFETCH(int, rule);
    QFETCH(int, first);
    QFETCH(int, last);
    std::vector<DrawnLine> lines = {{"Chapter 12 begins here", first}};
    if (last > 0) {
      lines.insert(lines.end(), {{"Page 1234", (first + last) / 2}, {"Quiet rivers carry heavy boats", last}});
    }
    const std::string path = dir_ / "ends.djvu";
    MakePage(path, lines, rule);
    const OcrOutcome ends = ReadPageByOcr(path, 1, "eng", {}, OcrLayout::kFirstAndLastLines);
    QCOMPARE(QString::fromStdString(ends.error), QString());
    QVERIFY(ends.page);
    std::vector<DrawnLine> expected = {lines.front()};
    if (last > 0) expected.push_back(lines.back());
    QCOMPARE(Misplaced(*ends.page, expected), QString());
  }

  // The lines laid out without reading them: boxes where the print is, no text.
  void laysOutTheLinesWithoutReadingThem() {
    const OcrOutcome laid = LayOutPage(document_, 1);
    QVERIFY(laid.page);
    QCOMPARE(laid.page->children.size(), kLines.size());
    for (size_t i = 0; i < kLines.size(); ++i) {
      const TextZone& line = laid.page->children[i];
      const std::vector<DrawnWord> drawn = DrawnWords(kLines[i]);
      QVERIFY2(std::abs(line.left - drawn.front().left) <= 12, qPrintable(QString::number(line.left)));
      QVERIFY2(std::abs(line.right - drawn.back().right) <= 12, qPrintable(QString::number(line.right)));
      QVERIFY(line.bottom >= drawn.front().bottom - 4 && line.top <= drawn.front().top + 4);
      QVERIFY(!line.children.empty());
      for (const TextZone& word : line.children) QVERIFY(word.text.empty());
    }
  }

  // A page that cannot be read says why and gives no words; a reading
  // given up on says so and gives none either.
  void aPageThatCannotBeReadSaysWhy() {
    TempDir dir;
    quirandelle::testing::WriteFileBytes(dir / "text.djvu", "not a DjVu document");
    for (const auto& [document, page] : {std::pair{std::string(dir / "text.djvu"), size_t{1}},
                                         std::pair{document_, size_t{2}}}) {
      const OcrOutcome read = ReadPageByOcr(document, page, "eng");
      QVERIFY2(!read.error.empty(), document.c_str());
      QVERIFY(!read.page && !read.cancelled);
    }
    const std::string missing = OcrUnavailable("xyz");
    QVERIFY2(missing.find("tesseract-ocr-xyz") != std::string::npos, missing.c_str());
    QCOMPARE(OcrUnavailable("eng"), std::string());
    const OcrOutcome unknown = ReadPageByOcr(document_, 1, "xyz");
    QCOMPARE(unknown.error, missing);
    QVERIFY(!unknown.page);
    const OcrOutcome stopped = ReadPageByOcr(document_, 1, "eng", [] { return false; });
    QVERIFY(stopped.cancelled);
    QVERIFY(!stopped.page);
    QCOMPARE(stopped.error, std::string());
  }

  // Tesseract is set up once for each set of languages and kept from one
  // reading to the next: a second reading sets up nothing.
  void theEngineIsKeptFromOneReadingToTheNext() {
    QVERIFY(ReadPageByOcr(document_, 1, "eng").page);
    const size_t english = OcrEnginesSetUp();
    QVERIFY(english >= 1);
    QVERIFY(ReadPageByOcr(document_, 1, "eng").page);
    QVERIFY(ReadLineByOcr(document_, 1, "eng", 0.4, 0.55).page);
    QCOMPARE(OcrEnginesSetUp(), english);
    QVERIFY(ReadPageByOcr(document_, 1, "deu+eng").page);
    QCOMPARE(OcrEnginesSetUp(), english + 1);
    QVERIFY(ReadPageByOcr(document_, 1, "deu+eng").page);
    QCOMPARE(OcrEnginesSetUp(), english + 1);
  }

 private:
  TempDir dir_;
  const std::string document_ = dir_ / "page.djvu";
};

QTEST_MAIN(PageOcrTest)
#include "page_ocr_test.moc"
