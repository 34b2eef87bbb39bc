// How an outline drafted from a document's pages is scored against the
// outline the document came with: for every bookmark, as a reader sees it,
// is its title among the entries (white space collapsed, case and quotes
// folded, a leading section number allowed on either side), does that
// entry lead to the page DjVuLibre's viewer opens for the bookmark, and
// does it stand at the same depth counted from the shallowest entry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "destinations/page_map.h"

namespace quirandelle {

struct Bookmark {
  std::string title;
  size_t page = 0;
  int depth = 0;
};

// The lines of outline text (CR LF after each) with their depth and the page they lead to.
std::vector<Bookmark> ReadBookmarks(const std::string& utf8_text, const PageMap& pages);

// Whether an entry's title is the bookmark's, numbering aside; below a
// `similarity` of 1, within that share of letters.
bool TitlesMatch(const std::string& bookmark, const std::string& entry, double similarity);

struct Score {
  size_t bookmarks = 0, entries = 0, titles = 0, pages = 0, depths = 0, near_titles = 0;
  std::vector<bool> right;  // for each entry: a bookmark's title on its page
};

// Each bookmark against the entries, one to one, looking on from the last
// entry matched first. Depths count from the shallowest entry of each side.
Score ScoreEntries(const std::vector<Bookmark>& truth, const std::vector<Bookmark>& found);

// The F-measure of a count matched among `of` bookmarks and `entries` entries.
double FMeasure(size_t matched, size_t of, size_t entries);

// The F-measures of titles, pages and depths of each book, kept as it is
// scored (again under the same name: in its place), and printed to standard
// error at the end with their average over the books, as book-structure
// competitions report them.
void KeepBookScore(const std::string& name, const Score& score);
void PrintBookScores();

}  // namespace quirandelle
