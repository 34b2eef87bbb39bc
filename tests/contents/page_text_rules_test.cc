// The rules of reading pages, each fed page texts the test writes (words
// with their boxes, as a text layer or OCR gives them), a table of cases a
// rule: how a contents line is taken apart, the depths of entries, the
// page numbers a page prints, the headings of the body, and whether a
// bookmark's title stands as a heading on its page.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contents/body_headings.h"
#include "contents/contents_extractor.h"
#include "contents/contents_outline.h"
#include "contents/contents_pages.h"
#include "contents/page_check.h"
#include "contents/unicode_text.h"
#include "contents/visual_lines.h"

namespace quirandelle {
namespace {

constexpr int kPageWidth = 2550, kPageHeight = 3300;
constexpr int kLabelRight = 2200;  // where a contents page's numbers end
constexpr int kEm = 40;            // the body type, in pixels

// A line of print as the test writes it: its words from `left` on the
// baseline `baseline` (y upwards), each letter half an em wide, words a
// third of an em apart. Two words are special: "~" is dot leaders, low on
// the baseline, from the word before to the word after (or to the right
// margin); a word ">57" is "57" set flush with the right margin.
struct Printed {
  int left = 300;
  int baseline = 0;
  std::string text;
  int em = kEm;
  int label_right = kLabelRight;  // where its page number ends
};

TextZone Zone(const char* kind, int left, int bottom, int right, int top, std::string text = {}) {
  TextZone z;
  z.kind = kind;
  z.left = left, z.bottom = bottom, z.right = right, z.top = top;
  z.text = std::move(text);
  return z;
}

TextZone LineOf(const Printed& p) {
  std::vector<std::string> tokens;
  for (size_t at = 0; at < p.text.size();) {
    const size_t end = std::min(p.text.find(' ', at), p.text.size());
    if (end > at) tokens.push_back(p.text.substr(at, end - at));
    at = end + 1;
  }
  TextZone line = Zone("line", p.left, p.baseline, p.left, p.baseline + p.em * 3 / 4);
  const int letter = p.em / 2, gap = p.em / 3;
  int x = p.left;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    const bool right = t.size() > 1 && t[0] == '>';
    const std::string text = right ? t.substr(1) : t;
    const int width = letter * static_cast<int>(DecodeUtf8(text).size());
    if (t == "~") {
      int to = p.label_right;
      if (i + 1 < tokens.size() && tokens[i + 1][0] == '>') to -= letter * static_cast<int>(tokens[i + 1].size() - 1) + gap;
      line.children.push_back(Zone("word", x, p.baseline, to, p.baseline + p.em / 6,
                                   std::string(static_cast<size_t>((to - x) / letter), '.')));
      x = to + gap;
      continue;
    }
    const int left = right ? p.label_right - width : x;
    const bool low = text.find_first_not_of('.') == std::string::npos;
    line.children.push_back(Zone("word", left, p.baseline, left + width, p.baseline + (low ? p.em / 6 : p.em * 3 / 4), text));
    x = left + width + gap;
  }
  line.right = line.children.empty() ? p.left : line.children.back().right;
  return line;
}

// A page of the lines given; a line without a baseline goes a line and a
// half below the one before, the first near the top.
TextZone PageOf(std::vector<Printed> lines) {
  TextZone page = Zone("page", 0, 0, kPageWidth, kPageHeight);
  int baseline = 3000;
  for (Printed& p : lines) {
    if (p.baseline == 0) p.baseline = baseline;
    baseline = p.baseline - p.em * 3 / 2;
    page.children.push_back(LineOf(p));
  }
  return page;
}

std::vector<Printed> Lines(const std::vector<std::string>& texts, int left = 300) {
  std::vector<Printed> out;
  for (const std::string& text : texts) out.push_back({left, 0, text});
  return out;
}

// How a line of a contents page is taken apart: its title, the page it
// names, and whether its leaders lead to a number that OCR lost.
TEST(ContentsLineRule, TitleLeadersAndPage) {
  const struct {
    const char* name;
    std::string line;
    std::string title, label;
    bool lost = false, leaders_only = false;
  } cases[] = {
      {"a title, leaders and its page", "1 Introduction ~ >1", "1 Introduction", "1"},
      {"a page at the margin without leaders", "Introduction >17", "Introduction", "17"},
      {"a page in roman numerals", "Preface ~ >ix", "Preface", "ix"},
      {"leaders run into the title", "Introduction........... >5", "Introduction", "5"},
      {"leaders and page run together", "Scope ...........12", "Scope", "12"},
      {"a section number kept whole", "2.3.4 Naming things ~ >112", "2.3.4 Naming things", "112"},
      {"a number that ends a title close by is the title's", "Windows 95", "Windows 95", ""},
      {"a title that goes on on the next line", "A title that", "A title that", ""},
      {"leaders to no page: OCR lost it", "Summary ~", "Summary", "", true},
      {"leaders alone", "~", "", "", false, true},
      {"Japanese the text layer parted at a kerning stays one word", "6.3 ペ ージレイアウト ~ >17",
       "6.3 ページレイアウト", "17"},
      {"a double hyphen in a title is no leader", "Balíky -- packages ~ >11", "Balíky -- packages", "11"},
      {"a Chinese dash in a title is no leader", "导言——概述 ~ >3", "导言——概述", "3"},
      {"a long-vowel mark ends a title", "2.1 データ ~ >7", "2.1 データ", "7"},
      {"a Latin word beside Chinese keeps its space", "1.3 LATEX 命令和环境 ~ >4", "1.3 LATEX 命令和环境", "4"},
      {"a page in upper-case roman numerals", "Preface ~ >XIV", "Preface", "XIV"},
      {"a page between dashes, as groff prints it", "Invoking ~ >-12-", "Invoking", "12"},
      {"a page in brackets", "Options ~ >[7]", "Options", "7"},
      {"a page behind an abbreviation", "Introduction >p.3", "Introduction", "3"},
      {"an abbreviation of three letters ends the title", "Options of Vol. 2", "Options of Vol. 2", ""},
      {"a dash alone after a number is no dress", "Chapter 12-", "Chapter 12-", ""},
      {"a section number run into a title without spaces", "4.13重要な出来事 ~ >25", "4.13 重要な出来事", "25"},
      {"a section number run into a command", "24.9\\showrefs ~ >312", "24.9 \\showrefs", "312"},
      {"a plain number starts a title of its own", "3つの方法 ~ >5", "3つの方法", "5"},
  };
  for (const auto& c : cases) {
    const std::vector<ContentsPage> pages = {{3, PageOf({{300, 2000, c.line}})}};
    const std::vector<std::vector<ContentsLine>> read = ContentsLinesOf(pages);
    ASSERT_EQ(read.size(), 1u) << c.name;
    ASSERT_EQ(read[0].size(), 1u) << c.name;
    const ContentsLine& line = read[0][0];
    EXPECT_EQ(EncodeUtf8(line.title), c.title) << c.name;
    EXPECT_EQ(EncodeUtf8(line.label), c.label) << c.name;
    EXPECT_EQ(line.lost_label, c.lost) << c.name;
    EXPECT_EQ(line.leaders_only, c.leaders_only) << c.name;
  }
}

// The depth of each entry of a contents page: from its numbering where it
// has one, else from its indent; never more than one below the entry before.
TEST(ContentsDepthRule, FromNumberingAndIndents) {
  struct Entry {
    int left;
    std::string line;
  };
  const struct {
    const char* name;
    std::vector<Entry> entries;
    std::vector<int> depths;
  } cases[] = {
      {"section numbers, all at one indent",
       {{300, "1 Start ~ >1"}, {300, "1.1 Setup ~ >2"}, {300, "1.1.1 Tools ~ >3"}, {300, "1.2 Use ~ >5"},
        {300, "2 More ~ >8"}},
       {0, 1, 2, 1, 0}},
      {"indents, without numbers",
       {{300, "Start ~ >1"}, {400, "Setup ~ >2"}, {500, "Tools ~ >3"}, {400, "Use ~ >5"}, {300, "More ~ >8"}},
       {0, 1, 2, 1, 0}},
      {"never two below the one before", {{300, "1 Start ~ >1"}, {300, "1.1.1 Tools ~ >3"}}, {0, 1}},
      {"parts over chapters over sections",
       {{300, "Part I Basics ~ >1"}, {300, "Chapter 1 Start ~ >3"}, {300, "1.1 Setup ~ >4"},
        {300, "Part II More ~ >20"}, {300, "Chapter 2 Next ~ >21"}},
       {0, 1, 2, 0, 1}},
      {"a point OCR dropped from a section number put back",
       {{300, "3 Flow ~ >1"}, {300, "3.1 Cost ~ >2"}, {300, "3.1.3 Arcs ~ >3"}, {300, "3.14 Nodes ~ >4"},
        {300, "3.1.5 Paths ~ >5"}},
       {0, 1, 2, 2, 2}},
      {"unnumbered entries among numbered ones take their indent's depth",
       {{300, "Preface ~ >1"}, {300, "1 Start ~ >3"}, {400, "1.1 Setup ~ >4"}, {300, "Index ~ >90"}},
       {0, 0, 1, 0}},
      {"Chinese chapters over sections, all at one indent",
       {{300, "第一章 概述 ~ >1"}, {300, "1.1 背景 ~ >2"}, {300, "1.1.1 历史 ~ >3"}, {300, "第二章 方法 ~ >5"},
        {300, "2.1 步骤 ~ >6"}},
       {0, 1, 2, 0, 1}},
      {"Japanese parts over chapters",
       {{300, "第 I 部 基礎 ~ >1"}, {300, "1 はじめに ~ >1"}, {300, "1.1 概要 ~ >2"}, {300, "第 II 部 応用 ~ >10"},
        {300, "2 実装 ~ >10"}},
       {0, 1, 2, 0, 1}},
      {"a section number run into a Japanese title", {{300, "4 オプション ~ >5"}, {300, "4.1用紙 ~ >6"}}, {0, 1}},
      {"sections numbered by their word at the top of a book without chapters",
       {{300, "第1节 介绍 ~ >2"}, {300, "第2节 安装 ~ >3"}, {300, "2.1 标准安装 ~ >3"}}, {0, 0, 1}},
      {"sections numbered by their word under chapters",
       {{300, "Chapter 1 Start ~ >1"}, {300, "Section 1 Setup ~ >2"}, {300, "Section 2 Use ~ >4"},
        {300, "Chapter 2 More ~ >8"}},
       {0, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    std::vector<Printed> lines;
    for (const Entry& e : c.entries) lines.push_back({e.left, 0, e.line});
    const std::vector<ContentsEntry> entries = ExtractContents({{3, PageOf(lines)}});
    std::vector<int> depths;
    for (const ContentsEntry& e : entries) depths.push_back(e.depth);
    EXPECT_EQ(depths, c.depths) << c.name;
  }
}

// A contents page in two columns whose titles are words of their own beside
// their section numbers, leaders and page numbers, as Chinese contents are
// set: each column read down before the next, every line its own entry.
TEST(ColumnsRule, TwoColumnsOfNumberedTitlesAreReadColumnByColumn) {
  const std::vector<std::string> left = {"1 概述 ~ >1",     "1.1 背景 ~ >2",   "1.1.1 历史 ~ >3",
                                         "1.1.2 现状 ~ >4", "1.2 方法 ~ >5",   "1.2.1 步骤 ~ >6",
                                         "1.2.2 工具 ~ >7", "1.3 小结 ~ >8"};
  const std::vector<std::string> right = {"2 安装 ~ >11",    "2.1 下载 ~ >12",  "2.1.1 镜像 ~ >13",
                                          "2.1.2 校验 ~ >14", "2.2 配置 ~ >15", "2.2.1 选项 ~ >16",
                                          "2.2.2 路径 ~ >17", "2.3 测试 ~ >18"};
  std::vector<Printed> lines;
  for (size_t i = 0; i < left.size(); ++i) {
    const int baseline = 3000 - 60 * static_cast<int>(i);
    lines.push_back({300, baseline, left[i], kEm, 1150});
    lines.push_back({1350, baseline, right[i], kEm, 2200});
  }
  const std::vector<ContentsEntry> entries = ExtractContents({{3, PageOf(lines)}});
  std::vector<std::string> read;
  for (const ContentsEntry& e : entries) read.push_back(e.title + "■" + e.label);
  std::vector<std::string> expected;
  for (const std::vector<std::string>* column : {&left, &right}) {
    for (const std::string& line : *column) {
      expected.push_back(line.substr(0, line.find(" ~")) + "■" + line.substr(line.find('>') + 1));
    }
  }
  EXPECT_EQ(read, expected);
}

// A contents of one column without leaders, some of whose long titles are
// set with wide spaces that leave a white band down the middle: the band
// parts no columns, since most rows right of it hold only a page number.
TEST(ColumnsRule, PageNumbersRightOfAWhiteBandAreNoColumn) {
  std::vector<Printed> lines;
  std::vector<std::string> expected;
  for (int i = 0; i < 14; ++i) {
    const int baseline = 3000 - 60 * i;
    const std::string number = "2." + std::to_string(i + 1), page = std::to_string(20 + i);
    if (i % 4 == 1) {
      lines.push_back({300, baseline, number + " toksapp"});
      lines.push_back({1300, baseline, "etokspre gtoksapp >" + page});
      expected.push_back(number + " toksapp etokspre gtoksapp■" + page);
    } else {
      lines.push_back({300, baseline, number + " Name >" + page});
      expected.push_back(number + " Name■" + page);
    }
  }
  std::vector<std::string> read;
  for (const ContentsEntry& e : ExtractContents({{3, PageOf(lines)}})) read.push_back(e.title + "■" + e.label);
  EXPECT_EQ(read, expected);
}

// The page numbers a page prints: the first or last word of its first or
// last line, arabic or roman; with `alone`, only a number that is a line
// of its own, as on a contents page.
TEST(PrintedPageNumberRule, AtTheHeadOrFootOfThePage) {
  // Numbers at the ends of the lines between are no page's.
  const std::vector<std::string> body = {"the words of the body of the page", "1997 was the year of it all",
                                         "and so they came to the page 42", "and on to the end of the page"};
  const struct {
    const char* name;
    std::string head, foot;  // "" for none
    std::vector<std::string> numbers, alone;
  } cases[] = {
      {"alone at the foot", "", "57", {"57"}, {"57"}},
      {"roman at the foot", "", "iv", {"iv"}, {"iv"}},
      {"at the end of the running head", "Chapter 3 Naming 57", "", {"57"}, {}},
      {"at the start of the running head", "58 A Book of Examples", "", {"58"}, {}},
      {"page of pages", "", "12/86", {"12"}, {"12"}},
      {"head and foot both", "A Book of Examples", "iii", {"iii"}, {"iii"}},
      {"numbers only inside the text", "", "", {}, {}},
      {"a word at the foot is no number", "", "Draft", {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<Printed> lines;
    if (!c.head.empty()) lines.push_back({300, 3100, c.head});
    for (size_t i = 0; i < body.size(); ++i) lines.push_back({300, 2900 - 300 * static_cast<int>(i), body[i]});
    if (!c.foot.empty()) lines.push_back({1250, 150, c.foot});
    const TextZone page = PageOf(lines);
    EXPECT_EQ(PrintedPageNumbers(page), c.numbers) << c.name;
    EXPECT_EQ(PrintedPageNumbers(page, true), c.alone) << c.name;
  }
}

// The offset from printed to document pages, voted by the numbers the pages
// around the contents print: at least three pages agree and no rival has
// half their votes; roman numbers, the front matter's, need two.
TEST(PageOffsetRule, ThreePagesAgreeAndNoneDisagreesMuch) {
  const struct {
    const char* name;
    std::map<size_t, std::string> feet;  // document page: what its foot prints
    std::optional<int64_t> offset, roman;
  } cases[] = {
      {"three pages agree", {{10, "1"}, {11, "2"}, {12, "3"}}, 9, std::nullopt},
      {"two are too few", {{10, "1"}, {11, "2"}}, std::nullopt, std::nullopt},
      {"a misread among many", {{10, "1"}, {11, "2"}, {12, "3"}, {13, "4"}, {14, "9"}}, 9, std::nullopt},
      {"a rival with half the votes", {{10, "1"}, {11, "2"}, {12, "3"}, {13, "4"}, {14, "1"}, {15, "2"}},
       std::nullopt, std::nullopt},
      {"roman front matter, then the body", {{2, "ii"}, {3, "iii"}, {10, "1"}, {11, "2"}, {12, "3"}}, 9, 0},
  };
  for (const auto& c : cases) {
    std::vector<ContentsPage> pages;
    for (size_t p = 2; p <= 16; ++p) {
      std::vector<Printed> lines = {{300, 2900, "the words of the body"}, {300, 2800, "go on and on"}};
      if (c.feet.contains(p)) lines.push_back({1250, 150, c.feet.at(p)});
      pages.push_back({p, PageOf(lines)});
    }
    const FoundOffset found = FindPageOffset(pages, {1});
    EXPECT_EQ(found.offset, c.offset) << c.name << ": " << found.why;
    if (c.roman) {
      EXPECT_EQ(found.roman_offset, c.roman) << c.name;
    }
    EXPECT_EQ(found.why.empty(), found.offset.has_value()) << c.name;
  }
}

// Which lines of the body read as headings: set apart from the running
// text in larger type, or numbered; not a caption, a page number, a
// running head or a line of the text itself.
TEST(BodyHeadingRule, SetApartByTypeOrNumbering) {
  const std::string text = "the words of a line of running text go on and on in the body type of the book";
  const struct {
    const char* name;
    std::vector<Printed> lines;  // put above four lines of running text
    std::vector<std::string> headings;
  } cases[] = {
      {"larger type", {{300, 0, "Getting Started", 60}}, {"Getting Started"}},
      {"a numbered heading a little larger", {{300, 0, "3.2 Loading the files", 50}}, {"3.2 Loading the files"}},
      {"a heading that wraps", {{300, 0, "Loading the files", 60}, {300, 0, "from the disk", 60}},
       {"Loading the files from the disk"}},
      {"a caption is no heading", {{300, 0, "Figure 3 A diagram", 50}}, {}},
      {"a formula is no heading", {{300, 0, "Energy = mass times light", 60}}, {}},
      {"a number alone is no heading", {{1250, 0, "57", 60}}, {}},
      {"running text only", {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<Printed> lines = {{300, 3100, "A Book of Examples 12"}};
    int y = 2900;
    for (Printed p : c.lines) {
      p.baseline = y;
      y -= p.em * 3 / 2;
      lines.push_back(p);
    }
    y -= kEm;
    for (int i = 0; i < 4; ++i, y -= kEm * 3 / 2) lines.push_back({300, y, text});
    const TextZone page = PageOf(lines);
    std::vector<std::string> got;
    for (const BodyHeading& h : FindBodyHeadings({{7, BuildLines(page)}})) {
      got.push_back(EncodeUtf8(h.title));
      EXPECT_EQ(h.page, 7u) << c.name;
    }
    EXPECT_EQ(got, c.headings) << c.name;
  }
}

// Whether a bookmark's title stands as a heading on the page it leads to,
// and where: read from the page's lines with their boxes.
TEST(PageCheckRule, ATitleIsAHeadingLineOfItsPage) {
  using Kind = PageFinding::Kind;
  const struct {
    const char* name;
    std::string title;
    std::vector<std::string> lines;  // above two lines of running text
    Kind kind;
    size_t heading_lines = 0;  // how many lines the heading found takes, from the first line
  } cases[] = {
      {"as printed", "Loading the scene", {"Loading the scene"}, Kind::kFound, 1},
      {"case aside", "Loading the scene", {"LOADING THE SCENE"}, Kind::kFound, 1},
      {"its numbering aside", "Loading the scene", {"4.2 Loading the scene"}, Kind::kFound, 1},
      {"a letter misread", "Loading the scene", {"Loadinq the scene"}, Kind::kFound, 1},
      {"wrapped over two lines", "Loading the scene from the disk", {"Loading the scene", "from the disk"},
       Kind::kFound, 2},
      {"another heading", "Loading the scene", {"Writing a book"}, Kind::kNotFound},
      {"another heading that shares words", "Loading the scene", {"Loading the house"}, Kind::kNotFound},
      {"inside the running text is no heading", "Loading the scene",
       {"and so when loading the scene takes a while the disk is slow"}, Kind::kNotFound},
      {"a page without text", "Loading the scene", {}, Kind::kNoText},
  };
  for (const auto& c : cases) {
    std::map<size_t, BoxedPage> pages;
    for (size_t p = 1; p <= 3; ++p) {
      std::vector<std::string> texts;
      if (p == 2) texts = c.lines;
      if (p != 2 || c.kind != Kind::kNoText) {
        texts.push_back("some running text of the page goes on");
        texts.push_back("and on to the end of the page");
      }
      BoxedPage page{kPageWidth, kPageHeight, {}};
      const TextZone zone = PageOf(Lines(texts));
      for (const BoxedLine& line : PageBoxedLines(zone)) page.lines.push_back(line);
      pages[p] = page;
    }
    const PageHeadings headings(pages);
    const PageFinding f = CheckBookmark({1, c.title, 2}, headings, 3);
    EXPECT_EQ(f.kind, c.kind) << c.name;
    if (c.kind != Kind::kFound) continue;
    // The heading's box: its lines, as written.
    const TextZone zone = PageOf(Lines(c.lines));
    EXPECT_TRUE(f.place.known()) << c.name;
    EXPECT_EQ(f.place.top, zone.children.front().top) << c.name;
    EXPECT_EQ(f.place.bottom, zone.children[c.heading_lines - 1].bottom) << c.name;
    EXPECT_EQ(f.place.left, 300) << c.name;
  }
}

// Which pages hold the contents: the run of lines whose numbers rise and
// whose titles stand as headings on the pages they lead to, wherever on its
// pages it starts and ends, and not a list of figures after it.
TEST(ContentsPagesRule, TheRunOfLinesTheBookBearsOut) {
  const std::vector<std::string> text(12, "some words of the running text go on here");
  const auto with_text = [&](std::vector<std::string> lines) {
    lines.insert(lines.end(), text.begin(), text.end());
    return lines;
  };
  // The body: page 4 + n opens chapter n + 1, and prints a figure.
  const std::vector<std::string> chapters = {"Introduction", "Usage", "Options", "Limits", "History", "Porting"};
  std::vector<std::pair<size_t, std::vector<std::string>>> body;
  for (size_t n = 0; n < chapters.size(); ++n) {
    const std::string number = std::to_string(n + 1);
    body.push_back({4 + n, with_text({number + " " + chapters[n], "Figure " + number + ".1: A drawing of part " + number})});
  }
  const std::vector<std::string> contents = {"1 Introduction ~ >4", "1.1 Scope ~ >4", "2 Usage ~ >5",
                                             "3 Options ~ >6", "4 Limits ~ >7", "5 History ~ >8", "6 Porting ~ >9"};
  std::vector<std::string> figures = {"List of Figures"};
  for (size_t n = 1; n <= 6; ++n) {
    for (const char* part : {".1 A drawing of part ", ".2 A table of part "}) {
      figures.push_back(std::to_string(n) + part + std::to_string(n) + " ~ >" + std::to_string(3 + n));
    }
  }
  std::vector<std::string> title_block = {"A Manual of Things", "Jo Writer", "Abstract"};
  title_block.insert(title_block.end(), text.begin(), text.end());
  title_block.push_back("Contents");
  std::vector<std::string> under_title = title_block;
  under_title.insert(under_title.end(), contents.begin(), contents.end());
  std::vector<std::string> above_section = {"Contents"};
  above_section.insert(above_section.end(), contents.begin(), contents.end());
  above_section = with_text(above_section);
  std::vector<std::string> short_contents = {"Short Contents"};
  for (size_t n = 0; n < chapters.size(); ++n) {
    short_contents.push_back(std::to_string(n + 1) + " " + chapters[n] + " ~ >" + std::to_string(4 + n));
  }
  const struct {
    const char* name;
    std::vector<std::pair<size_t, std::vector<std::string>>> pages;  // before the body
    std::vector<size_t> found;
  } cases[] = {
      {"on a page of its own", {{2, contents}}, {2}},
      {"under the title block and an abstract", {{2, under_title}}, {2}},
      {"above the first section, on its page", {{2, above_section}}, {2}},
      {"a longer list of figures after it", {{2, contents}, {3, figures}}, {2}},
      {"the same list of figures on its page", {{3, [&] {
                                                  std::vector<std::string> both = contents;
                                                  both.insert(both.end(), figures.begin(), figures.end());
                                                  return both;
                                                }()}},
       {3}},
      {"a short contents before it", {{2, short_contents}, {3, contents}}, {2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<ContentsPage> pages;
    for (const auto& [page, lines] : c.pages) pages.push_back({page, PageOf(Lines(lines))});
    for (const auto& [page, lines] : body) pages.push_back({page, PageOf(Lines(lines))});
    EXPECT_EQ(FindContentsPages(pages), c.found) << c.name;
  }
}

// Whether a scan's page, known only by the boxes of its words, is laid out
// as contents: rows that end in a short word set apart at one right edge,
// close together, wherever on the page they stand.
TEST(ContentsLayoutRule, RowsEndingInAlignedNumbers) {
  const std::vector<std::string> prose(18, "some words of the running text go on here");
  std::vector<std::string> entries;
  for (const char* title : {"1 Introduction", "2 Usage", "3 Options", "4 Limits", "5 History", "6 Porting"}) {
    entries.push_back(std::string(title) + " >" + std::to_string(entries.size() * 3 + 4));
  }
  const auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    const char* name;
    std::vector<std::string> lines;
    bool contents;
  } cases[] = {
      {"a page of entries", joined({"Contents"}, entries), true},
      {"under a title block and an abstract", joined(joined({"A Manual of Things", "Jo Writer", "Abstract"}, prose),
                                                     joined({"Contents"}, entries)),
       true},
      {"above the text of the first section", joined(joined({"Contents"}, entries), joined({"1 Introduction"}, prose)),
       true},
      {"a page of prose", prose, false},
      {"prose around a few numbered lines", joined(joined(prose, {entries[0], entries[1], entries[2]}), prose), false},
  };
  for (const auto& c : cases) {
    TextZone page = PageOf(Lines(c.lines));
    // A layout: boxes without their text.
    for (TextZone& line : page.children) {
      for (TextZone& word : line.children) word.text.clear();
    }
    EXPECT_EQ(LaidOutAsContents(page), c.contents) << c.name;
  }
}

}  // namespace
}  // namespace quirandelle
