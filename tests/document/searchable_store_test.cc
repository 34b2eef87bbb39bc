// The text layer as it is stored and kept: written for djvused whatever the
// words hold and read back as written; kept in the cache and never believed
// when damaged; the cache bounded; a page known by its picture alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/djvused.h"
#include "contents/text_layer.h"
#include "document/kept_readings.h"
#include "document/page_content.h"
#include "document/text_layer_commands.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

TextZone Word(int left, int bottom, int right, int top, std::string text) {
  TextZone w;
  w.kind = "word";
  w.left = left, w.bottom = bottom, w.right = right, w.top = top;
  w.text = std::move(text);
  return w;
}

// A page of two lines whose words hold what a quoting slip would break:
// quotes, backslashes, a lone period (set-txt's end of data), a line
// break, a byte-order mark, letters beyond ASCII.
TextZone AwkwardPage() {
  TextZone page;
  page.kind = "page";
  page.right = 16, page.top = 16;
  TextZone first;
  first.kind = "line";
  first.left = 1, first.bottom = 10, first.right = 15, first.top = 14;
  first.children = {Word(1, 10, 4, 14, "\"quoted\""), Word(5, 10, 7, 14, "back\\slash"),
                    Word(8, 10, 9, 14, "."), Word(10, 10, 15, 14, "Ünïcödé ж")};
  TextZone second;
  second.kind = "line";
  second.left = 1, second.bottom = 2, second.right = 15, second.top = 6;
  second.children = {Word(1, 2, 5, 6, "two\n.\nlines"),
                     Word(6, 2, 9, 6,
                          "\xEF\xBB\xBF"
                          "bom"),
                     Word(10, 2, 15, 6, "tab\there)")};
  page.children = {first, second};
  return page;
}

std::vector<std::string> Words(const TextZone& zone) {
  if (zone.children.empty()) return {zone.text};
  std::vector<std::string> words;
  for (const TextZone& child : zone.children) {
    for (std::string& w : Words(child)) words.push_back(std::move(w));
  }
  return words;
}

void ExpectSameZones(const TextZone& got, const TextZone& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(static_cast<const Box&>(got), static_cast<const Box&>(want))
      << got.kind << " " << got.text;
  if (want.children.empty()) {
    EXPECT_EQ(got.text, want.text);
  }
  ASSERT_EQ(got.children.size(), want.children.size()) << got.kind;
  for (size_t i = 0; i < want.children.size(); ++i)
    ExpectSameZones(got.children[i], want.children[i]);
}

// Stored by djvused through the safe store and printed back: the same
// zones, boxes and words, on the pages asked and no other, in a bundled
// document and in an indirect one.
TEST(TextLayerCommands, WhatIsStoredReadsBackAsWritten) {
  TempDir dir;
  testing::MakeDjvuDocument(dir / "book.djvu", 3);
  fs::create_directory(dir / "split");
  testing::MakeIndirectDjvuDocument(dir / "split/index.djvu", 3);
  const TextZone page = AwkwardPage();
  EXPECT_TRUE(ParseTextLayer(PrintedTextZone(page)).ok());
  for (const std::string& book : {dir / "book.djvu", dir / "split/index.djvu"}) {
    SCOPED_TRACE(book);
    PrivateDirectory exchange;
    const DjvusedOutcome stored =
        StoreScript(book, exchange.path(), SetTextCommands({{1, page}, {3, page}}));
    ASSERT_TRUE(stored.ok()) << stored.detail;
    std::vector<std::string> texts;
    ASSERT_TRUE(PrintPageTexts(book, {1, 2, 3}, texts).ok());
    for (const size_t p : {0, 2}) {
      const ParsedTextLayer read = ParseTextLayer(texts[p]);
      ASSERT_TRUE(read.ok() && *read) << texts[p] << read.failure().message;
      ExpectSameZones(**read, page);
      EXPECT_EQ(Words(**read), Words(page));
    }
    EXPECT_FALSE(*ParseTextLayer(texts[1])) << texts[1];
  }
}

// A page's content is its picture: the text and the outline stored into the
// document leave it as it was; each page has its own, bundled or indirect.
TEST(PageContents, APageIsKnownByItsPictureAlone) {
  TempDir dir;
  const std::string book = dir / "book.djvu";
  testing::MakeDjvuDocument(book, 3);
  fs::create_directory(dir / "split");
  testing::MakeIndirectDjvuDocument(dir / "split/index.djvu", 3);
  const std::vector<std::string> before = PageContents(book);
  ASSERT_EQ(before.size(), 3u);
  EXPECT_NE(before[0], before[1]);
  EXPECT_NE(before[1], before[2]);
  for (const std::string& page : before) EXPECT_EQ(page.size(), 32u);
  EXPECT_EQ(PageContents(dir / "split/index.djvu"), before);
  testing::SetPageText(book, 2, testing::PageTextWithLines({{10, "Some text"}}));
  testing::SetOutline(book, "(bookmarks (\"One\" \"#1\"))");
  EXPECT_EQ(PageContents(book), before);
  EXPECT_TRUE(PageContents(dir / "missing.djvu").empty());
  WriteFileBytes(dir / "cut.djvu", ReadFileBytes(book).substr(0, 200));
  EXPECT_TRUE(PageContents(dir / "cut.djvu").empty());
}

class KeptReadingsTest : public ::testing::Test {
 protected:
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir_ / "ocr")) files.push_back(e.path());
    return files;
  }
  TempDir dir_;
  const ReadingKey key_{"0123456789abcdef0123456789abcdef", "eng", "auto", "tesseract 5"};
};

// A reading kept comes back as it was, a blank page as blank; under
// another key (another page, languages, reading or engine) it is not found.
TEST_F(KeptReadingsTest, AReadingComesBackOnlyUnderItsOwnKey) {
  KeptReadings kept(dir_ / "ocr");
  ASSERT_TRUE(kept.Keep(key_, AwkwardPage()));
  ReadingKey blank = key_;
  blank.page = "ffffffffffffffffffffffffffffffff";
  ASSERT_TRUE(kept.Keep(blank, std::nullopt));
  const auto found = kept.Find(key_);
  ASSERT_TRUE(found && *found);
  ExpectSameZones(**found, AwkwardPage());
  const auto blank_found = kept.Find(blank);
  ASSERT_TRUE(blank_found);
  EXPECT_FALSE(*blank_found);
  for (std::string ReadingKey::*field :
       {&ReadingKey::page, &ReadingKey::languages, &ReadingKey::reading, &ReadingKey::engine}) {
    ReadingKey other = key_;
    other.*field += "x";
    EXPECT_FALSE(kept.Find(other)) << other.*field;
  }
  // Written under another name and renamed: nothing else is left.
  EXPECT_EQ(Files().size(), 2u);
}

// What is kept is checked before it is believed: a file cut short, one
// with a byte changed, or one that names another key is not a reading; it
// goes, and the page is read again.
TEST_F(KeptReadingsTest, ADamagedReadingIsNotBelievedAndGoes) {
  const struct {
    const char* name;
    std::string (*damage)(const std::string& bytes);
  } cases[] = {
      {"cut short", [](const std::string& b) { return b.substr(0, b.size() - 7); }},
      {"cut to its head", [](const std::string& b) { return b.substr(0, b.find('(')); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"a word changed",
       [](const std::string& b) {
         std::string d = b;
         d[d.find("quoted")] = 'Q';
         return d;
       }},
      {"a box changed",
       [](const std::string& b) {
         std::string d = b;
         d[d.rfind("(word 1") + 6] = '2';
         return d;
       }},
      {"another key in it",
       [](const std::string& b) {
         std::string d = b;
         d.replace(d.find("\teng\t"), 5, "\tfra\t");
         return d;
       }},
      {"grown", [](const std::string& b) { return b + "(word 1 1 2 2 \"x\")"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptReadings kept(dir_ / "ocr");
    ASSERT_TRUE(kept.Keep(key_, AwkwardPage()));
    ASSERT_EQ(Files().size(), 1u);
    const std::string file = Files()[0];
    WriteFileBytes(file, c.damage(ReadFileBytes(file)));
    EXPECT_FALSE(kept.Find(key_));
    EXPECT_FALSE(fs::exists(file));
  }
}

// Past its bound the cache drops the readings used longest ago first: one
// found lately stays, however early it was kept.
TEST_F(KeptReadingsTest, PastItsBoundTheReadingsUsedLongestAgoGoFirst) {
  ASSERT_TRUE(KeptReadings(dir_ / "measure").Keep(key_, AwkwardPage()));
  const uint64_t size = fs::file_size(fs::directory_iterator(dir_ / "measure")->path());
  // Room for four readings.
  KeptReadings kept(dir_ / "ocr", size * 4 + size / 2);
  std::vector<ReadingKey> keys;
  for (int i = 0; i < 4; ++i) {
    keys.push_back(key_);
    keys.back().page = std::string(31, '0') + static_cast<char>('a' + i);
    ASSERT_TRUE(kept.Keep(keys.back(), AwkwardPage()));
  }
  // Kept in the order 0 1 2 3, a second apart; 0 used last.
  for (int i = 0; i < 4; ++i) {
    for (const fs::path& f : Files()) {
      if (ReadFileBytes(f).find(keys[i].page) == std::string::npos) continue;
      fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::seconds(100 - i));
    }
  }
  ASSERT_TRUE(kept.Find(keys[0]));
  ReadingKey fifth = key_;
  fifth.page = std::string(31, '0') + 'e';
  ASSERT_TRUE(kept.Keep(fifth, AwkwardPage()));
  // Down to three of the five: those used last.
  EXPECT_TRUE(kept.Find(keys[0]));
  EXPECT_FALSE(kept.Find(keys[1]));
  EXPECT_FALSE(kept.Find(keys[2]));
  EXPECT_TRUE(kept.Find(keys[3]));
  EXPECT_TRUE(kept.Find(fifth));
}

// Without a cache folder (no home) nothing is kept, and nothing fails.
TEST(KeptReadingsFolder, FollowsTheUsersCacheAndHasNoneWithoutAHome) {
  const std::string cache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CACHE_HOME", "/elsewhere/cache", 1);
  EXPECT_EQ(KeptReadingsFolder(), "/elsewhere/cache/quirandelle/ocr");
  setenv("XDG_CACHE_HOME", "relative", 1);
  setenv("HOME", "/home/reader", 1);
  EXPECT_EQ(KeptReadingsFolder(), "/home/reader/.cache/quirandelle/ocr");
  unsetenv("HOME");
  EXPECT_EQ(KeptReadingsFolder(), "");
  KeptReadings none{""};
  EXPECT_FALSE(none.Keep({"a", "eng", "auto", "t"}, std::nullopt));
  EXPECT_FALSE(none.Find({"a", "eng", "auto", "t"}));
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace quirandelle
