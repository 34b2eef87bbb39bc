// Pages rendered in process with DjVuLibre's library, compared with what
// DjVuLibre's own ddjvu command renders of the same page at the same size,
// on documents the test makes with cjb2 (bitonal), c44 (colour), djvm and
// djvmcvt.
#include "preview/page_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "bridge/process.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

void RunTool(const std::vector<std::string>& argv) {
  const ProcessResult r = RunProcess(argv);
  ASSERT_TRUE(r.Succeeded()) << argv[0] << ": " << r.error_output;
}

// A bitonal page of 600 by 800 pixels whose pattern depends on `seed`.
void MakeBitonalPage(const std::string& path, int seed) {
  std::ostringstream pbm;
  pbm << "P1\n600 800\n";
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 600; ++x) pbm << (((x / (8 + seed)) + (y / 12)) % 3 == 0 ? '1' : '0');
    pbm << '\n';
  }
  TempDir work;
  WriteFileBytes(work / "page.pbm", pbm.str());
  RunTool({"cjb2", "-dpi", "300", work / "page.pbm", path});
}

// A colour page of 300 by 420 pixels: gradients.
void MakeColourPage(const std::string& path) {
  std::string ppm = "P6\n300 420\n255\n";
  for (int y = 0; y < 420; ++y) {
    for (int x = 0; x < 300; ++x) {
      ppm.push_back(static_cast<char>(x * 255 / 300));
      ppm.push_back(static_cast<char>(y * 255 / 420));
      ppm.push_back(static_cast<char>((x + y) % 256));
    }
  }
  TempDir work;
  WriteFileBytes(work / "page.ppm", ppm);
  RunTool({"c44", work / "page.ppm", path});
}

// The pixels of a binary PPM that ddjvu wrote.
std::vector<unsigned char> PpmPixels(const std::string& bytes, int& width, int& height) {
  std::istringstream in(bytes);
  std::string magic;
  int max = 0;
  in >> magic >> width >> height >> max;
  in.get();
  const auto start = static_cast<size_t>(in.tellg());
  return std::vector<unsigned char>(bytes.begin() + static_cast<ptrdiff_t>(start), bytes.end());
}

// Whether `condition` comes to hold within a minute, however loaded the machine.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Three pages, bitonal, colour, bitonal, bundled and as an indirect document.
class PageRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBitonalPage(dir_ / "p1.djvu", 0);
    MakeColourPage(dir_ / "p2.djvu");
    MakeBitonalPage(dir_ / "p3.djvu", 5);
    RunTool({"djvm", "-c", bundled_, dir_ / "p1.djvu", dir_ / "p2.djvu", dir_ / "p3.djvu"});
    std::filesystem::create_directory(dir_ / "indirect");
    RunTool({"djvmcvt", "-i", bundled_, dir_ / "indirect", "index.djvu"});
  }
  // What ddjvu makes of the page at the size the renderer chose.
  void ExpectSameAsDdjvu(const std::string& document, size_t page, int width) {
    const RenderedPage r = RenderPageNow(document, page, width);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.width, width);
    const std::string out = dir_ / "ddjvu.ppm";
    RunTool({"ddjvu", "-format=ppm", "-page=" + std::to_string(page),
         "-size=" + std::to_string(r.width) + "x" + std::to_string(r.height), "-aspect=no", document, out});
    int w = 0, h = 0;
    const std::vector<unsigned char> expected = PpmPixels(ReadFileBytes(out), w, h);
    ASSERT_EQ(w, r.width);
    ASSERT_EQ(h, r.height);
    ASSERT_EQ(r.rgb.size(), expected.size());
    size_t differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) differing += r.rgb[i] != expected[i];
    EXPECT_EQ(differing, 0u) << document << " page " << page << " at " << width;
  }

  TempDir dir_;
  const std::string bundled_ = dir_ / "book.djvu";
  const std::string indirect_ = dir_ / "indirect/index.djvu";
};

TEST_F(PageRendererTest, RendersLikeDdjvuBitonalAndColourBundledAndIndirect) {
  for (const std::string& document : {bundled_, indirect_}) {
    for (size_t page : {1, 2, 3}) {
      for (int width : {120, 417}) ExpectSameAsDdjvu(document, page, width);
    }
  }
  const RenderedPage tall = RenderPageNow(bundled_, 1, 300);
  EXPECT_EQ(tall.height, 400);  // 600 by 800 keeps its aspect
}

// Rows rendered alone, as a reader of heads and feet renders them: each row
// is the whole rendering's, byte for byte, at scales that round, and the
// rows never asked for stay white; a colour page, whose rows alone would
// differ, is rendered whole.
TEST_F(PageRendererTest, RowsRenderedAloneAreTheWholeRenderingsRows) {
  struct Case {
    size_t page;  // 1 and 3 bitonal at 300 dpi, 2 colour at 100
    int dpi;
    PixelFormat format;
    std::vector<std::pair<int, int>> asked;  // rows [top, bottom), in this order
  };
  const Case cases[] = {
      {1, 300, PixelFormat::kGrey, {{0, 37}, {761, 800}}},
      {1, 113, PixelFormat::kGrey, {{101, 102}, {7, 60}, {40, 130}}},
      {3, 217, PixelFormat::kRgb, {{250, 251}, {500, 579}, {-20, 3}}},
      {2, 100, PixelFormat::kGrey, {{13, 77}, {400, 420}}},
      {2, 61, PixelFormat::kRgb, {{5, 6}, {100, 137}, {130, 256}}},
  };
  for (const Case& c : cases) {
    const RenderedPage whole = RenderPageAtResolution(bundled_, c.page, c.dpi, false, c.format);
    ASSERT_EQ(whole.error, "");
    PageRows rows(bundled_, c.page, c.dpi, false, c.format);
    const RenderedPage& part = rows.picture();
    ASSERT_EQ(part.error, "");
    ASSERT_EQ(part.width, whole.width);
    ASSERT_EQ(part.height, whole.height);
    for (const auto& [top, bottom] : c.asked) rows.Render(top, bottom);
    const bool grey = c.format == PixelFormat::kGrey;
    const std::vector<unsigned char>& expected = grey ? whole.grey : whole.rgb;
    const std::vector<unsigned char>& got = grey ? part.grey : part.rgb;
    ASSERT_EQ(got.size(), expected.size());
    const size_t row_bytes = expected.size() / static_cast<size_t>(whole.height);
    size_t inked = 0;
    for (int y = 0; y < whole.height; ++y) {
      const bool asked = c.page == 2 || std::any_of(c.asked.begin(), c.asked.end(), [y](const std::pair<int, int>& r) {
                           return y >= r.first && y < r.second;
                         });
      ASSERT_EQ(rows.Rendered(y), asked) << "page " << c.page << " at " << c.dpi << " dpi, row " << y;
      const auto from = expected.begin() + static_cast<ptrdiff_t>(y * row_bytes);
      const std::vector<unsigned char> row(from, from + static_cast<ptrdiff_t>(row_bytes));
      const auto at = got.begin() + static_cast<ptrdiff_t>(y * row_bytes);
      const std::vector<unsigned char> rendered(at, at + static_cast<ptrdiff_t>(row_bytes));
      if (asked) {
        ASSERT_EQ(rendered, row) << "page " << c.page << " at " << c.dpi << " dpi, row " << y;
        inked += std::any_of(row.begin(), row.end(), [](unsigned char b) { return b < 0xFF; });
      } else {
        ASSERT_EQ(rendered, std::vector<unsigned char>(row_bytes, 0xFF)) << "row " << y << " was not asked for";
      }
    }
    EXPECT_GT(inked, 0u) << "page " << c.page << ": the rows compared are all white";
  }
}

// The pages of a book read one after another keep it open: a file written
// over in place since is read as it is now, not as it was.
TEST_F(PageRendererTest, RowsOfADocumentWrittenOverAreTheNewOnes) {
  const std::string document = dir_ / "changing.djvu";
  const auto rows_of = [&](const std::string& path) {
    PageRows rows(path, 1, 300, false, PixelFormat::kGrey);
    rows.Render(0, rows.picture().height);
    return rows.picture().grey;
  };
  for (const char* page : {"p1.djvu", "p3.djvu", "p1.djvu"}) {
    std::filesystem::copy_file(dir_ / page, document, std::filesystem::copy_options::overwrite_existing);
    const std::vector<unsigned char> expected =
        RenderPageAtResolution(dir_ / page, 1, 300, false, PixelFormat::kGrey).grey;
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rows_of(document), expected) << "after " << page << " was written over it";
    EXPECT_EQ(rows_of(document), expected) << "read again, " << page;
  }
}

TEST_F(PageRendererTest, DamagedDocumentsGiveAMessageNotACrash) {
  // A component of the indirect document is missing: that page fails, the others render.
  std::filesystem::remove(dir_ / "indirect/p2.djvu");
  EXPECT_EQ(RenderPageNow(indirect_, 1, 100).error, "");
  const RenderedPage missing = RenderPageNow(indirect_, 2, 100);
  EXPECT_NE(missing.error, "");
  EXPECT_TRUE(missing.rgb.empty());
  // A bundled document cut short, and one that is no DjVu document at all.
  const std::string bytes = ReadFileBytes(bundled_);
  WriteFileBytes(dir_ / "cut.djvu", bytes.substr(0, bytes.size() * 2 / 3));
  for (size_t page : {1, 2, 3}) {
    const RenderedPage r = RenderPageNow(dir_ / "cut.djvu", page, 100);
    // Either a whole picture or a message, never a part of one.
    EXPECT_TRUE(r.error.empty() ? r.height > 0 && r.rgb.size() == 100u * static_cast<size_t>(r.height) * 3
                                : r.rgb.empty())
        << page;
  }
  EXPECT_NE(RenderPageNow(dir_ / "cut.djvu", 3, 100).error, "");
  WriteFileBytes(dir_ / "text.djvu", "not a DjVu document");
  EXPECT_NE(RenderPageNow(dir_ / "text.djvu", 1, 100).error, "");
  EXPECT_NE(RenderPageNow(dir_ / "none.djvu", 1, 100).error, "");
  EXPECT_EQ(RenderPageNow(bundled_, 4, 100).error, "the document has no page 4");
}

// The renderer on its thread: the page last wanted is delivered, then its
// neighbours go into the cache; a small cache forgets the oldest first.
TEST_F(PageRendererTest, DeliversTheWantedPageAndCachesItsNeighbours) {
  const size_t kBound = 4 * (200 * 280 * 3 + 1024);  // four pages 200 wide
  std::mutex mutex;
  std::condition_variable delivered;
  std::vector<size_t> pages;
  PageRenderer renderer(
      [&](std::shared_ptr<const RenderedPage> r) {
        std::lock_guard<std::mutex> lock(mutex);
        pages.push_back(r->page);
        delivered.notify_all();
      },
      kBound);
  renderer.Open(bundled_);
  renderer.Want(3, 200);
  renderer.Want(1, 200);
  renderer.Want(2, 200);
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(delivered.wait_for(lock, std::chrono::seconds(20), [&] { return !pages.empty() && pages.back() == 2; }));
  }
  Eventually([&] { return renderer.Cached(1, 200) && renderer.Cached(3, 200); });
  ASSERT_TRUE(renderer.Cached(2, 200));
  EXPECT_TRUE(renderer.Cached(1, 200));
  EXPECT_TRUE(renderer.Cached(3, 200));
  const auto cached = renderer.Cached(2, 200);
  EXPECT_EQ(cached->rgb, RenderPageNow(bundled_, 2, 200).rgb);
  // Another width: six pages do not fit, the oldest go and the page shown stays.
  renderer.Want(2, 201);
  Eventually([&] { return renderer.Cached(1, 201) && renderer.Cached(3, 201); });
  EXPECT_TRUE(renderer.Cached(2, 201));
  EXPECT_TRUE(renderer.Cached(1, 201));
  EXPECT_TRUE(renderer.Cached(3, 201));
  EXPECT_LE(renderer.cached_bytes(), kBound);
  EXPECT_FALSE(renderer.Cached(1, 200) && renderer.Cached(3, 200));
  // Another document empties the cache.
  renderer.Open(indirect_);
  EXPECT_FALSE(renderer.Cached(2, 201));
}

// A decoding stopped because another page was wanted is no failure of the
// page: wanted again, the page comes, whole and without a message.
TEST_F(PageRendererTest, AStoppedDecodingIsDoneAgainWhenThePageIsWantedAgain) {
  // Large colour pages, slow enough to decode that a newer wish stops them.
  std::string ppm = "P6\n2400 3200\n255\n";
  for (int y = 0; y < 3200; ++y) {
    for (int x = 0; x < 2400; ++x) {
      ppm.push_back(static_cast<char>((x * 7 + y) % 256));
      ppm.push_back(static_cast<char>((x ^ y) % 256));
      ppm.push_back(static_cast<char>((x * y) % 251));
    }
  }
  WriteFileBytes(dir_ / "big.ppm", ppm);
  RunTool({"c44", dir_ / "big.ppm", dir_ / "big.djvu"});
  RunTool({"djvm", "-c", dir_ / "bigbook.djvu", dir_ / "big.djvu", dir_ / "big.djvu", dir_ / "big.djvu"});
  std::mutex mutex;
  std::condition_variable delivered;
  std::vector<std::shared_ptr<const RenderedPage>> pages;
  PageRenderer renderer([&](std::shared_ptr<const RenderedPage> r) {
    std::lock_guard<std::mutex> lock(mutex);
    pages.push_back(std::move(r));
    delivered.notify_all();
  });
  renderer.Open(dir_ / "bigbook.djvu");
  for (int round : {1, 2, 3}) {
    renderer.ForgetRendered();
    {
      std::lock_guard<std::mutex> lock(mutex);
      pages.clear();
    }
    // Each wish comes while the page before is being decoded, which takes
    // far longer than it takes to notice that it began.
    const size_t begun = renderer.counts().begun;
    renderer.Want(1, 300);
    ASSERT_TRUE(Eventually([&] { return renderer.counts().begun > begun; })) << round;
    renderer.Want(2, 300);  // page 1 is stopped, if it was not done yet
    ASSERT_TRUE(Eventually([&] { return renderer.counts().begun > begun + 1; })) << round;
    renderer.Want(1, 300);
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(delivered.wait_for(lock, std::chrono::seconds(60), [&] {
      return !pages.empty() && pages.back()->page == 1;
    }));
    EXPECT_EQ(pages.back()->error, "") << round;
    EXPECT_EQ(pages.back()->rgb.size(), 300u * 400u * 3u) << round;
    for (const auto& page : pages) EXPECT_EQ(page->error, "") << "page " << page->page << " in round " << round;
    // Its neighbour goes into the cache: then nothing is being decoded.
    ASSERT_TRUE(Eventually([&] { return renderer.Cached(2, 300) != nullptr; })) << round;
  }
  EXPECT_GE(renderer.counts().stopped, 1u);
}

}  // namespace
}  // namespace quirandelle
