// A drawing printed at its scale: the view that puts its paper on a sheet,
// and the look of a print (colour or black, display-only layers printed or
// not, as the drawing's own print settings say).
#pragma once

#include "render/attributes.h"
#include "render/view_state.h"

class TJwFileOpener;

// The paper: its size and centre in drawing millimetres.
struct TPaper {
  double width = 0;
  double height = 0;
  double centerX = 0;
  double centerY = 0;
};

// The paper of the open drawing (set by the file opener).
TPaper OpenDrawingPaper();

// The view of the paper on a sheet of width x height device units, with
// unitsPerMm units to a millimetre, centred on it: 1:1, so that 10 mm of the
// drawing are 10 mm of the sheet; with fit, a paper larger than the sheet
// is scaled down until it fits (a smaller one keeps its size).
TDspView PaperView(const TPaper& paper, double unitsPerMm, int width, int height, bool fit);

struct TPrintLook {
  bool colour = true;                // false: every pen black
  bool displayOnlyPrinted = true;  // false: display-only groups and layers are left out
};

// A JWW drawing's own settings (colour printing, display-only layers not
// printed); colour with display-only layers for the other formats.
TPrintLook DrawingPrintLook(const TJwFileOpener& files);

// The tables to print with from those shown (their layer states included):
// a black print through the monochrome threshold, display-only groups and
// layers hidden when they are not printed.
TgraAttribute PrintLookAttributes(const TgraAttribute& shown, const TPrintLook& look);
