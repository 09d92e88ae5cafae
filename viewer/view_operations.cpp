// View operations: zoom, pan and fit, each ending with a render.
#include <algorithm>
#include <cmath>

#include "model/model_globals.h"
#include "viewer/jw_view.h"

namespace {

// Pixels per millimetre the view keeps to: beyond these a drawing of
// kilometres or a micrometre detail would leave the range where a pixel
// still maps to a distinct double.
constexpr double kMinScale = 1e-9;
constexpr double kMaxScale = 1e9;

// A turn in degrees counts only above 1e-10 radians, so a straight view uses the unturned extents
// as they are.
bool Turned(double angleDeg) { return std::fabs(angleDeg / 180 * kPi) > 1e-10; }

}  // namespace

TJwView::TJwView(TDspView& view, const TJwData& jw, TJwViewHost& host) : view_(view), jw_(jw), host_(host) {}

// Only records the widget size; MeasureArea later copies it into the view as whole pixels, at
// least one.
void TJwView::SetArea(double width, double height) {
  areaWidth_ = width;
  areaHeight_ = height;
}

TViewFrame TJwView::Frame() const { return TViewFrame{view_, DrawAng, PaperCenterX, PaperCenterY}; }

void TJwView::Init() {
  MouseBtnState = 0;
  MouseBtnX = MouseBtnY = MouseX = MouseY = MouseLX = MouseLY = 0;
  DrawAng = 0;
  dragging_ = false;
  host_.RubberBandOff();
}

void TJwView::MeasureArea() {
  // At least one pixel: a collapsed widget must not divide by zero.
  view_.DspWidth = std::max(1, static_cast<int>(areaWidth_));
  view_.DspHeight = std::max(1, static_cast<int>(areaHeight_));
}

// Sets the scale and window around a centre from the view's current DspWidth and DspHeight; a
// non-finite centre changes nothing, and the scale is clamped to 1e-9..1e9. Example: 800 px wide
// at s = 2 spans cx - 200 to cx + 200.
void TJwView::CentreWindow(double cx, double cy, double s) {
  if (!std::isfinite(cx) || !std::isfinite(cy)) return;
  if (!(s > 0)) s = kMinScale;  // also NaN
  s = std::clamp(s, kMinScale, kMaxScale);
  view_.DspScale = s;
  view_.DspMinX = cx - view_.DspWidth / 2.0 / s;
  view_.DspMaxX = cx + view_.DspWidth / 2.0 / s;
  view_.DspMinY = cy - view_.DspHeight / 2.0 / s;
  view_.DspMaxY = cy + view_.DspHeight / 2.0 / s;
}

void TJwView::FramedExtents(double& minX, double& minY, double& maxX, double& maxY) const {
  minX = ZahyoMinX;
  minY = ZahyoMinY;
  maxX = ZahyoMaxX;
  maxY = ZahyoMaxY;
  if (!Turned(DrawAng)) return;
  // The window lies in the turned frame: fit the box of the turned corners.
  const TViewFrame f = Frame();
  // The first corner seeds all four bounds, overwriting the unturned box stored above.
  bool first = true;
  for (const double x : {ZahyoMinX, ZahyoMaxX}) {
    for (const double y : {ZahyoMinY, ZahyoMaxY}) {
      const TVec p = f.DrawingToFramed(x, y);
      minX = first ? p.x : std::min(minX, p.x);
      maxX = first ? p.x : std::max(maxX, p.x);
      minY = first ? p.y : std::min(minY, p.y);
      maxY = first ? p.y : std::max(maxY, p.y);
      first = false;
    }
  }
}

// A nonzero mwheel1 swaps the wheel's sense: up then scales by mwheel2, otherwise by its inverse.
void TJwView::dispMouseWheelUp() { dispMouseWheel(mwheel1 != 0 ? mwheel2 : 1 / mwheel2); }

void TJwView::dispMouseWheelDown() { dispMouseWheel(mwheel1 != 0 ? 1 / mwheel2 : mwheel2); }

// The drawing point under the mouse stays where it is.
void TJwView::dispMouseWheel(double r) {
  const double s = view_.DspScale;
  const double cx = (view_.DspMinX + view_.DspMaxX) / 2, cy = (view_.DspMinY + view_.DspMaxY) / 2;
  // The mouse pixel in framed units; y is flipped because pixels count down from the top edge.
  const double mx = view_.DspMinX + MouseX / s, my = view_.DspMaxY - MouseY / s;
  // The new centre is mx - (mx - cx) / r: with the mouse 100 mm right of centre and r = 2, the
  // centre lands 50 mm left of it, the same pixel gap at double scale.
  CentreWindow(cx + (mx - cx) - (mx - cx) / r, cy + (my - cy) - (my - cy) / r, s * r);
  host_.dispDraw();
}

void TJwView::dispMoveCenter() {
  MeasureArea();
  double minX, minY, maxX, maxY;
  FramedExtents(minX, minY, maxX, maxY);
  CentreWindow((minX + maxX) / 2, (minY + maxY) / 2, view_.DspScale);
  host_.dispDraw();
}

void TJwView::dispMoveLeft() { dispMoveFree(-1, 0, 0.2); }
void TJwView::dispMoveRight() { dispMoveFree(1, 0, 0.2); }
void TJwView::dispMoveUp() { dispMoveFree(0, 1, 0.2); }
void TJwView::dispMoveDown() { dispMoveFree(0, -1, 0.2); }

// Shifts the window by r of its own size per axis, so each arrow move above steps a fifth of the
// view.
void TJwView::dispMoveFree(double dx, double dy, double r) {
  const double sx = dx * r * std::fabs(view_.DspMaxX - view_.DspMinX);
  const double sy = dy * r * std::fabs(view_.DspMaxY - view_.DspMinY);
  view_.DspMinX += sx;
  view_.DspMaxX += sx;
  view_.DspMinY += sy;
  view_.DspMaxY += sy;
  host_.dispDraw();
}

// Zooms by r about the drawing area's middle by placing the mouse position there first.
void TJwView::dispCenter(double r) {
  MouseX = areaWidth_ / 2;
  MouseY = areaHeight_ / 2;
  dispMouseWheel(r);
}

void TJwView::dispBai(double px, double py, double bai) {
  MeasureArea();
  double minX, minY, maxX, maxY;
  FramedExtents(minX, minY, maxX, maxY);
  // Fits the extents into 90% of the area, then multiplies by bai; 1e-14 keeps an empty extent
  // from dividing by zero. Example: 1000 px over 500 mm gives 1.8 px/mm.
  const double s = std::min(view_.DspWidth / std::max(std::fabs(maxX - minX), 1e-14) * 0.9,
                            view_.DspHeight / std::max(std::fabs(maxY - minY), 1e-14) * 0.9) *
                   bai;
  CentreWindow((minX + maxX) / 2 + px / s, (minY + maxY) / 2 + py / s, s);
  host_.dispDraw();
}

void TJwView::dispMove(double x1, double y1) {
  MeasureArea();
  CentreWindow(x1, y1, view_.DspScale);
  host_.dispDraw();
}

void TJwView::dispMoveDx(double dx, double dy) {
  MeasureArea();
  // dx = 1 moves the centre by half the window width.
  const double cx = (view_.DspMinX + view_.DspMaxX) / 2 + dx * std::fabs(view_.DspMaxX - view_.DspMinX) / 2;
  const double cy = (view_.DspMinY + view_.DspMaxY) / 2 + dy * std::fabs(view_.DspMaxY - view_.DspMinY) / 2;
  CentreWindow(cx, cy, view_.DspScale);
  host_.dispDraw();
}

void TJwView::dispZoom(double x1, double y1, double x2, double y2) {
  MeasureArea();
  // The tighter axis wins so the whole box shows; box sides under 0.001 count as 0.001.
  const double s = std::min(view_.DspHeight / std::max(std::fabs(y2 - y1), 0.001),
                            view_.DspWidth / std::max(std::fabs(x2 - x1), 0.001));
  CentreWindow((x1 + x2) / 2, (y1 + y2) / 2, s);
  host_.dispDraw();
}

void TJwView::dispZoomDown(double x1, double y1, double x2, double y2) {
  MeasureArea();
  // When the window spans DspWidth / DspScale this is half the current scale; the box's size is
  // not used, only its middle.
  const double s = std::min(view_.DspWidth / (2 * (view_.DspMaxX - view_.DspMinX)),
                            view_.DspHeight / (2 * (view_.DspMaxY - view_.DspMinY)));
  CentreWindow((x1 + x2) / 2, (y1 + y2) / 2, s);
  host_.dispDraw();
}

void TJwView::dispZoomPap() {
  // A view fitted before its widget had a size (a page not shown yet) is
  // fitted again once it has one.
  fitWhenSized_ = areaWidth_ < 1 || areaHeight_ < 1;
  MeasureArea();
  // Fits the paper with a 5% margin, centred on the paper's centre.
  const double s = std::min(view_.DspHeight / std::max(1.05 * PaperHeight, 0.001),
                            view_.DspWidth / std::max(1.05 * PaperWidth, 0.001));
  CentreWindow(PaperCenterX, PaperCenterY, s);
  host_.dispDraw();
}
