// A page's picture made ready for Tesseract as a careful person would make a
// scan ready: a photo layer (grey or colour, unevenly lit) cut into black
// and white by local thresholds that follow the light, the dark bands of a
// binding's shadow or a page's edge whitened, specks of dirt taken off, the
// page turned straight, and
// a page scanned coarser than Tesseract reads well rendered finer. Tesseract
// cuts a grey page at one threshold for the whole page, finds lines poorly
// under a tilt of a degree or more, reads a dark band as a column of
// letters, and reads 200 dpi type much worse than the same type at 300.
#pragma once

#include <vector>

#include "contents/text_layer.h"

namespace quirandelle {

// Which of the steps are taken; all by default. A measurement turns them
// off one at a time to see what each adds.
struct PreparationSteps {
  bool binarise = true;  // a photo layer cut by local thresholds (Sauvola's)
  bool bands = true;     // dark bands at the edges whitened
  bool despeckle = true; // specks of dirt, too small to be print, whitened
  bool deskew = true;    // the page turned straight
  bool finer = true;     // a coarse page rendered at the resolution OCR reads best
};
PreparationSteps PreparationStepsInUse();
void UsePreparationSteps(const PreparationSteps& steps);

// What was done to a picture, to bring what is read in it back to the page.
struct Preparation {
  double turned_degrees = 0;  // the picture was turned by this much, clockwise
};

// Prepares a grey picture (one byte a pixel, rows from the top) in place
// with the steps given (those but `finer`, which is the rendering's).
// `photo`: the page is a picture layer, not bitonal.
Preparation PreparePicture(std::vector<unsigned char>& grey, int width, int height, int dpi, bool photo,
                           const PreparationSteps& steps = PreparationStepsInUse());

// Each step on its own, for the above and for tests.
// Sauvola's local threshold over windows of about a sixth of an inch.
void BinariseLocally(std::vector<unsigned char>& grey, int width, int height, int dpi);
// Whitens the runs of dark columns and rows within the outer part of the
// picture (a binding's shadow, the edge of the page or of the scanner's
// lid); the number of columns and rows whitened.
int WhitenDarkBands(std::vector<unsigned char>& grey, int width, int height, int dpi);
// Whether the rows [top, bottom) of the picture cross a dark band within
// the outer part of either side, as a band running down the page does.
bool DarkBandsAcross(const std::vector<unsigned char>& grey, int width, int top, int bottom, int dpi);
// Whitens the blots of ink too small to be print (a full stop at 6 points
// is larger), and the somewhat larger ones that stand alone, far from
// any print, on a page dirty with them; the number whitened.
int WhitenSpecks(std::vector<unsigned char>& grey, int width, int height, int dpi);
// The same in the rows [top, bottom) alone, as a page on their own.
int WhitenSpecksInRows(std::vector<unsigned char>& grey, int width, int height, int top, int bottom, int dpi);
// The tilt of the lines of print, in degrees (positive: they fall to the
// right), within three degrees either way; 0 where there is too little.
double MeasureSkew(const std::vector<unsigned char>& grey, int width, int height);
// Turns the picture by `degrees` clockwise about its middle, white filling in.
void TurnPicture(std::vector<unsigned char>& grey, int width, int height, double degrees);

// Moves the zones read in a picture turned by `degrees` about the picture's
// middle back to where they stand on the page (page coordinates, the page
// `page_width` by `page_height` units).
void TurnZonesBack(TextZone& zone, double degrees, int page_width, int page_height);

}  // namespace quirandelle
