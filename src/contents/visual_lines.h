// A page's words put into the lines a reader sees, whatever zones the text
// layer (or OCR) put them in: the first step of reading a contents page, a
// heading, or the page numbers printed at a page's top and foot.
#pragma once

#include <string>
#include <vector>

#include "contents/text_layer.h"

namespace quirandelle {

struct Word : Box {
  std::u32string text;
};

// The words of one baseline, left to right, whatever zones they came in.
// Its box holds all its words.
struct VisualLine : Box {
  std::vector<Word> words;
  int type_size = 0;  // the median height of its words
};

// The median of `values`; 0 for none.
int Median(std::vector<int> values);

// Words whose boxes overlap by half the smaller height share a line; y grows
// upwards, so the lines come out top to bottom. Words of about the page's type
// size make the lines; the others (dot leaders, or OCR boxes that span two
// lines) then go to the line their middle lies in, so that they cannot draw
// two lines into one.
std::vector<VisualLine> BuildLines(const TextZone& page);

// The same for a page that may be set in two columns (a contents page of
// two, say), as a reader reads it: the left column's lines, then the
// right's. A page of one column comes back as BuildLines gives it. With
// `indent_from`, each line's column's left edge, which its indent counts from.
std::vector<VisualLine> BuildLinesByColumn(const TextZone& page, std::vector<int>* indent_from = nullptr);

}  // namespace quirandelle
