// Contents pages without hidden text, read by OCR: a page that the test
// renders from known text (Qt draws it, cjb2 encodes it as a scanner's page)
// goes through Tesseract and the same extraction as a text layer.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "bridge/process.h"
#include "document/contents_from_pages.h"
#include "document/outline_document.h"
#include "support/djvu_fixture.h"

using namespace quirandelle;
using quirandelle::testing::TempDir;

namespace {

// A letter-size page at 300 dpi with `lines`, each a title and its page
// number at the right margin (no leaders: how OCR reads those is measured
// on real books), under a heading.
void MakeScannedContentsPage(const std::string& path, const std::vector<std::pair<QString, QString>>& lines) {
  QImage page(2550, 3300, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setPen(Qt::black);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(46);
  painter.setFont(font);
  painter.drawText(QPoint(300, 400), QStringLiteral("Contents"));
  font.setPixelSize(42);
  painter.setFont(font);
  int y = 560;
  for (const auto& [title, number] : lines) {
    painter.drawText(QPoint(300, y), title);
    const int right = 2200 - painter.fontMetrics().horizontalAdvance(number);
    painter.drawText(QPoint(right, y), number);
    y += 90;
  }
  painter.end();
  const std::string pbm = path + ".pbm";
  QVERIFY(page.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(pbm), "PBM"));
  const ProcessResult r = RunProcess({"cjb2", "-dpi", "300", pbm, path});
  QVERIFY2(r.Succeeded(), r.error_output.c_str());
}

}  // namespace

class ContentsOcrTest : public QObject {
  Q_OBJECT

 private slots:
  void aScannedContentsPageIsReadByOcr() {
    TempDir dir;
    const std::string doc = dir / "scan.djvu";
    testing::MakeDjvuDocument(doc, 14);
    const std::string page = dir / "contents.djvu";
    MakeScannedContentsPage(page, {{"1 Getting started", "1"}, {"2 Drawing lines", "4"}, {"3 Printing pages", "9"}});
    // The rendered page takes the place of page 2.
    QVERIFY(RunProcess({"djvm", "-i", doc, page, "2"}).Succeeded());
    QVERIFY(RunProcess({"djvm", "-d", doc, "3"}).Succeeded());
    const PageMap pages = *ListDocumentPages(doc).pages;
    QCOMPARE(pages.size(), size_t{14});

    const ContentsDraft draft = DraftContents(doc, pages, {{2}, 3, "eng", false});
    QVERIFY2(draft.kind == ContentsDraft::Kind::kDone, draft.message.c_str());
    QCOMPARE(draft.ocr_pages, size_t{1});
    QCOMPARE(draft.ocr_languages, std::string("eng"));
    const ContentsOutline outline = WriteContentsOutline(draft.entries, pages, draft.numbering);
    QCOMPARE(QString::fromStdString(outline.text),
             QString::fromUtf8("1 Getting started■1+3\r\n2 Drawing lines■4\r\n3 Printing pages■9"));

    // Language data that is not installed: said so, with what to install.
    const ContentsDraft missing = DraftContents(doc, pages, {{2}, 3, "qqq", false});
    QVERIFY(missing.kind == ContentsDraft::Kind::kNoText);
    QCOMPARE(QString::fromStdString(missing.message),
             QString("page 2 has no text layer, and OCR in qqq needs Tesseract's language data: install "
                     "tesseract-ocr-qqq"));
  }
};

// Fonts need a GUI application; the offscreen platform gives one.
QTEST_MAIN(ContentsOcrTest)
#include "contents_ocr_test.moc"
