// Make Searchable on scans the test draws (Qt draws the type, cjb2 encodes
// each page as a scanner's, djvm binds them): the words stored where OCR
// read them, pages with text left alone, a second run read from the cache,
// and a run stopped or killed midway leaving the document as it was.
#include "document/make_searchable.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "bridge/djvused.h"
#include "bridge/process.h"
#include "document/kept_readings.h"
#include "document/page_texts.h"
#include "ocr/page_ocr.h"
#include "support/djvu_fixture.h"
#include "support/isolated_cache.h"

extern char** environ;

using namespace quirandelle;
using quirandelle::testing::ReadFileBytes;
using quirandelle::testing::TempDir;
using quirandelle::testing::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

using Page = QStringList;  // its lines

// A scan of `pages`, each 1700 by 1100 pixels at 300 dpi, a line of type
// every 120 pixels.
void MakeScan(const std::string& path, const std::vector<Page>& pages) {
  TempDir work;
  std::vector<std::string> djvm = {"djvm", "-c", path};
  for (size_t p = 0; p < pages.size(); ++p) {
    QImage picture(1700, 1100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      painter.setPen(Qt::black);
      QFont font("DejaVu Sans");
      font.setPixelSize(48);
      painter.setFont(font);
      for (qsizetype i = 0; i < pages[p].size(); ++i)
        painter.drawText(QPoint(150, 200 + 120 * static_cast<int>(i)), pages[p][i]);
    }
    const std::string page = work / ("p" + std::to_string(p + 1) + ".djvu");
    QVERIFY(picture.convertToFormat(QImage::Format_Mono)
                .save(QString::fromStdString(page + ".pbm"), "PBM"));
    const ProcessResult r = RunProcess({"cjb2", "-dpi", "300", page + ".pbm", page});
    QVERIFY2(r.Succeeded(), r.error_output.c_str());
    djvm.push_back(page);
  }
  const ProcessResult bound = RunProcess(djvm);
  QVERIFY2(bound.Succeeded(), bound.error_output.c_str());
}

const std::vector<Page> kBook = {
    {"Quiet rivers carry heavy boats", "through the valley at dawn"},
    {"Chapter 2 Mountains", "The path climbs above the trees"},
    {"Chapter 3 The Sea", "Waves break on the northern shore"},
    {"Notes on the journey", "Written down each evening"},
};

// The text layers of `pages` as djvused prints them.
std::vector<std::string> PrintedTexts(const std::string& document,
                                      const std::vector<size_t>& pages) {
  std::vector<std::string> texts;
  const DjvusedOutcome o = PrintPageTexts(document, pages, texts);
  if (!o.ok()) qWarning() << o.detail.c_str();
  return texts;
}

QString Words(const TextZone& zone) {
  if (zone.children.empty()) return QString::fromStdString(zone.text);
  QStringList words;
  for (const TextZone& child : zone.children) words << Words(child);
  return words.join(' ');
}

bool SameZones(const TextZone& a, const TextZone& b) {
  if (a.kind != b.kind || static_cast<const Box&>(a) != static_cast<const Box&>(b) ||
      a.children.size() != b.children.size())
    return false;
  if (a.children.empty()) return a.text == b.text;
  for (size_t i = 0; i < a.children.size(); ++i) {
    if (!SameZones(a.children[i], b.children[i])) return false;
  }
  return true;
}

size_t KeptFiles() {
  const std::string folder = KeptReadingsFolder();
  if (!fs::exists(folder)) return 0;
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".reading";
  return n;
}

}  // namespace

class MakeSearchableTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test with a cache of its own, empty.
  void init() { testing::UseFreshOcrCache(); }

  // The words of each page without text are stored where OCR read them,
  // in the page's coordinates; a page with text keeps it unless asked;
  // afterwards the pages' text is read without OCR.
  void storesWhatOcrReadAndLeavesPagesWithText() {
    TempDir dir;
    const std::string book = dir / "book.djvu";
    MakeScan(book, kBook);
    std::vector<TextZone> read;
    for (size_t p = 1; p <= kBook.size(); ++p) {
      OcrOutcome ocr = ReadPageByOcr(book, p, "eng");
      QVERIFY2(ocr.page, ocr.error.c_str());
      read.push_back(*ocr.page);
    }
    const std::string by_hand = testing::PageTextWithLines({{300, "Written by hand"}});
    testing::SetPageText(book, 3, by_hand);
    const std::string page_three = PrintedTexts(book, {3})[0];
    const Outcome<Searchable> done = MakeSearchable(book, kBook.size(), {.languages = "eng"});
    QVERIFY2(done.ok(), done.failure().message.c_str());
    QCOMPARE(done->stored, size_t{3});
    QCOMPARE(done->had_text, size_t{1});
    const std::vector<std::string> texts = PrintedTexts(book, {1, 2, 3, 4});
    QCOMPARE(texts.size(), size_t{4});
    for (const size_t p : {1, 2, 4}) {
      const ParsedTextLayer stored = ParseTextLayer(texts[p - 1]);
      QVERIFY2(stored.ok() && *stored, texts[p - 1].c_str());
      QVERIFY2(SameZones(**stored, read[p - 1]), texts[p - 1].c_str());
      QCOMPARE(Words(**stored), kBook[p - 1].join(' '));
    }
    QCOMPARE(texts[2], page_three);
    // Every feature now reads the words from the document.
    PageTextSource source(book, kBook.size(), {.languages = "eng"});
    PageTexts now;
    QVERIFY(!source.Texts({1, 2, 3, 4}, now));
    QCOMPARE(now.by_ocr, size_t{0});
    QVERIFY(!source.Scan());
    // Asked, the page with text is read too, and its text replaced.
    const Outcome<Searchable> again = MakeSearchable(
        book, kBook.size(), {.pages = {3}, .languages = "eng", .pages_with_text = true});
    QVERIFY2(again.ok(), again.failure().message.c_str());
    QCOMPARE(again->stored, size_t{1});
    const ParsedTextLayer replaced = ParseTextLayer(PrintedTexts(book, {3})[0]);
    QVERIFY(replaced.ok() && *replaced);
    QCOMPARE(Words(**replaced), kBook[2].join(' '));
  }

  // A page whose reading runs out of time is said as left without text, not
  // as a page without print, stores nothing and is not kept: a new run with
  // time enough reads and stores it.
  void aPageGivenUpOnIsSaidAndReadAgainNextTime() {
    TempDir dir;
    const std::string book = dir / "book.djvu";
    MakeScan(book, kBook);
    const std::string before = ReadFileBytes(book);
    const Outcome<Searchable> hurried =
        MakeSearchable(book, kBook.size(), {.pages = {2}, .languages = "eng", .seconds_per_page = 0});
    QVERIFY2(hurried.ok(), hurried.failure().message.c_str());
    QCOMPARE(hurried->left_out, std::vector<size_t>{2});
    QCOMPARE(hurried->blank, size_t{0});
    QCOMPARE(hurried->stored, size_t{0});
    const std::string report = SearchableReport(*hurried);
    QVERIFY2(report.find("left without text") != std::string::npos && report.find("without print") == std::string::npos,
             report.c_str());
    QVERIFY(ReadFileBytes(book) == before);
    const Outcome<Searchable> patient = MakeSearchable(book, kBook.size(), {.pages = {2}, .languages = "eng"});
    QVERIFY2(patient.ok(), patient.failure().message.c_str());
    QVERIFY(patient->left_out.empty());
    QCOMPARE(patient->kept, size_t{0});
    QCOMPARE(patient->stored, size_t{1});
  }

  // Another program gives a page text while the pages are read: that page
  // keeps its text, and the others get what OCR read.
  void aPageGivenTextMeanwhileKeepsIt() {
    TempDir dir;
    const std::string book = dir / "book.djvu";
    MakeScan(book, kBook);
    const std::string by_hand = testing::PageTextWithLines({{300, "Written meanwhile"}});
    std::string page_two;
    SearchableRequest request{.languages = "eng"};
    request.progress = [&](const std::string& what, size_t, size_t) {
      if (what != "Storing the text layer" || !page_two.empty()) return;
      testing::SetPageText(book, 2, by_hand);
      page_two = PrintedTexts(book, {2})[0];
    };
    const Outcome<Searchable> done = MakeSearchable(book, kBook.size(), request);
    QVERIFY2(done.ok(), done.failure().message.c_str());
    QVERIFY(!page_two.empty());
    QCOMPARE(done->stored, kBook.size() - 1);
    QCOMPARE(done->had_text, size_t{1});
    const std::vector<std::string> texts = PrintedTexts(book, {1, 2, 3, 4});
    QCOMPARE(texts[1], page_two);
    for (const size_t p : {1, 3, 4}) {
      const ParsedTextLayer stored = ParseTextLayer(texts[p - 1]);
      QVERIFY2(stored.ok() && *stored, texts[p - 1].c_str());
      QCOMPARE(Words(**stored), kBook[p - 1].join(' '));
    }
  }

  // A second command on the same scan reads no page by OCR: each comes from
  // the cache, as the first read it. A reading damaged in the cache is read
  // again, as it was, and kept whole again.
  void aSecondReadingComesFromTheCacheAndADamagedOneIsReadAgain() {
    TempDir dir;
    const std::string book = dir / "book.djvu";
    MakeScan(book, kBook);
    const std::vector<size_t> all = {1, 2, 3, 4};
    const auto read = [&](size_t& found) {
      PageTextSource source(book, kBook.size(), {.languages = "eng"});
      PageTexts texts;
      const auto failed = source.Texts(all, texts);
      if (failed) qWarning() << failed->message.c_str();
      found = source.kept()->found();
      return texts;
    };
    size_t found = 0;
    const PageTexts first = read(found);
    QCOMPARE(found, size_t{0});
    QCOMPARE(first.by_ocr, size_t{4});
    QCOMPARE(KeptFiles(), size_t{4});
    const PageTexts second = read(found);
    QCOMPARE(found, size_t{4});
    for (size_t p = 0; p < all.size(); ++p) {
      QVERIFY(first.pages[p] && second.pages[p]);
      QVERIFY(SameZones(*first.pages[p], *second.pages[p]));
    }
    // One file cut short, one with a word changed: those two are read again.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(KeptReadingsFolder())) files.push_back(e.path());
    WriteFileBytes(files[0], ReadFileBytes(files[0]).substr(0, 300));
    std::string changed = ReadFileBytes(files[1]);
    changed[changed.rfind('"') - 1] ^= 1;
    WriteFileBytes(files[1], changed);
    const PageTexts third = read(found);
    QCOMPARE(found, size_t{2});
    for (size_t p = 0; p < all.size(); ++p) {
      QVERIFY(third.pages[p]);
      QVERIFY(SameZones(*first.pages[p], *third.pages[p]));
    }
    read(found);
    QCOMPARE(found, size_t{4});
  }

  // Stopped midway: nothing is stored, and the pages read are kept, so the
  // next run reads only the rest.
  void aStoppedRunLeavesTheDocumentAndTheNextGoesOn() {
    TempDir dir;
    const std::string book = dir / "book.djvu";
    MakeScan(book, kBook);
    const std::string before = ReadFileBytes(book);
    const Outcome<Searchable> stopped = MakeSearchable(
        book, kBook.size(),
        {.languages = "eng", .workers = 1, .keep_waiting = [] { return KeptFiles() < 2; }});
    QVERIFY(!stopped.ok());
    QCOMPARE(stopped.failure().kind, Failure::Kind::kCancelled);
    QVERIFY(ReadFileBytes(book) == before);
    const size_t kept = KeptFiles();
    QVERIFY2(kept >= 2 && kept < 4, std::to_string(kept).c_str());
    const Outcome<Searchable> done = MakeSearchable(book, kBook.size(), {.languages = "eng"});
    QVERIFY2(done.ok(), done.failure().message.c_str());
    QCOMPARE(done->kept, kept);
    QCOMPARE(done->stored, size_t{4});
  }

  // The tool killed at points spread over its run (the pages read before,
  // so the run is mostly its store): the document is as it was, or has its
  // whole text layer, never a part.
  void killedAnywhereTheDocumentIsAsItWasOrFullyStored() {
    TempDir dir;
    const std::string book = dir / "book.djvu", done = dir / "done.djvu";
    MakeScan(book, kBook);
    const std::string before = ReadFileBytes(book);
    WriteFileBytes(done, before);
    const ProcessResult first =
        RunProcess({QUIRANDELLE_OUTLINE_TOOL, "ocr", done, "--lang", "eng"});
    QVERIFY2(first.Succeeded(), first.error_output.c_str());
    const std::vector<std::string> whole = PrintedTexts(done, {1, 2, 3, 4});
    WriteFileBytes(done, before);
    const auto timed = std::chrono::steady_clock::now();
    QVERIFY(RunProcess({QUIRANDELLE_OUTLINE_TOOL, "ocr", done, "--lang", "eng"}).Succeeded());
    const auto run = std::chrono::steady_clock::now() - timed;
    std::mt19937 random(43);
    size_t as_it_was = 0, stored = 0;
    for (int i = 0; i < 16; ++i) {
      WriteFileBytes(book, before);
      const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(run) *
                         (i + std::uniform_real_distribution<double>(0, 1)(random)) / 16;
      const char* argv[] = {
          QUIRANDELLE_OUTLINE_TOOL, "ocr", book.c_str(), "--lang", "eng", nullptr};
      pid_t pid = -1;
      QCOMPARE(posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
      std::this_thread::sleep_for(delay);
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      if (ReadFileBytes(book) == before) {
        ++as_it_was;
        continue;
      }
      QCOMPARE(PrintedTexts(book, {1, 2, 3, 4}), whole);
      ++stored;
    }
    qInfo() << "as it was:" << as_it_was << "fully stored:" << stored;
  }
};

QTEST_MAIN(MakeSearchableTest)
#include "make_searchable_test.moc"
