// The help's examples of where a line leads, read the way Save stores them
// and opened in every viewer of the table, on a book whose pages carry no
// titles and on one converted from PDF, whose pages are titled with the
// printed numbers (fourteen pages of front matter, i to xiv, then 1 to 46).
// A claim holds on both, unless its block says at its first line that it
// is for pages without titles.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/printed_pages.h"
#include "destinations/viewer_readings.h"

namespace quirandelle {
namespace {

std::string ReadHelp(const std::string& name) {
  std::ifstream in(std::string(QUIRANDELLE_SOURCE_DIRECTORY) + "/data/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Example {
  size_t line = 0;      // in the help, from 1
  std::string outline;  // the example's outline line, its TABs kept
  std::string claim;    // what the help says it leads to ("-> page 19"); empty for none
};

// The example lines ("  Title■5+14   -> page 19", or without a claim), in
// blocks of lines that follow each other, as the lines of one outline.
std::vector<std::vector<Example>> ExampleBlocks(const std::string& help) {
  std::vector<std::vector<Example>> blocks;
  std::istringstream in(help);
  std::string text;
  bool in_block = false;
  for (size_t n = 1; std::getline(in, text); ++n) {
    Example e{n, {}, {}};
    const size_t arrow = text.find(" -> ");
    if (arrow != std::string::npos) {
      e.outline = text.substr(0, arrow);
      e.claim = text.substr(arrow + 4);
    } else {
      e.outline = text.substr(0, text.find("  ", 2));  // a description follows two spaces
    }
    e.outline.erase(e.outline.find_last_not_of(' ') + 1);
    const bool example = e.outline.starts_with("  ") && e.outline.size() > 2 && e.outline[2] != ' ' &&
                         !e.outline.starts_with("  - ") && e.outline.find("■") != std::string::npos;
    if (!example) {
      in_block = false;
      continue;
    }
    e.outline.erase(0, 2);
    if (!in_block) blocks.emplace_back();
    in_block = true;
    blocks.back().push_back(std::move(e));
  }
  return blocks;
}

PageMap Book(bool titled) {
  const char* roman[] = {"i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x", "xi", "xii", "xiii", "xiv"};
  std::vector<PageEntry> pages;
  for (size_t n = 1; n <= 60; ++n) {
    std::string id = std::to_string(n);
    id = "p" + std::string(4 - id.size(), '0') + id + ".djvu";
    std::string title;
    if (titled) title = n <= 14 ? roman[n - 1] : std::to_string(n - 14);
    pages.push_back({id, title});
  }
  return PageMap(std::move(pages));
}

TEST(HelpExamples, LeadWhereTheHelpSaysInEveryViewerOnTitledAndUntitledBooks) {
  static const std::regex printed_claim(R"(the page printed (\w+))");
  static const std::regex page_claim(R"(\bpage (\d+))");
  const std::vector<std::vector<Example>> blocks = ExampleBlocks(ReadHelp("help.txt"));
  size_t checked = 0;
  for (const bool titled : {false, true}) {
    const PageMap pages = Book(titled);
    const TitledPages printed(&pages);
    for (const std::vector<Example>& block : blocks) {
      if (titled && block.front().claim.find("pages without titles") != std::string::npos) continue;
      DestinationCarry carry;
      for (const Example& e : block) {
        const LineDestination read = ReadLineDestination(e.outline, carry, &printed);
        std::smatch m;
        size_t expected = 0;
        if (e.claim.empty()) {
          continue;
        } else if (std::regex_search(e.claim, m, printed_claim)) {
          if (!titled) continue;  // no page prints a number
          expected = pages.FindTitle(m[1].str());
        } else if (std::regex_search(e.claim, m, page_claim)) {
          expected = std::stoul(m[1].str());
        } else {
          continue;
        }
        const std::string where = "help.txt:" + std::to_string(e.line) + (titled ? " (titled)" : " (untitled)");
        ASSERT_FALSE(read.malformed()) << where;
        const auto landings = ViewerLandings(read.destination, pages);
        if (!landings) continue;  // another file
        ++checked;
        for (const Landing& l : *landings) {
          EXPECT_EQ(l.page, expected) << where << ": " << e.outline << " -> " << DescribeLandings(*landings);
        }
      }
    }
  }
  EXPECT_GE(checked, 9u);
}

// The Russian help shows the same examples, field for field.
TEST(HelpExamples, AreTheSameInEveryLanguage) {
  const auto fields = [](const std::string& help) {
    std::vector<std::string> all;
    for (const auto& block : ExampleBlocks(help)) {
      for (const Example& e : block) {
        const std::string fields = e.outline.substr(e.outline.find("■"));
        all.push_back(fields.substr(0, fields.find(' ')));
      }
    }
    return all;
  };
  const std::vector<std::string> english = fields(ReadHelp("help.txt"));
  EXPECT_FALSE(english.empty());
  EXPECT_EQ(fields(ReadHelp("help_ru.txt")), english);
}

}  // namespace
}  // namespace quirandelle
