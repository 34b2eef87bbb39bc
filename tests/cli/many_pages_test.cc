// A book of 8,000 pages through the real tool and djvused: the scripts that
// name every page (their text, their titles) reach djvused whole, past what
// one argument holds (128 KiB: page titles for about 3,500 pages, their
// text for 4,500). djvused itself takes time that grows with the square of
// the pages to open a document, a few seconds here at each run; the
// benchmarks time 10,000.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bridge/process.h"
#include "support/djvu_fixture.h"
#include "support/many_pages.h"
#include "support/tool_run.h"

namespace quirandelle {
namespace {

namespace fs = std::filesystem;
using testing::Tool;
using testing::ToolRun;

constexpr int kPages = 8000;

class ManyPages : public ::testing::Test {
 protected:
  // Each page a heading and running text.
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir;
    const std::string page = *dir_ / "page.djvu";
    testing::MakeDjvuDocument(page, 1);
    testing::SetPageText(page, 1, testing::PageTextWithLines({{70, "1 Lines"}}));
    const std::string why = testing::MakeManyPageDocument(*dir_ / "book.djvu", page, kPages);
    ASSERT_EQ(why, "");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    book_ = dir_->path() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".djvu";
    fs::copy_file(*dir_ / "book.djvu", book_, fs::copy_options::overwrite_existing);
  }
  static std::string Listing(const std::string& document) {
    const ProcessResult r = RunProcess({"djvused", document, "-e", "n; ls"});
    EXPECT_TRUE(r.Succeeded()) << r.error_output;
    return r.output;
  }
  static testing::TempDir* dir_;
  std::string book_;
};
testing::TempDir* ManyPages::dir_ = nullptr;

TEST_F(ManyPages, Labels) {
  const ToolRun r = Tool({"labels", book_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1-8000: none\n");
}

TEST_F(ManyPages, LabelsSet) {
  const ToolRun r = Tool({"labels", "--set", "1-2: none; 3-8000: 1-7998", book_});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string listing = Listing(book_);
  EXPECT_TRUE(listing.starts_with("8000\n")) << listing.substr(0, 100);
  EXPECT_NE(listing.find("p3.djvu T=1\n"), std::string::npos);
  EXPECT_NE(listing.find("p8000.djvu T=7998\n"), std::string::npos);
  EXPECT_EQ(listing.find("p2.djvu T="), std::string::npos);
}

TEST_F(ManyPages, Headings) {
  // Every page prints the same heading: the draft is in doubt, and asked for anyway.
  const ToolRun r = Tool({"headings", "--anyway", book_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("1 Lines\xE2\x96\xA0" "1\n")) << r.out.substr(0, 100);
  EXPECT_TRUE(r.out.ends_with("1 Lines\xE2\x96\xA0" "8000\n")) << r.out.substr(r.out.size() - 100);
}

TEST_F(ManyPages, CheckPages) {
  const std::string text = dir_->path() + "/outline.txt";
  testing::WriteFileBytes(text, "Lines\xE2\x96\xA0" "1\nLines\xE2\x96\xA0" "7999\nNowhere\xE2\x96\xA0" "5\n");
  const ToolRun r = Tool({"check", "--pages", book_, text});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, text + ":3: \"Nowhere\" is not found on page 5 of 8000 or any other page\n");
}

// Save: the outline stored through the copy beside the document and read
// back whole.
TEST_F(ManyPages, Save) {
  const std::string text = dir_->path() + "/outline.txt";
  testing::WriteFileBytes(text, "First\xE2\x96\xA0" "1\nLast\xE2\x96\xA0" "8000\n");
  const ToolRun r = Tool({"import", book_, text});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Tool({"export", book_}).out, "First\xE2\x96\xA0" "1\nLast\xE2\x96\xA0" "8000\n");
}

}  // namespace
}  // namespace quirandelle
