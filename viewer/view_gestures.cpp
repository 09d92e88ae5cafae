// Mouse gestures of the four modes: press, move and release in pixels of the
// drawing area become pans, zooms, rotations and function clicks.
#include <cmath>

#include "model/model_globals.h"
#include "viewer/jw_view.h"
#include "viewer/mouse_buttons.h"

namespace {

// A release this close to its press (in pixels) is a click.
constexpr double kClickPixels = 3;
// A zoom box or a rotation this short only recentres or straightens.
constexpr double kShortDragPixels = 10;
// Kinds the rotation may follow: lines and texts.
constexpr int kRotateKinds = 1 + 8 + 16;

// The direction of a line as the view straightens to it: a half turn is the
// same direction, and horizontal is 0.
double LineDirection(double dx, double dy) {
  double a = GetAngle(dx, dy);
  if (std::fabs(a) <= 1e-10 || std::fabs(a - kPi) <= 1e-10 || std::fabs(a - kTwoPi) <= 1e-10) return 0;
  if (a >= kPi) a -= kPi;
  return a;
}

// A text reads one way only: its full direction.
double TextDirection(double dx, double dy) {
  const double a = GetAngle(dx, dy);
  if (std::fabs(a) <= 1e-10 || std::fabs(a - kTwoPi) <= 1e-10) return 0;
  return a;
}

}  // namespace

TVec TJwView::Framed(double px, double py) const { return Frame().PixelToFramed(px, py); }

void TJwView::SetMouseL(const TVec& framed) {
  const TVec d = Frame().FramedToDrawing(framed.x, framed.y);
  MouseLX = d.x;
  MouseLY = d.y;
}

void TJwView::MyMouseDown(double x, double y, int bits) {
  if (JWtype == 0) return;
  SetMouseL(Framed(x, y));
  if ((MouseBtnState & (kBtnLeft | kBtnRight)) == 0) {
    MouseBtnX = x;
    MouseBtnY = y;
  }
  MouseBtnState |= bits;
  if ((MouseBtnState & kBtnPrimary) != 0 && DspMode == kDspMove) dragging_ = true;
}

void TJwView::MyMouseMove(double x, double y) {
  if (JWtype == 0) return;
  MouseX = x;
  MouseY = y;
  SetMouseL(Framed(x, y));
  const auto box = [&] {
    DrawRBx1 = MouseBtnX;
    DrawRBy1 = MouseBtnY;
    DrawRBx2 = x;
    DrawRBy2 = y;
    host_.dispRBBox(std::min(DrawRBx1, DrawRBx2), std::min(DrawRBy1, DrawRBy2), std::max(DrawRBx1, DrawRBx2),
                    std::max(DrawRBy1, DrawRBy2));
  };
  if ((MouseBtnState & kBtnRight) != 0) {
    box();
  } else if ((MouseBtnState & kBtnPrimary) != 0) {
    switch (DspMode) {
      case kDspMove: host_.dispDrag(x - MouseBtnX, y - MouseBtnY); break;
      case kDspZoom: box(); break;
      case kDspRotate:
        DrawRBx1 = MouseBtnX;
        DrawRBy1 = MouseBtnY;
        DrawRBx2 = x;
        DrawRBy2 = y;
        host_.dispRBLine(DrawRBx1, DrawRBy1, DrawRBx2, DrawRBy2);
        break;
      default: break;
    }
  }
}

// A click acts where the button went down.
void TJwView::MyMouseUp(double x, double y) {
  if (JWtype == 0) return;
  const TVec p = Framed(MouseBtnX, MouseBtnY);
  const TVec r = Framed(x, y);
  SetMouseL(p);
  host_.RubberBandOff();
  if (dragging_) {
    // The picture goes back in place; the new view takes over from here.
    host_.dispDrag(0, 0);
    dragging_ = false;
    // A resize during the drag waited for its end.
    if (view_.DspWidth != static_cast<int>(areaWidth_) || view_.DspHeight != static_cast<int>(areaHeight_)) {
      FitAreaKeepingCorner();
    }
  }
  const double s = view_.DspScale;
  if ((MouseBtnState & kBtnRight) != 0) {
    ZoomGesture(p, r);
  } else if ((MouseBtnState & kBtnPrimary) != 0) {
    const bool click = std::fabs(r.x - p.x) <= kClickPixels / s && std::fabs(r.y - p.y) <= kClickPixels / s;
    if (click) {
      switch (DspMode) {
        case kDspMove:
        case kDspZoom: dispMove(p.x, p.y); break;
        case kDspRotate: RotateToElement(); break;
        case kDspFunc: host_.MyFunc(MouseLX, MouseLY); break;
        default: break;
      }
    } else {
      switch (DspMode) {
        case kDspMove:
          view_.DspMinX += p.x - r.x;
          view_.DspMaxX += p.x - r.x;
          view_.DspMinY += p.y - r.y;
          view_.DspMaxY += p.y - r.y;
          host_.dispDraw();
          break;
        case kDspZoom: ZoomGesture(p, r); break;
        case kDspRotate: RotateDrag(p, r); break;
        default: break;
      }
    }
  }
  MouseBtnState = 0;
}

void TJwView::ZoomGesture(const TVec& p, const TVec& r) {
  const double small = kShortDragPixels / view_.DspScale;
  if (std::fabs(r.x - p.x) <= small || std::fabs(r.y - p.y) <= small) {
    dispMove(p.x, p.y);
  } else if (r.x > p.x && p.y > r.y) {
    dispZoom(p.x, p.y, r.x, r.y);
  } else if (p.x > r.x && r.y > p.y) {
    dispZoomDown(p.x, p.y, r.x, r.y);
  } else if (r.x > p.x && r.y > p.y) {
    dispBai(0, 0, 1);
  } else {
    dispZoomPap();
  }
}

void TJwView::RotateToElement() {
  const int id = jw_.SearchEnt(kRotateKinds, MouseLX, MouseLY);
  if (id < 0) return;
  const TEntJwNo& n = jw_.EntNo[static_cast<std::size_t>(id)];
  double a = 0;
  if (n.EntType == kJwLine) {
    const TEntJwwLine& e = jw_.EntLine[static_cast<std::size_t>(n.EntNo)];
    a = LineDirection(e.end_x - e.start_x, e.end_y - e.start_y);
  } else if (n.EntType == kJwMoji) {
    const TEntJwwMoji& e = jw_.EntMoji[static_cast<std::size_t>(n.EntNo)];
    a = TextDirection(e.end_x - e.start_x, e.end_y - e.start_y);
  } else {
    return;
  }
  DrawAng = 360 - a * 180 / kPi;
  dispZoomPap();
  host_.dispDrawRb1(id);
}

void TJwView::RotateDrag(const TVec& p, const TVec& r) {
  const double small = kShortDragPixels / view_.DspScale;
  if (std::fabs(r.x - p.x) <= small && std::fabs(r.y - p.y) <= small) {
    DrawAng = 0;
  } else {
    const double aR = GetAngle(r.x - PaperCenterX, r.y - PaperCenterY) * 180 / kPi;
    const double aP = GetAngle(p.x - PaperCenterX, p.y - PaperCenterY) * 180 / kPi;
    DrawAng = NormAngleDeg(DrawAng + aR - aP);
  }
  host_.dispDraw();
}

void TJwView::MyMouseWheel(double delta) {
  if (JWtype == 0) return;
  if (delta < 0) {
    dispMouseWheelDown();
  } else {
    dispMouseWheelUp();
  }
}

void TJwView::MyResized(double width, double height) {
  SetArea(width, height);
  if (JWtype == 0 || dragging_) return;
  if (fitWhenSized_) return dispZoomPap();
  FitAreaKeepingCorner();
  host_.dispDraw();
}

void TJwView::FitAreaKeepingCorner() {
  MeasureArea();
  view_.DspMaxX = view_.DspMinX + view_.DspWidth / view_.DspScale;
  view_.DspMinY = view_.DspMaxY - view_.DspHeight / view_.DspScale;
}
