// hOCR, the HTML that OCR programs write a page's words in: each page an
// element of class ocr_page, its lines ocr_line (or ocr_header, ocr_caption,
// ...), their words ocrx_word, each box in its element's title as
// "bbox x0 y0 x1 y1", in pixels of the page's picture, y growing downwards:
//
//   <div class='ocr_page' title='image "p1.png"; bbox 0 0 2550 3300; ppageno 0'>
//    <span class='ocr_line' title='bbox 380 582 1872 624'>
//     <span class='ocrx_word' title='bbox 380 585 404 624'>1</span>
//
// A page is named by its ppageno (counted from 0), else by its image's name
// (the document's page file of that name, whatever the extension), else by
// coming after the page before it. The page's picture may have another size
// than the DjVu page: its boxes are scaled onto the page's own.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contents/text_layer.h"
#include "outline/failure.h"

namespace quirandelle {

// A page of the document as hOCR sees it: its file's name and its size.
struct HocrPage {
  std::string name;  // "p0001.djvu"
  int width = 0, height = 0;
};

// Each page the file names that holds words (from 1), with its text in the
// page's coordinates: page, lines, words. A page that is not in `pages`, a
// box outside its page or broken markup is a failure (kMalformed) at its
// line of the file, and nothing else is given.
using HocrPages = std::vector<std::pair<size_t, TextZone>>;
Outcome<HocrPages> ReadHocr(std::string_view hocr, const std::vector<HocrPage>& pages);

// The document's text as hOCR: one ocr_page for each of `pages`, at the
// page's own size, with the lines and words of `texts` (one for each page;
// nothing for a page without text).
std::string WriteHocr(const std::vector<HocrPage>& pages, const std::vector<std::optional<TextZone>>& texts);

}  // namespace quirandelle
