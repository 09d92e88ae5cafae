// Between drawing points and pixels of a view: the window and scale of a
// TDspView, turned by an angle about an axis (the paper centre).
#pragma once

#include "foundation/geometry.h"
#include "render/canvas.h"
#include "render/view_state.h"

struct TViewFrame {
  TDspView view;
  double angleDeg = 0;  // counter-clockwise
  double axisX = 0;
  double axisY = 0;

  // The pixel of a drawing point.
  TVec ToPixel(double x, double y) const;
  // The drawing point under a pixel.
  TVec ToDrawing(double px, double py) const;
  // Points of the turned frame (the frame the window lies in) to pixels and
  // drawing points, and back.
  TVec FramedToPixel(double fx, double fy) const;
  TVec PixelToFramed(double px, double py) const;
  TVec FramedToDrawing(double fx, double fy) const;
  TVec DrawingToFramed(double x, double y) const;
};

// The map that carries a picture rendered in frame `from` onto the pixels of
// frame `to`: each drawing point lands where `to` shows it. A picture shown
// this way stands in for the new one until that is rendered.
TAffine PictureMap(const TViewFrame& from, const TViewFrame& to);
