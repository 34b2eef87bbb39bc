// The reader and the writer against the real djvused: an outline stored in a
// real document, printed, read into the notation, written back, stored and
// printed again must come out the same.
#include <gtest/gtest.h>

#include "bridge/djvused.h"
#include "bridge/process.h"
#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

using testing::PrintOutline;
using testing::SetOutline;

class DjvusedRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir;
    testing::MakeDjvuDocument(*dir_ / "book.djvu", 4);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Document() { return *dir_ / "book.djvu"; }

  // Prints, reads, writes back, stores and prints again.
  static std::string RoundTrip(const std::string& printed, bool* unicode = nullptr) {
    OutlineReader reader(printed);
    reader.ReadBytes();
    // What djvused prints is always an outline as it prints them.
    EXPECT_FALSE(reader.malformed()) << DescribeFault(reader.malformed()) << "\n" << printed;
    const ReadOutlineResult read = OutlineReader(printed).Run();
    if (unicode) *unicode = read.unicode;
    SetOutline(Document(), ComposeOutline(Utf16ToUtf8(read.text) + "\r\n"));
    return PrintOutline(Document());
  }

  static testing::TempDir* dir_;
};
testing::TempDir* DjvusedRoundTrip::dir_ = nullptr;

TEST_F(DjvusedRoundTrip, OutlinesComeBackIdentical) {
  const struct {
    const char* name;
    const char* sexp;
  } outlines[] = {
      {"nesting", R"((bookmarks ("Preface" "#1") ("Part One" "#2" ("Chapter 1" "#2" ("Section" "#3"))
                     ("Chapter 2" "#3")) ("Index" "#4")))"},
      {"quotes and backslashes", R"((bookmarks ("A \"quoted\" \\ title" "#1") ("\\\\" "#2")))"},
      {"cyrillic", R"((bookmarks ("Глава 1. Начало" "#1" ("Раздел «знак»" "#2")) ("Указатель" "#4")))"},
      {"file parts", R"((bookmarks ("A" "p2.djvu#1") ("B" "p2.djvu#2") ("C" "p3.djvu")
                        ("D" "p3.djvu") ("E" "#2") ("F" "p4.djvu#1")))"},
      {"named anchors", R"((bookmarks ("A" "#intro") ("B" "#intro") ("C" "#12a") ("D" "#2")))"},
      {"empty destinations", R"((bookmarks ("A" "") ("B" "#2") ("C" "") ("D" "p2.djvu") ("E" "")))"},
      {"a bare hash", R"((bookmarks ("A" "#") ("B" "#" ("C" "")) ("D" "#2") ("E" "#")))"},
      {"titles with line breaks", "(bookmarks (\"First\r\nSecond\" \"#1\") (\"x\r\n\r\ny\" \"#2\"))"},
      // The notation's own marks inside titles and file parts: each comes back as it was.
      {"titles holding field marks, TABs and lone breaks",
       "(bookmarks (\"A\xE2\x96\xA0\xE2\x96\xA0" "B\" \"#1\") (\"\tTab\" \"#2\") (\"lone\nLF\" \"#1\")"
       " (\"lone\rCR\\r\\n\" \"#2\") (\"x\xE2\x96\xA0\" \"a\xE2\x96\xA0\t.djvu#1\") (\"\a\" \"a\xE2\x96\xA0\t.djvu\"))"},
      // djvused skips a byte-order mark wherever its parser meets one, unless it is escaped.
      {"byte-order marks", R"((bookmarks ("\357\273\277\357\273\277" "#1") ("a\357\273\277b" "p2\357\273\277.djvu#1")))"},
  };
  for (const auto& o : outlines) {
    SetOutline(Document(), o.sexp);
    const std::string printed = PrintOutline(Document());
    ASSERT_TRUE(printed.starts_with("(bookmarks")) << o.name << ": " << printed;
    bool unicode = false;
    EXPECT_EQ(RoundTrip(printed, &unicode), printed) << o.name;
    EXPECT_TRUE(unicode) << o.name;
  }
}

TEST_F(DjvusedRoundTrip, Cp1251TitlesComeBackAsUtf8) {
  // "Глава" and "Раздел" in code page 1251.
  SetOutline(Document(), "(bookmarks (\"\xC3\xEB\xE0\xE2\xE0 1\" \"#1\" (\"\xD0\xE0\xE7\xE4\xE5\xEB\" \"#2\")))");
  const std::string printed = PrintOutline(Document());
  bool unicode = true;
  const std::string again = RoundTrip(printed, &unicode);
  EXPECT_FALSE(unicode);
  SetOutline(Document(), R"((bookmarks ("Глава 1" "#1" ("Раздел" "#2"))))");
  EXPECT_EQ(again, PrintOutline(Document()));
}

TEST_F(DjvusedRoundTrip, NoOutlineStaysNoOutline) {
  SetOutline(Document(), "");
  const std::string printed = PrintOutline(Document());
  EXPECT_EQ(OutlineReader(printed).Run().text, u"");
  EXPECT_EQ(ComposeOutline("\r\n"), "");
}

// Open reads the outline and lists the pages in one djvused run: the two
// outputs are told apart where the outline's s-expression ends, whatever
// its titles hold, and come out as the two runs of their own give them.
TEST(OneRun, OutlineAndPagesComeOutAsTheirOwnRunsGiveThem) {
  testing::TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  PrivateDirectory exchange;
  for (const char* outline : {"", R"x((bookmarks ("a) (\")\\" "#1") ("(" "#2" (")" "p3.djvu#3"))))x"}) {
    SetOutline(book, outline);
    std::string listing, own_listing, own_outline;
    ASSERT_TRUE(PrintOutlineAndListPages(book, exchange.path(), listing).ok());
    std::string printed;
    ASSERT_TRUE(ReadExchangeFile(exchange.path(), printed).ok());
    ASSERT_TRUE(ListPages(book, own_listing).ok());
    EXPECT_EQ(printed, PrintOutline(book)) << outline;
    EXPECT_EQ(listing, own_listing) << outline;
    EXPECT_TRUE(listing.starts_with("3\n")) << listing;
  }
  // Cut short: no end is found.
  EXPECT_EQ(PrintedOutlineEnd("(bookmarks (\"a\" \"#1\")"), std::string::npos);
  EXPECT_EQ(PrintedOutlineEnd("(bookmarks (\"a)\" \"#1\"))\n3\n"), 24u);  // just past "))\n"
}

}  // namespace
}  // namespace quirandelle
