/*
 * Turns the word boxes of scanned pages into UTF-8 strings and records: contents entries with
 * depths, printed page numbers, plain lines, and the signs that mark a contents page. The page
 * readers each rebuild visual lines from the zone they are given and share no state, so they can
 * be called in any order. Extraction runs the pages through line and entry building, then spaces
 * numbering, restores points and assigns depths before anything is encoded.
 */
#include "contents/contents_extractor.h"

#include <algorithm>

#include "contents/letters.h"
#include "contents/numbering.h"
#include "contents/unicode_text.h"
#include "contents/visual_lines.h"

namespace quirandelle {
namespace {

// The title's numbering set off by a space where the text layer ran it into
// the words: "1.Introduction" -> "1. Introduction", "AppendixD" -> "Appendix D".
std::u32string SpacedNumbering(const std::u32string& title, const Numbering& n) {
  std::u32string out = title;
  if (n.kind == NumberingKind::kNone) return out;
  // The space behind the numbering goes in before the one inside it: n.end indexes the unchanged
  // title, and an earlier insertion would shift it.
  if (n.end < out.size() && out[n.end] != U' ' && out[n.end] != U':') {
    out.insert(out.begin() + n.end, U' ');
  }
  if (n.kind != NumberingKind::kSection) {
    size_t i = 0;
    // Stops at a capital after the first letter, so "AppendixD" is split at index 8.
    while (i < out.size() && IsLetter(out[i]) && !(i > 0 && out[i] >= U'A' && out[i] <= U'Z')) {
      ++i;
    }
    if (i < out.size() && out[i] != U' ') out.insert(out.begin() + i, U' ');
  }
  return out;
}

}  // namespace

std::vector<std::string> PrintedPageNumbers(const TextZone& page, bool alone) {
  const std::vector<VisualLine> lines = BuildLines(page);
  std::vector<std::string> numbers;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A page of one line passes once, as both first and last.
    if (i != 0 && i + 1 != lines.size()) continue;
    if (alone && lines[i].words.size() != 1) continue;
    const std::vector<Word>& words = lines[i].words;
    // A line's first and last word; "12 / 86" at either end, as OCR reads
    // it in three words, as one.
    std::vector<std::string> ends{EncodeUtf8(words.front().text), EncodeUtf8(words.back().text)};
    const auto join = [&](size_t from, size_t count) {
      std::string joined;
      for (size_t k = from; k < from + count; ++k) joined += EncodeUtf8(words[k].text);
      // The slash must have text on both sides: of "12", "/", "86" the pairs "12/" and "/86" are
      // dropped and only "12/86" is kept.
      if (joined.find('/') != std::string::npos && joined.front() != '/' && joined.back() != '/') {
        ends.push_back(joined);
      }
    };
    for (size_t count : {size_t{2}, size_t{3}}) {
      if (words.size() < count) continue;
      join(0, count);
      join(words.size() - count, count);
    }
    // Copied, because the slash part may be cut off below.
    for (std::string text : ends) {
      // "12/86": page 12 of 86.
      if (const size_t slash = text.find('/'); slash != std::string::npos && slash > 0) {
        const int of = ArabicLabelValue(text.substr(slash + 1));
        const int page = ArabicLabelValue(text.substr(0, slash));
        if (of > 0 && page > 0 && page <= of) text.resize(slash);
      }
      if ((ArabicLabelValue(text) > 0 || RomanLabelValue(text) > 0) &&
          std::find(numbers.begin(), numbers.end(), text) == numbers.end()) {
        numbers.push_back(text);
      }
    }
  }
  return numbers;
}

std::vector<std::string> PageLines(const TextZone& page) {
  std::vector<std::string> out;
  for (const VisualLine& line : BuildLines(page)) out.push_back(EncodeUtf8(JoinedText(line)));
  return out;
}

ContentsSigns ReadContentsSigns(const TextZone& page) {
  ContentsSigns signs;
  const std::vector<VisualLine> lines = BuildLinesByColumn(page);
  for (size_t i = 0; i < lines.size(); ++i) {
    const ContentsLine line = ReadLine(lines[i], page.right);
    if (line.leaders_only) continue;
    ++signs.lines;
    // The limit counts by i, so lines of leaders alone use it up although signs.lines leaves them
    // out.
    if (i < kContentsHeadingLines && line.label.empty() && IsContentsHeading(line.title)) signs.heading = true;
    // An entry: a title and its page; the page's own number stands alone.
    if (!line.label.empty() && !line.title.empty()) signs.labels.push_back(EncodeUtf8(line.label));
  }
  return signs;
}

std::vector<BoxedLine> PageBoxedLines(const TextZone& page) {
  std::vector<BoxedLine> out;
  for (const VisualLine& line : BuildLines(page)) {
    // The inner braces fill the Box base from the line's own box.
    out.push_back({{line}, EncodeUtf8(JoinedText(line))});
  }
  return out;
}

std::vector<ContentsEntry> EntriesWithDepths(std::vector<LineEntry> drafts) {
  // Titles are spaced before Depths runs, so depths are worked out from the spaced numbering.
  for (LineEntry& d : drafts) d.title = SpacedNumbering(d.title, ReadNumbering(d.title));
  RestoreDroppedPoints(drafts);
  const std::vector<int> depths = Depths(drafts);
  std::vector<ContentsEntry> entries;
  for (size_t i = 0; i < drafts.size(); ++i) {
    entries.push_back({EncodeUtf8(CollapsedSpaces(drafts[i].title)), EncodeUtf8(drafts[i].label), depths[i],
                       drafts[i].page, drafts[i].label_lost});
  }
  return entries;
}

std::vector<ContentsEntry> ExtractContents(const std::vector<ContentsPage>& pages) {
  return EntriesWithDepths(LineEntriesOf(ContentsLinesOf(pages), pages));
}

}  // namespace quirandelle
