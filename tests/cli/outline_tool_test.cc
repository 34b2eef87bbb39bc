#include "cli/outline_tool.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "bridge/process.h"
#include "destinations/destination.h"
#include "destinations/page_map.h"
#include "destinations/viewer_readings.h"
#include "formats/outline_formats.h"
#include "support/djvu_fixture.h"
#include "support/tool_run.h"

namespace quirandelle {
namespace {

// The tool's own runs speak English unless a test asks for another language.
const int kEnglish = setenv("LC_ALL", "C.UTF-8", 1);

using testing::Tool;
using testing::ToolRun;

TEST(OutlineToolText, WritesTheNotationWithLfLines) {
  const ToolRun r = Tool({"text"}, "(bookmarks (\"A\" \"#1\" (\"B\" \"x.djvu#2\")) (\"C\" \"\"))\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A■1\n\tB■-x.djvu■2\nC■-\n");
  EXPECT_EQ(r.err, "");
}

TEST(OutlineToolText, EmptyOutlineWritesNothing) {
  const ToolRun r = Tool({"text", "-"}, "(bookmarks )\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

// What is no whole printed outline, or one nested deeper than any book's, is
// refused with where it goes wrong, and nothing is written.
TEST(OutlineToolText, WhatIsNoWholeOutlineIsRefusedWithNothingWritten) {
  std::string deep = "(bookmarks";
  for (int d = 0; d < 100000; ++d) deep += "\n (\"T\" \"#1\"";
  deep += std::string(100001, ')') + "\n";
  const struct {
    const char* name;
    std::string printed;
    const char* err;
  } cases[] = {
      {"garbage", "Preface 3\nIndex 9\n", "-:1:1: this is no outline as djvused prints it"},
      {"cut short", "(bookmarks\n (\"A\"\n  \"#1\" )\n (\"B\"\n", "-:5:1: the outline is cut short here"},
      {"nested too deep", deep, "-: bookmark 101: the outline is nested deeper than 100 levels here; nothing was read"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Tool({"text"}, c.printed);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_TRUE(r.err.starts_with(c.err)) << c.name << ": " << r.err;
  }
}

TEST(OutlineToolText, NonUnicodeOutlineIsConvertedWithANotice) {
  const ToolRun r = Tool({"text"}, R"((bookmarks ("\303\353\340\342\340" "#1")))");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Глава■1\n");
  EXPECT_EQ(r.err, "Non-Unicode text\n");
}

// A regular file on standard input is mapped from where the descriptor
// stands, not from the file's start; a pipe or a stream is read.
TEST(OutlineToolText, MappedInputGivesTheSameBytesAsReadInput) {
  testing::TempDir dir;
  const std::string path = dir / "printed.sexp";
  const std::string skipped = "(not this) ";
  const std::string printed = "(bookmarks (\"\\320\\232\\320\\270 \\355\\240\\200 A\" \"#5\" (\"B\\nC\" \"#p0002.djvu\")))";
  {
    std::ofstream file(path, std::ios::binary);
    file << skipped << printed;
  }
  {
    std::ofstream file(dir / "alone.sexp", std::ios::binary);
    file << printed;
  }
  const ToolRun read = Tool({"text"}, printed);
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "Ки \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD A■5\n\tB■\\nC■-#p0002.djvu\n");
  const ToolRun named = Tool({"text", dir / "alone.sexp"});
  EXPECT_EQ(named.out, read.out);
  EXPECT_EQ(named.err, read.err);
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(lseek(fd, static_cast<off_t>(skipped.size()), SEEK_SET), static_cast<off_t>(skipped.size()));
  std::istringstream unused;
  std::ostringstream out, err;
  EXPECT_EQ(RunOutlineTool({"text"}, unused, out, err, fd), 0);
  close(fd);
  EXPECT_EQ(out.str(), read.out);
  EXPECT_EQ(err.str(), read.err);
}

TEST(OutlineToolSexp, AcceptsLfAndCrLfLines) {
  const char* expected = R"((bookmarks ("A" "#1"("B" "x.djvu#2"))("C" "x.djvu")))";
  for (const char* text : {"A■1\n\tB■-x.djvu■2\nC\n", "A■1\r\n\tB■-x.djvu■2\r\nC\r\n",
                           "A■1\n\tB■-x.djvu■2\nC", "\xEF\xBB\xBF" "A■1\n\tB■-x.djvu■2\nC\n"}) {
    const ToolRun r = Tool({"sexp"}, text);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected) << text;
  }
}

TEST(OutlineToolSexp, EmptyInputIsNoOutline) {
  for (const char* text : {"", "\n", "\r\n"}) {
    const ToolRun r = Tool({"sexp"}, text);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
  }
  // Two line breaks are two empty lines: two bookmarks with empty titles.
  EXPECT_EQ(Tool({"sexp"}, "\n\n").out, R"((bookmarks ("" "")("" "")))");
}

TEST(OutlineToolSexp, MalformedLineIsReportedByLineAndCharacter) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"A■1\nB■2\nГлава■x\n", "-:3:7: "},
      {"A■1\r\n\t\t\tB■2\r\n", "-:2:4: "},
      {"\tA", "-:1:1: "},
      {"A■1\nB■0", "-:2:4: "},
  };
  for (const auto& c : cases) {
    const ToolRun r = Tool({"sexp"}, c.text);
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_EQ(r.out, "") << c.text;
    EXPECT_TRUE(r.err.starts_with(c.error)) << r.err;
    EXPECT_GT(r.err.size(), std::string(c.error).size() + 1) << "says what is wrong";
  }
}

TEST(OutlineToolSexp, NamesTheFileInErrors) {
  testing::TempDir dir;
  testing::WriteFileBytes(dir / "toc.txt", "A■1\n\t\tB\n");
  const ToolRun r = Tool({"sexp", dir / "toc.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with(dir / "toc.txt" + ":2:3: ")) << r.err;
}

TEST(OutlineTool, WrongUsageAndUnreadableFiles) {
  const struct {
    std::vector<std::string> args;
    const char* err_part;
  } cases[] = {
      {{}, "usage:"},
      {{"frobnicate"}, "usage:"},
      {{"text", "a", "b"}, "usage:"},
      {{"export"}, "usage:"},
      {{"pages", "a", "b"}, "usage:"},
      {{"import", "a", "b", "c"}, "usage:"},
      {{"check", "--viewers", "--pages", "a"}, "usage:"},
      {{"contents", "a", "1", "2"}, "usage:"},
      {{"contents", "a", "1", "--offset", "x"}, "usage:"},
      {{"headings", "a", "1", "2"}, "usage:"},
      {{"from", "pdftk", "a", "--document", ""}, "usage:"},
      {{"to", "cpdf", "-", "b"}, "usage:"},
      {{"sexp", "/nonexistent/toc.txt"}, "/nonexistent/toc.txt"},
      {{"text", "/nonexistent/outline"}, "/nonexistent/outline"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(OutlineToolDocuments, ExportAndImportAgainstDjvused) {
  testing::TempDir dir;
  const std::string book = dir / "my book $1.djvu";
  testing::MakeDjvuDocument(book, 3);
  testing::SetOutline(book, R"((bookmarks ("Глава 1" "#1" ("Part" "p2.djvu#1")) ("Index" "#3")))");
  const std::string printed = testing::PrintOutline(book);

  ToolRun r = Tool({"export", book});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Глава 1■1\n\tPart■-p2.djvu■1\nIndex■-■3\n");

  // Round trip: the printed outline is unchanged.
  ToolRun back = Tool({"import", book}, r.out);
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(testing::PrintOutline(book), printed);

  // A malformed line: reported like sexp, and the document is untouched.
  const std::string bytes = testing::ReadFileBytes(book);
  testing::WriteFileBytes(dir / "toc.txt", "A■1\nB■2\n\t\tC■3\n");
  r = Tool({"import", book, dir / "toc.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with(dir / "toc.txt" + ":3:3: ")) << r.err;
  EXPECT_EQ(testing::ReadFileBytes(book), bytes);

  // An empty text removes the outline.
  EXPECT_EQ(Tool({"import", book}, "").status, 0);
  EXPECT_EQ(testing::PrintOutline(book), "");
}

// Titles that hold the notation's own marks (field marks, a TAB in front, lone
// line breaks) come out escaped and go back byte for byte.
TEST(OutlineToolDocuments, ExportThenImportKeepsTitlesThatHoldTheNotationsMarks) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  testing::SetOutline(book, "(bookmarks (\"Two\xE2\x96\xA0\xE2\x96\xA0marks\" \"#1\" (\"\tIn front\" \"#2\"))"
                            " (\"lone\nLF and\rCR\" \"#3\") (\"pair\r\nkept\" \"#3\"))");
  const std::string printed = testing::PrintOutline(book);
  const ToolRun r = Tool({"export", book});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Two■\\■■\\■marks■1\n\t■\\tIn front■2\nlone■\\nLF and■\\rCR■3\npair■■kept■3\n");
  testing::SetOutline(book, "");
  const ToolRun back = Tool({"import", book}, r.out);
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(testing::PrintOutline(book), printed);
}

// UTF-16 with its byte-order mark is text; NUL bytes without one are not,
// and nothing is stored from them.
TEST(OutlineToolDocuments, Utf16TextIsReadAndBinaryInputRefused) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  const std::u16string text = u"Глава■1\n\tPart■-p2.djvu■1\n";
  std::string little = "\xFF\xFE", big = "\xFE\xFF";
  for (const char16_t c : text) {
    little += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    big += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  }
  for (const std::string& bytes : {little, big}) {
    const ToolRun r = Tool({"sexp"}, bytes);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"((bookmarks ("Глава" "#1"("Part" "p2.djvu#1"))))");
    EXPECT_EQ(Tool({"import", book}, bytes).status, 0);
    EXPECT_NE(testing::PrintOutline(book).find("p2.djvu#1"), std::string::npos);
  }
  const std::string stored = testing::ReadFileBytes(book);
  const std::string no_mark = little.substr(2);
  for (const auto& args : {std::vector<std::string>{"sexp"}, {"import", book}, {"check", book, "-"}}) {
    const ToolRun r = Tool(args, no_mark);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("-: this is not a text file: it holds NUL bytes"), std::string::npos) << r.err;
  }
  EXPECT_EQ(testing::ReadFileBytes(book), stored);
}

// One title of bytes that are not UTF-8 makes the outline non-Unicode; a
// title that is valid UTF-8 keeps its text, and is stored back as it was.
TEST(OutlineToolDocuments, MixedEncodingTitlesAreDecidedOneByOne) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  testing::SetOutline(book, "(bookmarks (\"\xC3\xEB\xE0\xE2\xE0\" \"#1\") (\"ok \xD0\x96\" \"#2\"))");
  const ToolRun r = Tool({"export", book});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Глава■1\nok Ж■2\n");
  EXPECT_EQ(r.err, "Non-Unicode text\n");
  ASSERT_EQ(Tool({"import", book}, r.out).status, 0);
  const std::string printed = testing::PrintOutline(book);
  EXPECT_NE(printed.find("\"ok \\320\\226\""), std::string::npos) << printed;
  EXPECT_EQ(Tool({"export", book}).out, "Глава■1\nok Ж■2\n");

  // A text to import with one line of code page 1251 among UTF-8 lines:
  // each line is read as what it is, and the guess is said.
  const ToolRun mixed = Tool({"import", book}, "Введение■1\n\xC3\xEB\xE0\xE2\xE0 2■2\nÉtude■3\n");
  EXPECT_EQ(mixed.status, 0) << mixed.err;
  EXPECT_EQ(mixed.err, "Non-Unicode text\n-:2: not UTF-8: read as code page 1251\n");
  EXPECT_EQ(Tool({"export", book}).out, "Введение■1\nГлава 2■2\nÉtude■3\n");
}

// A printed outline in UTF-16 is read as the text it holds; without its
// byte-order mark it is refused, not read as junk.
TEST(OutlineToolText, Utf16PrintedOutlineIsReadOrRefused) {
  const std::u16string printed = u"(bookmarks (\"Глава\" \"#1\"))";
  std::string marked = "\xFF\xFE", unmarked;
  for (const char16_t c : printed) {
    marked += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    unmarked += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  }
  ToolRun r = Tool({"text"}, marked);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Глава■1\n");
  r = Tool({"text"}, unmarked);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("holds NUL bytes"), std::string::npos) << r.err;
}

// A document whose outline djvused stores nested deeper than any book's:
// refused when it is read, nothing written; djvused is stopped as soon as it
// shows (it would print 900 MB for 30,000 levels).
TEST(OutlineToolDocuments, AnOutlineNestedTooDeepIsRefusedWithNothingWritten) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 2);
  for (const int levels : {100, 101, 30000}) {
    std::string sexp = "(bookmarks";
    for (int d = 0; d < levels; ++d) sexp += " (\"T\" \"#1\"";
    testing::SetOutline(book, sexp + std::string(levels + 1, ')'));
    for (const char* command : {"export", "check"}) {
      const ToolRun r = Tool({command, book});
      if (levels == 100) {
        EXPECT_EQ(r.status, 0) << command << ": " << r.err;
      } else {
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_EQ(r.err, "quirandelle-outline: " + book +
                             ": bookmark 101: the outline is nested deeper than 100 levels here; nothing was read\n")
            << command;
      }
    }
  }
}

// A FIFO or a folder given as the document is refused at once, by what it
// is; a symlink to a document is the document.
TEST(OutlineToolDocuments, ADocumentThatIsNoRegularFileIsRefusedWithoutWaiting) {
  testing::TempDir dir;
  const std::string fifo = dir / "pipe.djvu", folder = dir / "folder.djvu", link = dir / "link.djvu";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  testing::MakeDjvuDocument(dir / "book.djvu", 2);
  std::filesystem::create_symlink(dir / "book.djvu", link);
  testing::WriteFileBytes(dir / "toc.txt", "A■1\n");
  for (const auto& [document, what] : {std::pair{fifo, "a named pipe (FIFO)"}, std::pair{folder, "a folder"}}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", document}, {"pages", document}, {"check", document},
          {"import", document, dir / "toc.txt"}, {"labels", document}}) {
      const ToolRun r = Tool(args);
      EXPECT_EQ(r.status, 2) << args[0] << " " << document;
      EXPECT_EQ(r.err, "quirandelle-outline: " + document + " is " + what + ", not a document file\n") << args[0];
      EXPECT_EQ(r.out, "");
    }
  }
  EXPECT_EQ(Tool({"pages", link}).status, 0);
  EXPECT_EQ(Tool({"import", link, dir / "toc.txt"}).status, 0);
  EXPECT_EQ(Tool({"export", link}).out, "A■1\n");
}

TEST(OutlineToolDocuments, DjvusedFailuresAreExitThree) {
  testing::TempDir dir;
  testing::WriteFileBytes(dir / "letter.djvu", "not a DjVu document");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export", dir / "letter.djvu"}, {"import", dir / "letter.djvu"},
        {"export", dir / "missing.djvu"}}) {
    const ToolRun r = Tool(args, "A■1\n");
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_NE(r.err.find("Failed to open"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A component named "a T=b.djvu" is a page name, not a name and a title;
// and a title holding " T=" stays one title.
TEST(OutlineToolDocuments, PageNamesHoldingTitleMarksAreReadWhole) {
  testing::TempDir dir;
  testing::MakeDjvuDocument(dir / "one.djvu", 1);
  std::filesystem::copy_file(dir / "one.djvu", dir / "a T=b.djvu");
  std::filesystem::copy_file(dir / "one.djvu", dir / "c.djvu");
  const std::string book = dir / "book.djvu";
  const ProcessResult made = RunProcess({"djvm", "-c", book, dir / "a T=b.djvu", dir / "c.djvu"});
  ASSERT_TRUE(made.Succeeded()) << made.error_output;
  testing::SetPageTitles(book, {"", "x T=y"});
  EXPECT_EQ(Tool({"pages", book}).out, "1\ta T=b.djvu\t\n2\tc.djvu\tx T=y\n");
  testing::SetOutline(book, R"((bookmarks ("A" "#a T=b.djvu") ("C" "#x T=y")))");
  const ToolRun r = Tool({"check", book});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");
}

// The installed executable, with real standard streams and exit codes.
TEST(OutlineToolExecutable, ConvertsThroughPipesAndExitsWithStatus) {
  testing::ProgramRun r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "sexp"}, "A■2+3\nB■x\n");
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output, "");
  EXPECT_TRUE(r.error_output.starts_with("-:2:3: ")) << r.error_output;

  r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "text"}, "(bookmarks (\"A\" \"#5\"))");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "A■5\n");

  r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL}, "");
  EXPECT_EQ(r.exit_status, 2);
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// Two instances storing at the same moments never swap their outlines: each
// has an exchange file of its own.
TEST(OutlineToolExecutable, TwoInstancesSavingInALoopKeepTheirOwnOutlines) {
  testing::TempDir dir;
  testing::MakeDjvuDocument(dir / "a.djvu", 2);
  testing::MakeDjvuDocument(dir / "b.djvu", 2);
  testing::WriteFileBytes(dir / "a.txt", "Only A■1\n");
  testing::WriteFileBytes(dir / "b.txt", "Only B■2\n");
  const std::string loop = std::string("for i in 1 2 3 4 5 6 7 8; do \"") + QUIRANDELLE_OUTLINE_TOOL +
                           "\" import \"$0.djvu\" \"$0.txt\" || exit 1; done";
  const std::string both = "bash -c '" + loop + "' '" + (dir / "a") + "' & a=$!; bash -c '" + loop + "' '" +
                           (dir / "b") + "' & b=$!; wait $a && wait $b";
  const ProcessResult r = RunProcess({"bash", "-c", both});
  ASSERT_EQ(r.exit_status, 0) << r.error_output;
  EXPECT_EQ(Tool({"export", dir / "a.djvu"}).out, "Only A■1\n");
  EXPECT_EQ(Tool({"export", dir / "b.djvu"}).out, "Only B■2\n");
}

// A three-page document whose pages are labelled iv, 1 and 2, with an
// outline that has one sound and two broken destinations.
class OutlineToolDestinations : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeDjvuDocument(book_, 3);
    testing::SetPageTitles(book_, {"iv", "1", "2"});
    testing::SetOutline(book_, "(bookmarks (\"Preface\" \"#iv\") (\"One\" \"#iv#1\") (\"Two\" \"#7\"))");
  }
  testing::TempDir dir_;
  const std::string book_ = dir_ / "book.djvu";
};

TEST_F(OutlineToolDestinations, PagesListsNumberNameAndLabel) {
  const ToolRun r = Tool({"pages", book_});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\tp1.djvu\tiv\n2\tp2.djvu\t1\n3\tp3.djvu\t2\n");
  const ToolRun missing = Tool({"pages", dir_ / "none.djvu"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("none.djvu"), std::string::npos);
}

TEST_F(OutlineToolDestinations, CheckReportsEachDestinationThatPointsToNoPage) {
  const ToolRun own = Tool({"check", book_});
  EXPECT_EQ(own.status, 1);
  EXPECT_EQ(own.out, book_ + ":2: #iv#1: no page iv#1 in this document\n" + book_ +
                         ":3: #7: page 7: the document has 3 pages\n");
  // Text from a file and from standard input; a malformed line is told in its place.
  const std::string text = "A■-#p1.djvu\nB■-■2\nC■x\nD■9\n";
  testing::WriteFileBytes(dir_ / "outline.txt", text);
  const ToolRun file = Tool({"check", book_, dir_ / "outline.txt"});
  const std::string name = dir_ / "outline.txt";
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.out, name + ":3:3: a number is expected here\n" + name + ":4: #9: page 9: the document has 3 pages\n");
  const ToolRun piped = Tool({"check", book_, "-"}, text);
  EXPECT_EQ(piped.out, "-:3:3: a number is expected here\n-:4: #9: page 9: the document has 3 pages\n");
  const ToolRun sound = Tool({"check", book_, "-"}, "A■1\nB■-#p3.djvu\n");
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.out, "");
  EXPECT_EQ(Tool({"check", dir_ / "none.djvu", "-"}, "A■1\n").status, 3);
  EXPECT_EQ(Tool({"check", book_, dir_ / "none.txt"}).status, 2);
}

// As Save asks first: a line that opens no page, or different pages in
// different viewers, is named and nothing is stored unless told.
TEST_F(OutlineToolDestinations, ImportNamesLinesNotOnOnePageAndStoresThemOnlyWhenTold) {
  const std::string before = testing::PrintOutline(book_);
  const std::string file = dir_ / "new.txt";
  testing::WriteFileBytes(file, "A■1\nB■9\nC■3\n");  // page 2 is titled 1
  const ToolRun refused = Tool({"import", book_, file});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, file + ":1: #1: viewers differ: djview, GNOME: page 2; KDE, SumatraPDF, KOReader: page 1\n" +
                             file + ":2: #9: page 9: the document has 3 pages\n"
                             "quirandelle-outline: nothing was stored; --anyway stores these lines as they are\n");
  EXPECT_EQ(testing::PrintOutline(book_), before);
  const ToolRun stored = Tool({"import", "--anyway", book_, file});
  EXPECT_EQ(stored.status, 0) << stored.err;
  EXPECT_NE(testing::PrintOutline(book_).find("\"#9\""), std::string::npos);
}

// A PDF outline's pages count from the first: with the document named, each
// becomes the destination every viewer opens on that page.
TEST_F(OutlineToolDestinations, FromWithTheDocumentOpensThePdfPagesThemselves) {
  const std::string records = "BookmarkBegin\nBookmarkTitle: Cover\nBookmarkLevel: 1\nBookmarkPageNumber: 1\n"
                              "BookmarkBegin\nBookmarkTitle: One\nBookmarkLevel: 1\nBookmarkPageNumber: 2\n"
                              "BookmarkBegin\nBookmarkTitle: Two\nBookmarkLevel: 1\nBookmarkPageNumber: 3\n"
                              "BookmarkBegin\nBookmarkTitle: Past\nBookmarkLevel: 1\nBookmarkPageNumber: 5\n";
  const std::string file = dir_ / "bookmarks.txt";
  testing::WriteFileBytes(file, records);
  const ToolRun plain = Tool({"from", "pdftk", file});
  EXPECT_EQ(plain.out, "Cover■1\nOne■2\nTwo■3\nPast■5\n");
  const ToolRun placed = Tool({"from", "pdftk", file, "--document", book_});
  EXPECT_EQ(placed.status, 1);
  EXPECT_EQ(placed.out, "Cover■piv\nOne■p1\nTwo■p2\nPast■5\n");
  EXPECT_EQ(placed.err, file + ":13: page 5: the document has 3 pages\n");
  EXPECT_EQ(Tool({"from", "pdftk", file, "--document"}).status, 2);
}

TEST_F(OutlineToolDestinations, ContentsPrintsTheDraftReadyForImportAndNamesWhatIsWrong) {
  // A contents page in the text layer of page 1, entries for printed pages 1 and 2.
  testing::SetPageText(book_, 1,
                       "(page 0 0 2550 3300\n"
                       " (line 300 2900 2100 2940 (word 300 2900 500 2940 \"One\")"
                       " (word 520 2900 1900 2906 \"..........\") (word 2080 2900 2100 2940 \"1\"))\n"
                       " (line 300 2800 2100 2840 (word 300 2800 500 2840 \"Two\")"
                       " (word 520 2800 1900 2806 \"..........\") (word 2080 2800 2100 2840 \"2\")))\n");
  const ToolRun titles = Tool({"contents", book_, "1"});
  EXPECT_EQ(titles.status, 0) << titles.err;
  // Page 3 (printed 2) has a destination every viewer opens, its number;
  // page 2 (printed 1) is named by the number it prints, since page 3 is
  // titled 2.
  EXPECT_EQ(titles.out, "One■p1\nTwo■2+1\n");
  EXPECT_EQ(titles.err, "quirandelle-outline: 2 entries; pages: the page titles hold the printed page numbers\n"
                        "quirandelle-outline: 2 of 2 entries confirmed on their pages\n");
  // Under an offset, printed 1 is page 0, and printed 2 is page 1, which
  // "#1" would not reach: the page titled "1" comes first; the number page
  // 1 prints does.
  const ToolRun offset = Tool({"contents", book_, "1", "--offset", "-1", "--anyway"});
  EXPECT_EQ(offset.out, "One\nTwo■piv\n");
  EXPECT_NE(offset.err.find("printed page 1 (One) is no page of the document"), std::string::npos)
      << offset.err;
  // What it prints imports as it stands.
  testing::WriteFileBytes(dir_ / "draft.txt", offset.out);
  EXPECT_EQ(Tool({"import", book_, dir_ / "draft.txt"}).status, 0);
  EXPECT_EQ(testing::PrintOutline(book_),
            "(bookmarks\n (\"One\"\n  \"\" )\n (\"Two\"\n  \"#01\" ) )\n");

  const ToolRun outside = Tool({"contents", book_, "2-4"});
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(outside.err, "quirandelle-outline: " + book_ + ": page 4: the document has 3 pages\n");
  const ToolRun bare = Tool({"contents", book_, "2,3"});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.err,
            "quirandelle-outline: " + book_ + ": pages 2-3 have no text layer, and OCR read no text on them\n");
  EXPECT_EQ(Tool({"contents", book_, "1", "--offset", "x"}).status, 2);
  EXPECT_EQ(Tool({"contents", dir_ / "none.djvu", "1"}).status, 3);
}

// A draft whose entries stand as headings on their pages is printed; one
// whose entries stand on none is refused with exit status 1 and nothing
// printed, unless --anyway, which prints it with the warning all the same.
TEST_F(OutlineToolDestinations, ContentsProbablyWrongIsPrintedOnlyWithAnyway) {
  testing::SetPageText(book_, 1,
                       "(page 0 0 2550 3300\n"
                       " (line 300 2900 2100 2940 (word 300 2900 500 2940 \"Lines\")"
                       " (word 520 2900 1900 2906 \"..........\") (word 2080 2900 2100 2940 \"1\"))\n"
                       " (line 300 2800 2100 2840 (word 300 2800 500 2840 \"Curves\")"
                       " (word 520 2800 1900 2806 \"..........\") (word 2080 2800 2100 2840 \"2\")))\n");
  const std::string warning = "quirandelle-outline: " + book_ +
                              ": only 0 of 2 entries were found on their pages: this draft is probably wrong "
                              "\u2014 check the contents pages or the offset\n";
  const struct {
    const char* name;
    const char* page2;
    const char* page3;
    std::vector<std::string> options;
    int status;
    std::string out;
    std::string told;   // in the standard error
    bool warned;
  } cases[] = {
      {"on their pages", "Lines", "Curves", {}, 0, "Lines■p1\nCurves■2+1\n", "2 of 2 entries confirmed", false},
      {"on none", "Squares", "Circles", {}, 1, "", "nothing was printed; --anyway prints the draft", true},
      {"on none, anyway", "Squares", "Circles", {"--anyway"}, 0, "Lines■p1\nCurves■2+1\n",
       "0 of 2 entries confirmed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SetPageText(book_, 2, testing::PageTextWithLines({{70, c.page2}}));
    testing::SetPageText(book_, 3, testing::PageTextWithLines({{70, c.page3}}));
    std::vector<std::string> args = {"contents", book_, "1"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun r = Tool(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(warning) != std::string::npos, c.warned) << r.err;
  }
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

TEST(OutlineToolFormats, FromAndToReportWhatTheFormatCannotHoldByLine) {
  ToolRun r = Tool({"to", "cpdf"}, "Intro■1\n\tNo page\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0 \"Intro\" 1\n1 \"No page\" 0\n");  // written all the same
  EXPECT_EQ(r.err, "-:2: the entry has no page, which the format cannot hold: written with page 0\n");

  r = Tool({"from", "pdfoutline"}, "\xEF\xBB\xBF" "0 1 Intro\n1 2 Basics\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Intro■1\n\tBasics■2\n");  // the byte-order mark is no part of the title

  r = Tool({"from", "list"}, "\xC3\xEB\xE0\xE2\xE0 .... 3\n");
  EXPECT_EQ(r.out, "Глава■3\n");
  EXPECT_EQ(r.err, "Non-Unicode text\n-:1: not UTF-8: read as code page 1251\n");

  r = Tool({"to", "html"}, "A■1\n\t\tB■2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");  // a malformed line: nothing is written
  EXPECT_TRUE(r.err.starts_with("-:2:")) << r.err;

  r = Tool({"to", "docx"}, "A■1\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "quirandelle-outline: unknown format 'docx'; one of: pdftk pdfoutline cpdf tocgen html list\n");
}

TEST(OutlineToolFormats, ByteOrderMarksAreNoPartOfTheFirstTitle) {
  EXPECT_EQ(Tool({"sexp"}, "\xEF\xBB\xBFIntro■1\n").out, "(bookmarks (\"Intro\" \"#1\"))");
  EXPECT_EQ(Tool({"text"}, "\xEF\xBB\xBF(bookmarks (\"Intro\" \"#1\"))").out, "Intro■1\n");
}

// PDFtk itself: bookmarks read from a PDF manual of a Debian documentation
// package, and ours stored in that PDF by pdftk and read back by it.
TEST(OutlineToolFormats, PdftkReadsAndWritesWhatWeWriteAndRead) {
  const std::string manual = "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf";
  ASSERT_TRUE(std::filesystem::exists(manual)) << "shared-mime-info's manual is needed";
  testing::TempDir dir;
  testing::ProgramRun dumped = testing::RunWithInput({"pdftk", manual, "dump_data_utf8"}, "");
  ASSERT_EQ(dumped.exit_status, 0) << dumped.error_output;
  testing::ProgramRun read = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "from", "pdftk"}, dumped.output);
  ASSERT_EQ(read.exit_status, 0) << read.error_output;
  EXPECT_TRUE(read.output.starts_with("1. Introduction■1\n\t1.1. Version■1\n"))
      << read.output;
  size_t bookmarks = 0;
  for (size_t at = dumped.output.find("BookmarkBegin"); at != std::string::npos;
       at = dumped.output.find("BookmarkBegin", at + 1)) {
    ++bookmarks;
  }
  EXPECT_EQ(static_cast<size_t>(std::count(read.output.begin(), read.output.end(), '\n')), bookmarks);

  const std::string outline =
      "Preface■1\nЧасть первая «Основы»■2\n\tA \"quoted\" \\ & <title>■3\n\t\tDeep■4\n\tNo page\nIndex■17\n";
  const testing::ProgramRun info = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "to", "pdftk"}, outline);
  ASSERT_EQ(info.exit_status, 0) << info.error_output;
  testing::WriteFileBytes(dir / "info.txt", info.output);
  const testing::ProgramRun updated =
      testing::RunWithInput({"pdftk", manual, "update_info_utf8", dir / "info.txt", "output", dir / "out.pdf"}, "");
  ASSERT_EQ(updated.exit_status, 0) << updated.error_output;
  dumped = testing::RunWithInput({"pdftk", dir / "out.pdf", "dump_data_utf8"}, "");
  read = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "from", "pdftk"}, dumped.output);
  EXPECT_EQ(read.exit_status, 0) << read.error_output;
  EXPECT_EQ(read.output, outline);
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// A converted book of 12 pages named p1.djvu to p12.djvu whose outline
// names its pages as a converter writes it; titled, its pages print the
// body's numbers five pages on (page 6 prints 1), two front pages print
// nothing, and the last repeats the number before it.
class OutlineToolFormatPages : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    testing::MakeDjvuDocument(book_, 12);
    if (GetParam()) testing::SetPageTitles(book_, {"", "", "iii", "iv", "v", "1", "2", "3", "4", "5", "6", "6"});
    testing::SetOutline(book_, "(bookmarks (\"Cover\" \"#p1.djvu\") (\"Title\" \"#p2.djvu\") (\"Preface\" \"#p4.djvu\")"
                               " (\"1 Start\" \"#p6.djvu\" (\"1.1 More\" \"#p8.djvu\") (\"1.2 Typed\" \"#3\"))"
                               " (\"2 Twin\" \"#p12.djvu\") (\"Zero\" \"#07\"))");
  }
  // The stored outline with each destination replaced by the page it opens:
  // as djview opens it, or, with `every_viewer`, where every viewer opens it
  // alike ("viewers differ" where they do not).
  std::string OutlinePages(bool every_viewer) {
    const testing::ProgramRun listed = testing::RunWithInput({"djvused", book_, "-e", "n; ls"}, "");
    const std::optional<PageMap> pages = ParsePageList(listed.output);
    EXPECT_TRUE(pages.has_value()) << listed.output;
    if (!pages) return {};
    const std::string sexp = testing::PrintOutline(book_);
    const std::regex destination(R"x(\("([^"]*)"\s+"([^"]*)")x");
    std::string out;
    for (auto it = std::sregex_iterator(sexp.begin(), sexp.end(), destination); it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[2];
      std::string page = std::to_string(ResolveDestination(target, &*pages).page);
      if (every_viewer) {
        const auto landings = ViewerLandings(target, *pages);
        if (!landings || !LandsAlike(*landings)) page = "viewers differ";
      }
      out += std::string((*it)[1]) + " -> " + page + "\n";
    }
    return out;
  }
  testing::TempDir dir_;
  const std::string book_ = dir_ / "book.djvu";
};

// Every format carries every page there and back through the document:
// export | to F --document | from F --document | import.
TEST_P(OutlineToolFormatPages, EveryFormatKeepsEveryPageThereAndBack) {
  const std::string before = OutlinePages(false);
  EXPECT_EQ(before, GetParam() ? "Cover -> 1\nTitle -> 2\nPreface -> 4\n1 Start -> 6\n1.1 More -> 8\n"
                                 "1.2 Typed -> 8\n2 Twin -> 12\nZero -> 7\n"
                               : "Cover -> 1\nTitle -> 2\nPreface -> 4\n1 Start -> 6\n1.1 More -> 8\n"
                                 "1.2 Typed -> 3\n2 Twin -> 12\nZero -> 7\n");
  const std::string exported = Tool({"export", book_}).out;
  for (const OutlineFormatInfo& info : OutlineFormats()) {
    SCOPED_TRACE(std::string(info.name));
    const ToolRun written = Tool({"to", std::string(info.name), "-", "--document", book_}, exported);
    ASSERT_EQ(written.status, 0) << written.err;
    const ToolRun read = Tool({"from", std::string(info.name), "-", "--document", book_}, written.out);
    ASSERT_EQ(read.status, 0) << read.err;
    const ToolRun stored = Tool({"import", book_, "-"}, read.out);
    ASSERT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(OutlinePages(true), before) << written.out << read.out;
    testing::SetOutline(book_, "(bookmarks (\"Cover\" \"#p1.djvu\") (\"Title\" \"#p2.djvu\") (\"Preface\" \"#p4.djvu\")"
                               " (\"1 Start\" \"#p6.djvu\" (\"1.1 More\" \"#p8.djvu\") (\"1.2 Typed\" \"#3\"))"
                               " (\"2 Twin\" \"#p12.djvu\") (\"Zero\" \"#07\"))");
  }
}

INSTANTIATE_TEST_SUITE_P(TitledAndUntitled, OutlineToolFormatPages, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Titled" : "Untitled"; });

// A typed contents list gives the number each page prints, in roman
// numerals too; a page that prints none, or one another page before it
// prints too, is counted from the first, with a zero in front where a page
// prints that number.
TEST(OutlineToolFormats, ListWritesThePrintedNumbersOfTheDocument) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 12);
  testing::SetPageTitles(book, {"", "", "iii", "iv", "v", "1", "2", "3", "4", "5", "6", "6"});
  const std::string text = "Cover■-#p1.djvu\nPreface■-#p4.djvu\nStart■-#p6.djvu\n\tTyped■-■3\nTwin■-#p12.djvu\n";
  const ToolRun list = Tool({"to", "list", "-", "--document", book}, text);
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "Cover ..................................................... 01\n"
                      "Preface ................................................... iv\n"
                      "Start ..................................................... 1\n"
                      "    Typed ................................................. 3\n"
                      "Twin ...................................................... 12\n");
  const ToolRun pdftk = Tool({"to", "pdfoutline", "-", "--document", book}, text);
  EXPECT_EQ(pdftk.out, "0 1 Cover\n0 4 Preface\n0 6 Start\n1 8 Typed\n0 12 Twin\n");
  // Without the document a page name is no number: each is named.
  const ToolRun alone = Tool({"to", "pdftk"}, text);
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err, "-:1: the entry leads to the page named 'p1.djvu', whose number only the document tells: "
                       "written without a page\n"
                       "-:2: the entry leads to the page named 'p4.djvu', whose number only the document tells: "
                       "written without a page\n"
                       "-:3: the entry leads to the page named 'p6.djvu', whose number only the document tells: "
                       "written without a page\n"
                       "-:5: the entry leads to the page named 'p12.djvu', whose number only the document tells: "
                       "written without a page\n");
  // A page the document does not have is named, with the document too.
  const ToolRun missing = Tool({"to", "list", "-", "--document", book}, "Gone■-#p13.djvu\nPast■40\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "-:1: #p13.djvu: no page p13.djvu in this document\n"
                         "-:1: the entry leads to the page named 'p13.djvu', whose number only the document tells: "
                         "written without a page\n"
                         "-:2: #40: page 40: the document has 12 pages\n");
  // Only the document's titles turn roman numerals into a page.
  const ToolRun roman = Tool({"from", "list"}, list.out);
  EXPECT_EQ(roman.status, 1);
  EXPECT_EQ(roman.out, "Cover■01\nPreface\nStart■1\n\tTyped■3\nTwin■12\n");
  EXPECT_EQ(roman.err, "-:2: page iv is printed in roman numerals: the entry is read without a page\n");
  const ToolRun untitled = Tool({"from", "list", "-", "--document", book}, "Preface .... xi\n");
  EXPECT_EQ(untitled.err, "-:1: page xi: no page of the document is titled so: the entry is read without a page\n");
  EXPECT_EQ(Tool({"to", "list", "-", "--document", dir / "none.djvu"}, text).status, 3);
  EXPECT_EQ(Tool({"to", "list", "-", "--document"}, text).status, 2);
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// The tool's messages follow the locale's language of messages: Russian
// under ru_RU, exactly the English ones under C.
TEST(OutlineToolExecutable, SpeaksTheLanguageOfTheLocale) {
  const char* const saved = std::getenv("LC_ALL");
  const std::string kept = saved != nullptr ? saved : "";
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  testing::ProgramRun r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "to", "docx"}, "");
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_EQ(r.error_output,
            "quirandelle-outline: неизвестный формат «docx»; допустимые: pdftk pdfoutline cpdf tocgen html list\n");
  r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "to", "cpdf"}, "A■1\n\tB\n");
  EXPECT_EQ(r.output, "0 \"A\" 1\n1 \"B\" 0\n");  // the format itself is not translated
  EXPECT_EQ(r.error_output, "-:2: у пункта нет страницы, чего формат не допускает: записано со страницей 0\n");
  r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "sexp"}, "A■x\n");
  EXPECT_EQ(r.error_output, "-:1:3: здесь ожидается число\n");

  setenv("LC_ALL", "C.UTF-8", 1);
  r = testing::RunWithInput({QUIRANDELLE_OUTLINE_TOOL, "to", "docx"}, "");
  EXPECT_EQ(r.error_output,
            "quirandelle-outline: unknown format 'docx'; one of: pdftk pdfoutline cpdf tocgen html list\n");
  if (saved != nullptr) {
    setenv("LC_ALL", kept.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// A document whose page titles are numbers other than its page numbers, as
// converted books have them: the check names each line that viewers open on
// different pages.
TEST(OutlineToolViewers, CheckViewersNamesTheLinesViewersReadDifferently) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 6);
  testing::SetPageTitles(book, {"", "i", "1", "2", "3", "4"});
  testing::WriteFileBytes(dir / "toc.txt", "Cover■1\nPreface■-#i\nFive■-■5\nName■-#p4.djvu\n");
  const ToolRun r = Tool({"check", "--viewers", book, dir / "toc.txt"});
  EXPECT_EQ(r.status, 1) << r.err;
  const std::string name = dir / "toc.txt";
  EXPECT_EQ(r.out, name + ":1: #1: djview, GNOME: page 3; KDE, SumatraPDF, KOReader: page 1\n" + name +
                       ":2: #i: djview, GNOME: page 2; KDE, SumatraPDF, KOReader: no page\n" + name +
                       ":4: #p4.djvu: djview, GNOME, KOReader: page 4; KDE, SumatraPDF: no page\n");
  testing::WriteFileBytes(dir / "portable.txt", "Five■5\nSix■6\n");
  const ToolRun clean = Tool({"check", "--viewers", book, dir / "portable.txt"});
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  EXPECT_EQ(clean.out, "");
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// One heading line on a page, for the hidden text djvused stores.
std::string HeadingPage(const std::string& first, const std::string& second) {
  return "(page 0 0 2550 3300 (line 300 2900 1200 2960 (word 300 2900 700 2960 \"" + first +
         "\") (word 740 2900 1200 2960 \"" + second + "\")) (line 300 2000 900 2040 (word 300 2000 900 2040 \"text\")))";
}

// The titles looked for on their pages of a real document: a run of lines
// that lead one page too far is one finding, a title nowhere near its page
// another; a page without text is not checked.
TEST(OutlineToolViewers, CheckPagesFindsEachTitleOnItsPageOrNamesWhereItStands) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 6);
  testing::SetPageText(book, 2, HeadingPage("Introduction", "Basics"));
  testing::SetPageText(book, 3, HeadingPage("Chapter", "Two"));
  testing::SetPageText(book, 4, HeadingPage("Chapter", "Three"));
  testing::SetPageText(book, 5, HeadingPage("Chapter", "Four"));
  const std::string toc = dir / "toc.txt";
  testing::WriteFileBytes(toc, "Introduction Basics■2\nChapter Two■4\nChapter Three■5\nChapter Four■6\n"
                               "Missing Heading Here■3\nCover■1\n");
  const ToolRun r = Tool({"check", "--pages", book, toc});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, toc + ":2-4: the offset is off by -1 from line 2 to line 4\n" + toc +
                       ":5: \"Missing Heading Here\" is not found on page 3 of 6 or any other page\n");
  EXPECT_EQ(r.err, "quirandelle-outline: 1 bookmark leads to a page without text; not checked\n");
  testing::WriteFileBytes(toc, "Introduction Basics■2\nChapter Two■3\nChapter Three■4\n");
  const ToolRun fixed = Tool({"check", "--pages", book, toc});
  EXPECT_EQ(fixed.status, 0) << fixed.out;
  EXPECT_EQ(fixed.out, "");
}

// On a book whose pages are titled with the numbers they print, five on
// from the physical ones: a bookmark twelve pages from its heading is found
// there, the pages named as the window's status bar names them; a title
// that heads its chapter and runs atop each of its pages is not guessed at.
TEST(OutlineToolViewers, CheckPagesFindsATitleAnywhereInTheBookButGuessesNot) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 24);
  std::vector<std::string> titles(24);
  for (size_t p = 6; p <= titles.size(); ++p) titles[p - 1] = std::to_string(p - 5);
  testing::SetPageTitles(book, titles);
  const std::string body = "(page 0 0 2550 3300 (line 300 2000 900 2040 (word 300 2000 900 2040 \"text\")))";
  testing::SetPageText(book, 6, body);
  testing::SetPageText(book, 22, body);
  testing::SetPageText(book, 18, HeadingPage("Loading", "Scenes"));
  for (int p = 8; p <= 11; ++p) testing::SetPageText(book, p, HeadingPage("Saving", "Objects"));
  const std::string toc = dir / "toc.txt";
  testing::WriteFileBytes(toc, "Loading Scenes■-#p6.djvu\nSaving Objects■-#p22.djvu\n");
  const ToolRun r = Tool({"check", "--pages", book, toc});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, toc + ":1: found on page 13 (18 of 24), not on page 1 (6 of 24)\n" + toc +
                       ":2: \"Saving Objects\" is not on page 17 (22 of 24), and it is a heading on 4 pages far "
                       "from it\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace quirandelle

namespace quirandelle {
namespace {

// Real converted books (no titles; the printed numbers shifted 5 and 8
// pages, with roman front matter; a title printed twice): a PDF outline
// read with `from --document` and stored with `import` opens each page it
// names in every viewer, as djvused lists the pages.
TEST(OutlineToolWriters, FromDocumentThenImportOpensEachPdfPageInEveryViewer) {
  testing::TempDir dir;
  const std::vector<std::vector<std::string>> books = {
      {},
      {"", "i", "ii", "iii", "iv", "1", "2", "3", "4", "5", "6", "7"},
      {"", "", "iii", "iv", "v", "vi", "vii", "viii", "1", "2", "3", "3"},
  };
  for (size_t b = 0; b < books.size(); ++b) {
    const std::string book = dir / ("book" + std::to_string(b) + ".djvu");
    testing::MakeDjvuDocument(book, 12);
    if (!books[b].empty()) testing::SetPageTitles(book, books[b]);
    std::string records;
    for (size_t page = 1; page <= 12; ++page) {
      records += "BookmarkBegin\nBookmarkTitle: P" + std::to_string(page) + "\nBookmarkLevel: 1\nBookmarkPageNumber: " +
                 std::to_string(page) + "\n";
    }
    testing::WriteFileBytes(dir / "records.txt", records);
    const ToolRun from = Tool({"from", "pdftk", dir / "records.txt", "--document", book});
    ASSERT_EQ(from.status, 0) << from.err;
    testing::WriteFileBytes(dir / "draft.txt", from.out);
    const ToolRun import = Tool({"import", book, dir / "draft.txt"});
    ASSERT_EQ(import.status, 0) << import.err << from.out;
    const auto pages = ParsePageList(testing::RunWithInput({"djvused", book, "-e", "n; ls"}, "").output);
    ASSERT_TRUE(pages);
    const std::string stored = testing::PrintOutline(book);
    for (size_t page = 1; page <= 12; ++page) {
      const std::string title = "\"P" + std::to_string(page) + "\"";
      const size_t at = stored.find(title);
      ASSERT_NE(at, std::string::npos) << stored;
      const size_t open = stored.find('"', at + title.size()) + 1;
      const std::string destination = stored.substr(open, stored.find('"', open) - open);
      const auto landings = ViewerLandings(destination, *pages);
      ASSERT_TRUE(landings) << destination;
      for (const Landing& l : *landings) EXPECT_EQ(l.page, page) << "book " << b << ": " << destination;
    }
  }
}

}  // namespace
}  // namespace quirandelle
