// A page's words put into the lines a reader sees, whatever zones the text
// layer (or OCR) put them in: the first step of reading a contents page, a
// heading, or the page numbers printed at a page's top and foot.
#pragma once

#include <string>
#include <vector>

#include "contents/text_layer.h"

namespace quirandelle {

struct Word {
  int left = 0, bottom = 0, right = 0, top = 0;
  std::u32string text;
  int height() const { return top - bottom; }
};

// The words of one baseline, left to right, whatever zones they came in.
struct VisualLine {
  std::vector<Word> words;
  int left = 0, bottom = 0, right = 0, top = 0;
  int height = 0;  // the median height of its words: the size of its type
};

// The median of `values`; 0 for none.
int Median(std::vector<int> values);

// Words whose boxes overlap by half the smaller height share a line; y grows
// upwards, so the lines come out top to bottom. Words of about the page's type
// size make the lines; the others (dot leaders, or OCR boxes that span two
// lines) then go to the line their middle lies in, so that they cannot draw
// two lines into one.
std::vector<VisualLine> BuildLines(const TextZone& page);

}  // namespace quirandelle
