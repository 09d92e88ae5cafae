// Shared state of the rendering subsystem on the user-interface thread: the
// view window and scale of the screen, the one graphic-attribute object, the
// shared drawing object of the current render and the reference-text list
// that text drawing consults. A render on another thread takes copies of
// these in its own context (render/graph.h) and reads none of them.
#pragma once

#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "render/attributes.h"

// Visible window in drawing coordinates (in the rotated frame), pixels per
// drawing unit and the drawing area's size in whole pixels.
struct TDspView {
  double DspMinX = 0;
  double DspMinY = 0;
  double DspMaxX = 0;
  double DspMaxY = 0;
  double DspScale = 1.0;
  int DspWidth = 0;
  int DspHeight = 0;
};

// The view of the screen, which the view panel writes and the searches read;
// its fields also go by their own names.
extern TDspView DspView;
extern double& DspMinX;
extern double& DspMinY;
extern double& DspMaxX;
extern double& DspMaxY;
extern double& DspScale;
extern int& DspWidth;
extern int& DspHeight;

// Created by the model for every drawing opened; empty before the first.
extern std::unique_ptr<TgraAttribute> GraAtt;

// A device point of the polyline and solid primitives.
struct TPolyPt {
  float x = 0;
  float y = 0;
};

// The drawing object of the current render (defined with TGraph, in the
// drawing library).
class TGraph;
extern std::unique_ptr<TGraph> Gra;

// The model's reference-text list ("%%" keys); nullptr when there is none.
struct TStr2List;
extern const std::vector<TStr2List>* TextRefList;
