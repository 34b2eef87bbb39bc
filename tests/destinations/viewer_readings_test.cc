// How each viewer reads "#X", on a document converted from PDF: front
// matter titled in roman numerals, then pages titled with the printed
// numbers, which run two behind the page numbers.
#include "destinations/viewer_readings.h"

#include <gtest/gtest.h>

#include "destinations/written_destination.h"

namespace quirandelle {
namespace {

// The destination that opens `page` in every viewer, where one does.
std::optional<std::string> EverywhereDestination(size_t page, const PageMap& pages) {
  const auto written = WrittenDestination::ForPage(page, pages);
  if (!written || !written->everywhere()) return std::nullopt;
  return written->destination();
}

PageMap ConvertedBook() {
  return *ParsePageList(
      "6\n"
      "   1 P  64  p0001.djvu\n"
      "   2 P  64  p0002.djvu T=i\n"
      "   3 P  64  p0003.djvu T=1\n"
      "   4 P  64  p0004.djvu T=2\n"
      "   5 P  64  p0005.djvu T=3\n"
      "   6 P  64  p0006.djvu T=4\n");
}

TEST(ViewerReadings, EachViewerReadsADestinationItsOwnWay) {
  const PageMap pages = ConvertedBook();
  const struct {
    const char* destination;
    size_t djview, gnome, kde, koreader;
  } cases[] = {
      {"#2", 4, 4, 2, 2},              // a title first, or the page number
      {"#5", 5, 5, 5, 5},              // no page is titled 5: the same everywhere
      {"#i", 2, 2, 0, 0},              // a title that is no number
      {"#p0003.djvu", 3, 3, 0, 3},     // a page name; KOReader takes its digits
      {"#40", 6, 0, 0, 0},             // djview opens the last page for a number beyond it
      {"#+1", 0, 0, 0, 1},             // counted from the page being read
      {"#p0009.djvu", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto landings = ViewerLandings(c.destination, pages);
    ASSERT_TRUE(landings) << c.destination;
    EXPECT_EQ((*landings)[0].page, c.djview) << c.destination;
    EXPECT_EQ((*landings)[1].page, c.gnome) << c.destination;
    EXPECT_EQ((*landings)[2].page, c.kde) << c.destination;
    EXPECT_EQ((*landings)[3].page, c.koreader) << c.destination;
  }
  EXPECT_FALSE(ViewerLandings("notes.djvu#2", pages));  // another file: not read against these pages
  EXPECT_EQ(DescribeLandings(*ViewerLandings("#2", pages)), "djview, GNOME: page 4; KDE, SumatraPDF, KOReader: page 2");
  EXPECT_EQ(DescribeLandings(*ViewerLandings("#i", pages)), "djview, GNOME: page 2; KDE, SumatraPDF, KOReader: no page");
}

// A destination every viewer opens on the page, whenever there is one.
TEST(ViewerReadings, APortableDestinationExistsWhereNoTitleStandsInItsWay) {
  const PageMap pages = ConvertedBook();
  // Page 3 is titled 1: a zero in front keeps the title from taking the number.
  EXPECT_EQ(EverywhereDestination(1, pages), "#01");
  EXPECT_EQ(EverywhereDestination(2, pages), "#02");
  EXPECT_EQ(EverywhereDestination(5, pages), "#5");
  EXPECT_EQ(EverywhereDestination(6, pages), "#6");
  for (size_t page = 1; page <= pages.size(); ++page) {
    if (const auto destination = EverywhereDestination(page, pages)) {
      const auto landings = ViewerLandings(*destination, pages);
      for (const Landing& l : *landings) EXPECT_EQ(l.page, page) << *destination;
    }
  }
  // Without titles every page has one.
  const PageMap plain = *ParsePageList("2\n   1 P  64  a.djvu\n   2 P  64  b.djvu\n");
  EXPECT_EQ(EverywhereDestination(1, plain), "#1");
  EXPECT_EQ(EverywhereDestination(2, plain), "#2");
}

TEST(ViewerReadings, TheCheckNamesEachLineTheViewersReadDifferently) {
  const std::vector<ViewerDisagreement> found =
      FindViewerDisagreements("A■1\r\nB■-#p0003.djvu\r\nC■-■5\r\nD■x\r\nE■-■9\r\nF■-#i", ConvertedBook());
  // C opens page 5 everywhere; D is malformed, which Save reports. E is past
  // the last page, which djview alone opens (as the last page).
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].line, 1u);
  EXPECT_EQ(found[0].destination, "#1");
  EXPECT_EQ(found[1].line, 2u);
  EXPECT_EQ(found[2].line, 5u);
  EXPECT_EQ(found[3].line, 6u);
  EXPECT_TRUE(FindViewerDisagreements("A■-#p0009.djvu\r\nB■5", ConvertedBook()).empty());  // none opens the first
}

}  // namespace
}  // namespace quirandelle
