/*
 * Resolves each TGraph's view, attribute tables, reference texts and stop flag: a TGraph built
 * from a canvas alone reads the shared globals, while one built from a TRenderContext reads its
 * own copies. Drawing-coordinate points go through RotView, then GLTransPt, and reach the canvas C
 * through the G* device primitives. Those primitives draw shapes at most two pixels across as a
 * dot or a line. GLPenSet chooses a colour from the layer-group and layer states and hands it to
 * GPenSet, which sets Stroke, FillColor and the dot stroke br0 together, then sizes the stroke
 * width.
 */
#include "render/graph.h"

#include <algorithm>
#include <cmath>

#include "foundation/clip.h"
#include "foundation/geometry.h"
#include "model/model_globals.h"

std::unique_ptr<TGraph> Gra;

const TgraAttribute& GraphAttributes() {
  // Used while GraAtt is null, so Attributes() always has tables to return.
  static const TgraAttribute defaults;
  return GraAtt ? *GraAtt : defaults;
}

// shared_ stays true and view_ points at DspView, so every read follows the user-interface
// thread's current state.
TGraph::TGraph(TCanvas* Ca) : C(Ca) { br0 = TStroke{0xFF000000u, 1, TLineCap::Round, TLineJoin::Miter, TDash::Solid}; }

TGraph::TGraph(TCanvas* Ca, const TRenderContext& context)
    : C(Ca),
      shared_(false),
      ownView_(context.view),
      view_(&ownView_),
      attributes_(context.attributes),
      refList_(context.refList),
      stop_(context.stop),
      firstRow_(context.firstRow),
      lastRow_(context.lastRow),
      showPassDensity_(context.showPassDensity) {
  // A ratio of zero or below falls back to 1, so pen widths never collapse to nothing.
  PixelRatio = context.pixelRatio > 0 ? context.pixelRatio : 1;
  br0 = TStroke{0xFF000000u, 1, TLineCap::Round, TLineJoin::Miter, TDash::Solid};
}

const TgraAttribute& TGraph::Attributes() const {
  // A context TGraph whose attributes pointer is null also falls back to the shared tables.
  return shared_ || attributes_ == nullptr ? GraphAttributes() : *attributes_;
}

bool TGraph::Band(int& firstRow, int& lastRow) const {
  firstRow = firstRow_;
  lastRow = lastRow_;
  // With the defaults firstRow 0 and lastRow 0 this returns false, meaning every row is drawn.
  return lastRow_ > firstRow_;
}

const std::vector<TStr2List>* TGraph::RefList() const { return shared_ ? TextRefList : refList_; }

int TGraph::OutCode(double x, double y) const {
  const TDspView& v = View();
  return ClipOutCode(x, y, v.DspMinX, v.DspMinY, v.DspMaxX, v.DspMaxY);
}

// Angles within 1e-10 of zero count as unrotated, so RotView and GLRotTpd skip the trigonometry.
bool TGraph::Rotated() const { return std::fabs(AxisAn) > 1e-10; }

void TGraph::RotView(double& x, double& y) const {
  if (!Rotated()) return;
  // cos and sin are recomputed only when AxisAn changes. The cache fields are mutable so that
  // const callers can refresh them.
  if (AxisAn != rotAn_) {
    rotAn_ = AxisAn;
    rotCos_ = std::cos(AxisAn);
    rotSin_ = std::sin(AxisAn);
  }
  const double dx = x - AxisOx;
  const double dy = y - AxisOy;
  // Counter-clockwise rotation about (AxisOx, AxisOy): with the axis at the origin and AxisAn =
  // π/2, the point (1, 0) becomes (0, 1).
  x = AxisOx + dx * rotCos_ - dy * rotSin_;
  y = AxisOy + dx * rotSin_ + dy * rotCos_;
}

TVec TGraph::Turn(double a) const {
  if (a != turnAngle_) {
    turnAngle_ = a;
    turn_ = {std::cos(a), std::sin(a)};
  }
  return turn_;
}

int TGraph::SizeClass(double size) const {
  if (size <= DrawMinTan) return 1;
  if (size <= DrawMinCrs) return 2;
  return 3;
}

// With the defaults 2, 15 and 30, a 10 by 40 pixel box gives 1, because the first test that either
// side passes decides.
int TGraph::SizeClass(double w, double h) const {
  if (w <= DrawMinTen || h <= DrawMinTen) return 0;
  if (w <= DrawMinTan || h <= DrawMinTan) return 1;
  if (w <= DrawMinCrs || h <= DrawMinCrs) return 2;
  return 3;
}

void TGraph::DotAt(double x, double y) {
  RotView(x, y);
  double sx, sy;
  GLTransPt(x, y, sx, sy);
  GTen(sx, sy);
}

// ---------------------------------------------------------------------------
// Device primitives

void TGraph::GCls(std::uint32_t col) { C->Clear(col); }

void TGraph::GPenSet(std::uint32_t col, int typ, double wid) {
  TDash dash = TDash::Solid;
  switch (typ) {
    case 1: dash = TDash::Dash; break;
    case 2: dash = TDash::Dot; break;
    case 3: dash = TDash::DashDot; break;
    case 4: dash = TDash::DashDotDot; break;
    default: break;
  }
  Stroke = TStroke{col, wid, TLineCap::Round, TLineJoin::Miter, dash};
  FillColor = col;
  br0.color = col;
}

void TGraph::GLine(double x1, double y1, double x2, double y2) { C->DrawLine(Stroke, x1, y1, x2, y2); }

// A one-pixel-long line in br0 stands in for a dot, since the canvas is given no point primitive
// here.
void TGraph::GTen(double x, double y) { C->DrawLine(br0, x, y, x + 1, y); }

void TGraph::GBox(double x1, double y1, double x2, double y2) { GRBox(x1, y1, x2, y2, 0, 0); }

bool TGraph::GThinBox(double x1, double y1, double x2, double y2) {
  const bool thinX = std::fabs(x1 - x2) <= 2;
  const bool thinY = std::fabs(y1 - y2) <= 2;
  if (thinX && thinY) {
    GTen(x1, y1);
  } else if (thinX) {
    GLine(x1, y1, x1, y2);
  } else if (thinY) {
    GLine(x1, y1, x2, y1);
  } else {
    return false;
  }
  return true;
}

void TGraph::GRBox(double x1, double y1, double x2, double y2, double rx, double ry) {
  if (!GThinBox(x1, y1, x2, y2)) C->DrawRect(Stroke, x1, y1, x2, y2, rx, ry);
}

void TGraph::GCircle(double x, double y, double r) {
  if (r <= 2) {
    GTen(x, y);
  } else {
    C->DrawEllipse(Stroke, x - r, y - r, x + r, y + r);
  }
}

void TGraph::GEllipse(double x1, double y1, double x2, double y2) {
  if (!GThinBox(x1, y1, x2, y2)) C->DrawEllipse(Stroke, x1, y1, x2, y2);
}

// The canvas's angles run clockwise on the device: it is given -sa and -da so
// the arc runs counter-clockwise as seen.
void TGraph::GArc(double x, double y, double r, double sa, double da) {
  if (r <= 2) {
    GTen(x, y);
  } else {
    // With sa = 0 and da = π/2, the canvas gets 0 and −π/2, which it sweeps clockwise on the
    // device, so the arc appears counter-clockwise.
    C->DrawArc(Stroke, x, y, r, r, -sa, -da);
  }
}

void TGraph::GEllipseArc(double x, double y, double rx, double ry, double sa, double da) {
  if (rx <= 2 && ry <= 2) {
    GTen(x, y);
  } else if (rx <= 2) {
    GLine(x, y - ry, x, y + ry);
  } else if (ry <= 2) {
    GLine(x - rx, y, x + rx, y);
  } else {
    C->DrawArc(Stroke, x, y, rx, ry, -sa, -da);
  }
}

void TGraph::GPolyline() {
  if (PolyPtsN() >= 2) C->DrawPolyline(Stroke, PolyPts);
}

void TGraph::GPolygon() {
  if (PolyPtsN() < 3) return;
  const TPolyPt first = PolyPts.front();
  const TPolyPt last = PolyPts.back();
  // Appends the first point when the ring is not closed, so PolyPts grows by one for the caller.
  if (std::fabs(last.x - first.x) > 1e-6 || std::fabs(last.y - first.y) > 1e-6) PolyPts.push_back(first);
  C->DrawPolygon(Stroke, PolyPts);
}

void TGraph::GSolid() {
  if (PolyPtsN() >= 3) C->FillPolygon(FillColor, PolyPts);
}

// ---------------------------------------------------------------------------
// Pens

void TGraph::GLPenSet(int lay, int col, int typ, double wid) {
  (void)typ;  // patterns are drawn by the line-type methods, never by the stroke
  const TgraAttribute& att = Attributes();
  // Out-of-range layers fall back to layer 0. The group is lay / 16, so layer 37 lies in group 2.
  if (lay < 0 || lay > 255) lay = 0;
  std::uint32_t colour;
  const int g = att.GetAttrGLayerState(lay / 16);
  // Group state 0 paints in the background colour and 1 in grey. Only a fully shown group lets the
  // layer state and then the pen colour col decide.
  if (g == 0) {
    colour = att.GetBackColor();
  } else if (g == 1) {
    colour = att.GetGrayColor();
  } else {
    colour = att.GetAttrColcol(col);
    const int s = att.GetAttrLayerState(lay);
    if (s == 0) {
      colour = att.GetBackColor();
    } else if (s == 1) {
      colour = att.GetGrayColor();
    }
  }
  // All-in-one-colour mode overrides every state-derived colour.
  if (att.GetAll1ColorState()) colour = att.GetAll1Color();
  GPenSet(colour, 0, 1);
  GLPenSet(wid);
}

void TGraph::GLPenSet(int lay, int col, int typ, double wid, std::uint32_t dcol) {
  GLPenSet(lay, col, typ, wid);
  // dcol is applied after the attribute colour, so it wins even over all-in-one colour. It changes
  // only Stroke and FillColor.
  if (dcol != 0) {
    Stroke.color = dcol;
    FillColor = dcol;
  }
}

void TGraph::GLPenSet(double wid) {
  double w = 1;
  if (Attributes().ScreenLook) {
    // Screen pixels at every zoom.
    w = std::max(1.0, std::nearbyint(wid)) * PixelRatio;
    if (!(w <= 400)) w = 400;  // also NaN
  } else if (Attributes().GetDisplayMode()) {
    // Width in drawing units times scale: 0.5 at DspScale 3 gives 1.5, rounded to 2.
    w = wid * View().DspScale;
    if (!(w > 1)) w = 1;  // also catches NaN
    if (w > 400) w = 400;
    w = std::nearbyint(w);  // to nearest, ties to even
  }
  Stroke.thickness = w;
  // The screen's one-pixel pen has no caps: a dash ends where it ends.
  Stroke.cap = Attributes().ScreenLook && w <= PixelRatio ? TLineCap::Flat : TLineCap::Round;
}

// ---------------------------------------------------------------------------
// World transform

void TGraph::GLTransPt(double x1, double y1, double& x2, double& y2) const {
  const TDspView& v = View();
  x2 = (x1 - v.DspMinX) * v.DspScale;
  // Device y grows downward: with DspMinY 0, scale 2 and height 600, y = 100 maps to 400.
  y2 = v.DspHeight - (y1 - v.DspMinY) * v.DspScale;
}

void TGraph::DeviceBox(double minX, double minY, double maxX, double maxY, double& x0, double& y0, double& x1,
                       double& y1) const {
  x0 = y0 = INFINITY;
  x1 = y1 = -INFINITY;
  // All four corners are transformed because rotation can carry any corner to the extreme.
  for (const double x : {minX, maxX}) {
    for (const double y : {minY, maxY}) {
      double rx = x, ry = y, sx, sy;
      RotView(rx, ry);
      GLTransPt(rx, ry, sx, sy);
      x0 = std::min(x0, sx);
      y0 = std::min(y0, sy);
      x1 = std::max(x1, sx);
      y1 = std::max(y1, sy);
    }
  }
}

void TGraph::GLRotTpd() {
  if (!Rotated()) return;
  // Rotates the caller's DrawPts in place, before any primitive transforms them to the device.
  for (TVec& p : DrawPts) RotView(p.x, p.y);
}
