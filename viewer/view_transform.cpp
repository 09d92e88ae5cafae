#include "viewer/view_transform.h"

#include <cmath>

namespace {

bool Turned(double angleDeg) { return std::fabs(angleDeg / 180 * kPi) > 1e-10; }

}  // namespace

TVec TViewFrame::FramedToPixel(double fx, double fy) const {
  return {(fx - view.DspMinX) * view.DspScale, view.DspHeight - (fy - view.DspMinY) * view.DspScale};
}

TVec TViewFrame::PixelToFramed(double px, double py) const {
  return {view.DspMinX + px / view.DspScale, view.DspMaxY - py / view.DspScale};
}

TVec TViewFrame::FramedToDrawing(double fx, double fy) const {
  if (!Turned(angleDeg)) return {fx, fy};
  TVec d;
  RotPoint(d.x, d.y, fx, fy, axisX, axisY, -angleDeg / 180 * kPi);
  return d;
}

TVec TViewFrame::DrawingToFramed(double x, double y) const {
  if (!Turned(angleDeg)) return {x, y};
  TVec f;
  RotPoint(f.x, f.y, x, y, axisX, axisY, angleDeg / 180 * kPi);
  return f;
}

TVec TViewFrame::ToPixel(double x, double y) const {
  const TVec f = DrawingToFramed(x, y);
  return FramedToPixel(f.x, f.y);
}

TVec TViewFrame::ToDrawing(double px, double py) const {
  const TVec f = PixelToFramed(px, py);
  return FramedToDrawing(f.x, f.y);
}

// Both frames are similarities of the drawing plane, so the map is fixed by
// where the picture's origin and two steps along its axes land (long steps,
// so that rounding in drawing coordinates hardly shows).
TAffine PictureMap(const TViewFrame& from, const TViewFrame& to) {
  constexpr double kStep = 1024;
  const auto land = [&](double px, double py) {
    const TVec d = from.ToDrawing(px, py);
    return to.ToPixel(d.x, d.y);
  };
  const TVec o = land(0, 0);
  const TVec ex = land(kStep, 0);
  const TVec ey = land(0, kStep);
  TAffine m;
  m.m11 = (ex.x - o.x) / kStep;
  m.m12 = (ex.y - o.y) / kStep;
  m.m21 = (ey.x - o.x) / kStep;
  m.m22 = (ey.y - o.y) / kStep;
  m.dx = o.x;
  m.dy = o.y;
  return m;
}
