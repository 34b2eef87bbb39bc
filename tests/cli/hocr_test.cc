// import-hocr and export-hocr on real documents: bad input named at its
// line with nothing stored, a round trip that keeps every word and box,
// and Tesseract's own hOCR of a page stored as that page's text.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/djvu_fixture.h"
#include "support/tool_run.h"

namespace quirandelle {
namespace {

using testing::Tool;
using testing::ToolRun;

// Runs a command that prepares a test and fails when it does not exit with 0, showing what it
// wrote to its error output. The fatal assertion leaves only this helper, which is why it returns
// void; the calling test goes on to its next step.
void RunTool(const std::vector<std::string>& argv, std::string_view input = "") {
  const testing::ProgramRun r = testing::RunWithInput(argv, input);
  ASSERT_EQ(r.exit_status, 0) << argv[0] << ": " << r.error_output;
}

// Two blank pages of 400 by 300: the first a bitmap (cjb2), the second a
// colour picture (c44), bundled as p1.djvu and p2.djvu.
void MakeTwoPages(const testing::TempDir& dir, const std::string& book) {
  // A shell is needed for the redirections. The single quotes keep a folder name with spaces in
  // one piece.
  RunTool({"sh", "-c", "pbmmake -white 400 300 >'" + dir / "p1.pbm" + "' && ppmmake white 400 300 >'" + dir / "p2.ppm" + "'"});
  RunTool({"cjb2", dir / "p1.pbm", dir / "p1.djvu"});
  RunTool({"c44", dir / "p2.ppm", dir / "p2.djvu"});
  // The order of the arguments is the order of the pages, and the file names count too: a page may
  // be found by its image's name, as p1.tif leads to p1.djvu below.
  RunTool({"djvm", "-c", book, dir / "p1.djvu", dir / "p2.djvu"});
}

// The body starts on the line after the page's own tag, which the expected line numbers rely on.
// The title stands in single quotes, so it can hold an image name in double quotes.
std::string Page(const std::string& title, const std::string& body) {
  return "<div class='ocr_page' title='" + title + "'>\n" + body + "</div>\n";
}

// Takes one line of the file. The text goes in as it is, so a caller writes &amp; itself or puts
// markup inside the word.
std::string Word(const std::string& box, const std::string& text) {
  return "<span class='ocrx_word' title='bbox " + box + "'>" + text + "</span>\n";
}

std::string Hocr(const std::string& pages) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html>\n<body>\n" + pages + "</body>\n</html>\n";
}

// Pages count from 1 here, while ppageno in hOCR counts from 0. With -u djvused prints UTF-8 as it
// is instead of octal escapes, so that a word such as Ünïcode can be searched for.
std::string PrintTxt(const std::string& book, int page) {
  const testing::ProgramRun r = testing::RunWithInput({"djvused", "-u", book, "-e", "select " + std::to_string(page) + "; print-txt"}, "");
  return r.output;
}

// Each word of an hOCR file as "text x0 y0 x1 y1", in order.
std::vector<std::string> WordsAndBoxes(const std::string& hocr) {
  // Skips attributes between class and title, and whatever follows the box in the title. The text
  // ends at the next tag, so a word wrapped in <strong> would come out empty; entities stay
  // undecoded.
  static const std::regex word("class='ocrx_word'[^>]*title='bbox (\\d+) (\\d+) (\\d+) (\\d+)[^']*'>([^<]*)<");
  std::vector<std::string> words;
  for (auto it = std::sregex_iterator(hocr.begin(), hocr.end(), word); it != std::sregex_iterator(); ++it) {
    words.push_back((*it)[5].str() + " " + (*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str() + " " +
                    (*it)[4].str());
  }
  return words;
}

TEST(Hocr, BadInputIsNamedAtItsLineAndStoresNothing) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  MakeTwoPages(dir, book);
  // The cases share one document, so a store made by one of them would show in the comparison.
  const std::string before = testing::ReadFileBytes(book);
  const std::string line = "<span class='ocr_line' title='bbox 10 10 200 40'>\n";
  const std::string good = Page("bbox 0 0 400 300; ppageno 0", line + Word("10 10 90 40", "Good") + "</span>\n");
  const struct {
    const char* name;
    std::string hocr;
    std::string said;  // FILE:LINE: and what
  } cases[] = {
      {"a page the document does not have", Hocr(good + Page("bbox 0 0 400 300; ppageno 4", "")),
       ":9: page 5 is not in the document, which has 2 pages"},
      {"an image named as no page is", Hocr(Page("image \"scans/p9.png\"; bbox 0 0 400 300", "")),
       ":4: the document has no page named p9"},
      {"a page given twice", Hocr(good + good), ":9: page 1 is given twice"},
      {"a word outside its page", Hocr(Page("bbox 0 0 400 300; ppageno 1", Word("350 10 401 40", "Wide"))),
       ":5: the box is outside its page (400 by 300)"},
      {"a line outside its page", Hocr(Page("bbox 0 0 400 300", "<span class='ocr_line' title='bbox 0 0 10 301'></span>\n")),
       ":5: the box is outside its page"},
      {"a box that is not four numbers", Hocr(Page("bbox 0 0 400 300", Word("1 2 x 4", "Bad"))),
       ":5: the box (bbox) is not four numbers"},
      {"a box upside down", Hocr(Page("bbox 0 0 400 300", Word("10 40 90 10", "Bad"))),
       ":5: the box (bbox) is not four numbers"},
      {"a word without a box", Hocr(Page("bbox 0 0 400 300", "<span class='ocrx_word'>Bad</span>\n")),
       ":5: no box (bbox) in the title"},
      {"a page without a box", Hocr(Page("ppageno 0", "")), ":4: no box (bbox)"},
      {"a file cut short", Hocr(good).substr(0, Hocr(good).find("Good")), ":4: <div> is not closed"},
      {"a page inside a page", Hocr(Page("bbox 0 0 400 300", Page("bbox 0 0 400 300", ""))),
       ":5: a page inside a page"},
      {"no page at all", "<html><body><p>text</p></body></html>", ":1: no page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir / "in.hocr";
    testing::WriteFileBytes(file, c.hocr);
    const ToolRun run = Tool({"import-hocr", book, file});
    EXPECT_EQ(run.status, 1) << run.err;
    // The path stands directly before the line number, so a right message at a wrong line fails.
    EXPECT_NE(run.err.find(file + c.said), std::string::npos) << run.err;
    EXPECT_EQ(testing::ReadFileBytes(book), before);
  }
  // The file still holds the last case, which alone would give 1: a document that cannot be read
  // comes first, with 3.
  const ToolRun none = Tool({"import-hocr", dir / "none.djvu", dir / "in.hocr"});
  EXPECT_EQ(none.status, 3) << none.err;
}

TEST(Hocr, RoundTripKeepsWordsAndBoxes) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  MakeTwoPages(dir, book);
  // Page 2's picture at three times the page's size, its boxes scaled down
  // on the way in; page 1 named by its image.
  const std::string hocr = Hocr(
      Page("image \"/scans/p1.tif\"; bbox 0 0 400 300",
           "<span class='ocr_line' title='bbox 11 13 201 47'>\n" + Word("11 13 97 47", "Ünïcode &amp; more") +
               Word("120 20 201 44", "<strong>bold</strong>") + "</span>\n" + Word("30 250 77 299", "alone")) +
      Page("bbox 0 0 1200 900; ppageno 1",
           "<span class='ocr_line' title='bbox 300 600 900 690'>" + Word("300 600 600 690", "scaled") +
               Word("630 601 900 689", "down") + "</span>"));
  testing::WriteFileBytes(dir / "in.hocr", hocr);
  const ToolRun in = Tool({"import-hocr", book, dir / "in.hocr"});
  ASSERT_EQ(in.status, 0) << in.err;
  EXPECT_NE(in.err.find("2 pages"), std::string::npos) << in.err;
  // DjVu measures y from the bottom of the page, hOCR from the top: on a height of 300, 13 and 47
  // become 287 and 253. The entity is stored as a plain &.
  EXPECT_NE(PrintTxt(book, 1).find("(word 11 253 97 287 \"Ünïcode & more\")"), std::string::npos)
      << PrintTxt(book, 1);

  const ToolRun out = Tool({"export-hocr", book, dir / "out.hocr"});
  ASSERT_EQ(out.status, 0) << out.err;
  const std::string exported = testing::ReadFileBytes(dir / "out.hocr");
  // Page 2's boxes are divided by 1200 / 400 = 3: 630 601 900 689 gives 210 200.33 300 229.67,
  // stored as 210 200 300 230. The <strong> is gone, and the word outside any line keeps its
  // place.
  EXPECT_EQ(WordsAndBoxes(exported),
            (std::vector<std::string>{"Ünïcode &amp; more 11 13 97 47", "bold 120 20 201 44", "alone 30 250 77 299",
                                      "scaled 100 200 200 230", "down 210 200 300 230"}));
  // What was exported reads back as it was stored.
  const std::string stored = PrintTxt(book, 1) + PrintTxt(book, 2);
  ASSERT_EQ(Tool({"import-hocr", book, dir / "out.hocr"}).status, 0);
  EXPECT_EQ(PrintTxt(book, 1) + PrintTxt(book, 2), stored);
  // Without a file name the export goes to standard output, with the same bytes, even after its
  // own result was imported.
  EXPECT_EQ(Tool({"export-hocr", book}).out, exported);
}

TEST(Hocr, TesseractsOwnHocrIsStoredOnItsPage) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  // Draws two lines of text, enlarges them for Tesseract and turns the result back into the bitmap
  // that cjb2 takes. Tesseract adds .hocr to the output name page.
  RunTool({"sh", "-c",
       "cd '" + dir.path() + "' && printf 'Quiet rivers carry\\nheavy boats home\\n' | pbmtext | pamscale 4 | "
       "pamthreshold | pamtopnm >page.pbm && tesseract page.pbm page hocr 2>/dev/null && cjb2 page.pbm p1.djvu && "
       "djvm -c book.djvu p1.djvu"});
  const std::string tesseracts = testing::ReadFileBytes(dir / "page.hocr");
  // Fatal, because the first word is taken by index below.
  ASSERT_GE(WordsAndBoxes(tesseracts).size(), 4u) << tesseracts;  // most of the six words found
  const ToolRun in = Tool({"import-hocr", book, dir / "page.hocr"});
  ASSERT_EQ(in.status, 0) << in.err;
  const std::string printed = PrintTxt(book, 1);
  // Only the text before the first space is kept, without the box, and it is looked for in the
  // quotes djvused puts around a word.
  const std::string first = WordsAndBoxes(tesseracts)[0];
  EXPECT_NE(printed.find('"' + first.substr(0, first.find(' ')) + '"'), std::string::npos) << printed;
  // The grouping into lines is stored as well, not just the words.
  EXPECT_NE(printed.find("(line"), std::string::npos) << printed;
  // The page is the picture Tesseract read: every word and box comes back.
  EXPECT_EQ(WordsAndBoxes(Tool({"export-hocr", book}).out), WordsAndBoxes(tesseracts));
}

}  // namespace
}  // namespace quirandelle
