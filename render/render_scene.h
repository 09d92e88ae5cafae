// A whole picture of the open drawing as the view shows it after opening,
// without a view: the view window and scale fitted to the paper (or to the
// drawing extents), the rotation about the paper centre, the background,
// the paper frame and every visible element. The viewer and tovik-cli
// render share it.
#pragma once

#include "model/jw_data.h"
#include "render/canvas.h"

enum class TRenderFit {
  Paper,    // the whole paper with 5 % to spare
  Drawing,  // the drawing extents with 10 % to spare
};

enum class TRenderMode {
  Screen,  // background, colours and paper frame as on screen
  Print,   // as printed: white paper, no frame, no auxiliary elements, white pens in black
};

struct TRenderOptions {
  int width = 1920;  // drawing area in device units
  int height = 1080;
  TRenderFit fit = TRenderFit::Paper;
  double rotateDeg = 0;  // counter-clockwise about the paper centre
  TRenderMode mode = TRenderMode::Screen;
};

// Sets the view globals (DspWidth, DspHeight, DspScale and the window) for
// the options: dispZoomPap for the paper, dispBai for the extents.
void SetRenderView(const TRenderOptions& o);

// Renders the model onto the canvas, whose device measures o.width by
// o.height units. Sets the view globals and the draw results (edf) as a
// full redraw of the view does; Gra exists only during the call.
void RenderScene(TJwData& jw, TCanvas& canvas, const TRenderOptions& o);
