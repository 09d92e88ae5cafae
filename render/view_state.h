// The view state: the window of drawing coordinates a picture shows, its
// scale and its size in pixels. The screen's own view is shared: the view
// panel writes it, the searches read it.
#pragma once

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

// The view of the screen; its fields also go by their own names. A render
// on another thread takes a copy in its own context (render/graph.h) and
// reads none of them.
extern TDspView DspView;
extern double& DspMinX;
extern double& DspMinY;
extern double& DspMaxX;
extern double& DspMaxY;
extern double& DspScale;
extern int& DspWidth;
extern int& DspHeight;
