// A whole picture of the open drawing: the background, the blue paper frame
// and every visible element, in a given view or in one fitted to the paper
// or to the drawing extents, turned about the paper centre. The viewer and
// tovik-cli render share it.
#pragma once

#include "model/jw_data.h"
#include "render/canvas.h"
#include "render/draw_dispatch.h"
#include "render/graph.h"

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

// The view window and scale of the options: dispZoomPap for the paper,
// dispBai for the extents.
TDspView FittedView(const TRenderOptions& o);
// The same into the screen's view state.
void SetRenderView(const TRenderOptions& o);

// Renders the model in the context's view, turned by rotateDeg
// counter-clockwise about the paper centre; edf receives the draw results.
// Reads nothing another thread may change while a drawing stays open.
void RenderSceneView(const TJwData& jw, TCanvas& canvas, const TRenderContext& context, double rotateDeg,
                     TRenderMode mode, TDrawResults& edf);

// Renders the model onto the canvas, whose device measures o.width by
// o.height units, with GraAtt. Sets the screen's view state and the draw
// results (edf) of the model as a full redraw of the view does.
void RenderScene(TJwData& jw, TCanvas& canvas, const TRenderOptions& o);
