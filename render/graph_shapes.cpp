// Segments, rectangles, ellipses, polylines and solids in drawing coordinates.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "formats/jww/jww_records.h"
#include "foundation/clip.h"
#include "foundation/curves.h"
#include "foundation/geometry.h"
#include "render/graph.h"

namespace {

constexpr double kStep5Deg = 0.08726646259971647;
constexpr int kEllipseChords = 72;
// How many window sizes a corner of a solid may lie beyond the window before
// the solid is cut: device points are floats, which far corners overflow.
constexpr double kSolidReach = 64;

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

int WindowOutCode(const TDspView& v, double x, double y) {
  return ClipOutCode(x, y, v.DspMinX, v.DspMinY, v.DspMaxX, v.DspMaxY);
}

// Inside the window as the outcodes see it (an edge counts as outside).
bool Inside(const TDspView& v, double x, double y) {
  return x - v.DspMinX >= 1e-10 && x - v.DspMaxX <= -1e-10 && y - v.DspMinY >= 1e-10 && y - v.DspMaxY <= -1e-10;
}

// The outcode all points share (0 when they do not all lie beyond one
// edge), or -1 when one of them is NaN or infinite: nothing of such a shape
// can be placed on screen.
int CommonOutCode(const TDspView& v, const std::vector<TVec>& pts) {
  int common = 0xF;
  for (const TVec& p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
    common &= WindowOutCode(v, p.x, p.y);
  }
  return common;
}

bool AllInside(const TDspView& v, const std::vector<TVec>& pts) {
  return std::all_of(pts.begin(), pts.end(), [&](const TVec& p) { return Inside(v, p.x, p.y); });
}

// ClipLine against the window; a segment with both ends inside, the common
// case, needs no call.
int WindowClip(const TDspView& v, double& x1, double& y1, double& x2, double& y2) {
  if (Inside(v, x1, y1) && Inside(v, x2, y2)) return 0;
  return ClipLine(x1, y1, x2, y2, v.DspMinX, v.DspMinY, v.DspMaxX, v.DspMaxY);
}

// Cosine and sine of the parameters of a whole ellipse, 0 to 360 degrees
// in steps of 5 accumulated as the loops over them used to: the very values
// computing them for every ellipse gave.
const std::array<TVec, kEllipseChords + 1>& WholeTurn() {
  static const std::array<TVec, kEllipseChords + 1> turn = [] {
    std::array<TVec, kEllipseChords + 1> points{};
    double t = 0;
    for (TVec& p : points) {
      p = {std::cos(t), std::sin(t)};
      t += kStep5Deg;
    }
    return points;
  }();
  return turn;
}

// Cuts a solid with a corner more than kSolidReach windows beyond the
// window to a box that far around it: what shows stays the same.
void CutFarCorners(const TDspView& v, std::vector<TVec>& pts) {
  const double mx = kSolidReach * (v.DspMaxX - v.DspMinX), my = kSolidReach * (v.DspMaxY - v.DspMinY);
  const double xmin = v.DspMinX - mx, xmax = v.DspMaxX + mx, ymin = v.DspMinY - my, ymax = v.DspMaxY + my;
  const bool near = std::all_of(
      pts.begin(), pts.end(), [&](const TVec& p) { return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax; });
  if (!near) ClipPolygon(pts, xmin, ymin, xmax, ymax);
}

}  // namespace

// The turn by the tilt about the origin, as RotX and RotY make it, with the
// tilt's cosine and sine kept while it stays the same (73 points a shape).
void TGraph::EllipsePoint(double cx, double cy, double r, double h, double a, double t, double& x, double& y) const {
  EllipsePoint(cx, cy, r, h, a, TVec{std::cos(t), std::sin(t)}, x, y);
}

void TGraph::EllipsePoint(double cx, double cy, double r, double h, double a, TVec cosSinT, double& x,
                          double& y) const {
  if (a != tiltAn_) {
    tiltAn_ = a;
    tiltCos_ = std::cos(a);
    tiltSin_ = std::sin(a);
  }
  const double lx = r * cosSinT.x;
  const double ly = r * h * cosSinT.y;
  x = (lx * tiltCos_ - ly * tiltSin_) + cx;
  y = (lx * tiltSin_ + ly * tiltCos_) + cy;
}

int TGraph::GLLine(double x1, double y1, double x2, double y2) {
  RotView(x1, y1);
  RotView(x2, y2);
  // Nothing of a segment with a NaN or infinite end can be placed on screen.
  if (!Finite(x1, y1, x2, y2)) return -1;
  if (WindowClip(View(), x1, y1, x2, y2) == 2) return -1;
  double sx1, sy1, sx2, sy2;
  GLTransPt(x1, y1, sx1, sy1);
  GLTransPt(x2, y2, sx2, sy2);
  const double len = std::fabs(sx2 - sx1) + std::fabs(sy2 - sy1);
  if (len <= DrawMinTen) {
    GTen(sx1, sy1);
    return 0;
  }
  GLine(sx1, sy1, sx2, sy2);
  return SizeClass(len);
}

int TGraph::GLBox(double x1, double y1, double x2, double y2) {
  if (!Finite(x1, y1, x2, y2)) return -1;
  if (!Rotated()) {
    const TDspView& v = View();
    const int code = ClipLineCode(x1, y1, x2, y2, v.DspMinX, v.DspMinY, v.DspMaxX, v.DspMaxY);
    if (code == 2) return -1;
    if (code == 0) {
      double sx1, sy1, sx2, sy2;
      GLTransPt(x1, y1, sx1, sy1);
      GLTransPt(x2, y2, sx2, sy2);
      const double len = std::fabs(sx2 - sx1) + std::fabs(sy2 - sy1);
      if (len <= DrawMinTen) {
        GTen(sx1, sy1);
        return 0;
      }
      GBox(sx1, sy1, sx2, sy2);
      return SizeClass(len);
    }
  }
  DrawPts.assign({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
  GLRotTpd();
  const int result = GLPolyline();
  DrawPts.clear();
  return result;
}

int TGraph::GLBoxA(double x1, double y1, double x2, double y2, double a) {
  auto corner = [&](double x, double y) { return TVec{RotX(x, y, x1, y1, a), RotY(x, y, x1, y1, a)}; };
  DrawPts.assign({{x1, y1}, corner(x2, y1), corner(x2, y2), corner(x1, y2), {x1, y1}});
  GLRotTpd();
  const int result = GLPolyline();
  DrawPts.clear();
  return result;
}

// What an ellipse or an arc of it can show, known before any point of it is
// computed: -1 when its box lies beyond the window (every chord lies inside
// the box), 0 when it is at most a dot long (what the polyline draws then:
// a dot at the end of the arc), else 1 to draw it.
int TGraph::EllipseReach(double cx, double cy, double r, double h, double a, double sweep, double endT) {
  const double reach = std::fabs(r) * std::max(1.0, std::fabs(h));
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(reach)) return 1;  // the polyline decides
  double fx = cx, fy = cy;
  RotView(fx, fy);
  const TDspView& v = View();
  if (fx + reach < v.DspMinX || fx - reach > v.DspMaxX || fy + reach < v.DspMinY || fy - reach > v.DspMaxY) return -1;
  if (std::fabs(sweep) * reach * v.DspScale > DrawMinTen) return 1;
  double ex, ey;
  EllipsePoint(cx, cy, r, h, a, endT, ex, ey);
  RotView(ex, ey);
  // An end past every number (start and sweep near the largest doubles
  // add up to infinity) is nowhere: no outcode tells that of NaN.
  if (!std::isfinite(ex) || !std::isfinite(ey) || WindowOutCode(v, ex, ey) != 0) return -1;
  double sx, sy;
  GLTransPt(ex, ey, sx, sy);
  GTen(sx, sy);
  return 0;
}

int TGraph::GLEllipse(double cx, double cy, double r, double h, double a) {
  if (const int reach = EllipseReach(cx, cy, r, h, a, kTwoPi, 0); reach <= 0) return reach;
  DrawPts.clear();
  for (const TVec& cosSinT : WholeTurn()) {
    double x, y;
    EllipsePoint(cx, cy, r, h, a, cosSinT, x, y);
    DrawPts.push_back({x, y});
  }
  GLRotTpd();
  const int result = GLPolyline();
  DrawPts.clear();
  return result;
}

int TGraph::GLEllipseArc(double cx, double cy, double r, double h, double a, double sa, double da) {
  if (std::isfinite(sa) && std::isfinite(da)) {
    if (const int reach = EllipseReach(cx, cy, r, h, a, da, sa + da); reach <= 0) return reach;
  }
  DrawPts.clear();
  TTurnSteps t(sa, da / kEllipseChords);
  for (int k = 0; k <= kEllipseChords; ++k) {
    double x, y;
    EllipsePoint(cx, cy, r, h, a, t.Current(), x, y);
    DrawPts.push_back({x, y});
    t.Next();
  }
  GLRotTpd();
  const int result = GLPolyline();
  DrawPts.clear();
  return result;
}

int TGraph::GLPolyline() {
  const int n = DrawPtsN();
  if (n <= 1) return -2;
  if (AllInside(View(), DrawPts)) return DrawInside(false);
  if (CommonOutCode(View(), DrawPts) != 0) return -1;

  double total = 0;
  int rejected = 0;
  double lastEndX = 0, lastEndY = 0;  // end of the last edge as clipping left it
  double dotX = 0, dotY = 0;          // screen end of the last edge not rejected
  for (int i = 1; i < n; ++i) {
    double x1 = DrawPts[i - 1].x, y1 = DrawPts[i - 1].y, x2 = DrawPts[i].x, y2 = DrawPts[i].y;
    const int r = WindowClip(View(), x1, y1, x2, y2);
    lastEndX = x2;
    lastEndY = y2;
    if (r == 2) {
      ++rejected;
      continue;
    }
    double sx1, sy1;
    GLTransPt(x1, y1, sx1, sy1);
    GLTransPt(x2, y2, dotX, dotY);
    total += std::sqrt((dotX - sx1) * (dotX - sx1) + (dotY - sy1) * (dotY - sy1));
  }
  if (rejected == n - 1) return -1;
  if (total <= DrawMinTen) {
    if (WindowOutCode(View(), lastEndX, lastEndY) == 0) GTen(dotX, dotY);
    return 0;
  }
  const int result = SizeClass(total);

  // A polyline that leaves and re-enters the window becomes separate paths.
  PolyPts.clear();
  for (int i = 1; i < n; ++i) {
    double x1 = DrawPts[i - 1].x, y1 = DrawPts[i - 1].y, x2 = DrawPts[i].x, y2 = DrawPts[i].y;
    const int r = WindowClip(View(), x1, y1, x2, y2);
    if (r != 2) {
      double sx, sy;
      if (PolyPts.empty()) {
        GLTransPt(x1, y1, sx, sy);
        PolyPts.push_back({static_cast<float>(sx), static_cast<float>(sy)});
      }
      GLTransPt(x2, y2, sx, sy);
      PolyPts.push_back({static_cast<float>(sx), static_cast<float>(sy)});
    }
    if (r != 0) {
      GPolyline();
      PolyPts.clear();
    }
  }
  GPolyline();
  PolyPts.clear();
  return result;
}

// GLPolyline or GLSolid (fill) of points all inside the window: no edge is
// clipped, so each point is mapped once, into PolyPts as it goes.
int TGraph::DrawInside(bool fill) {
  PolyPts.clear();
  double total = 0, px = 0, py = 0;
  for (const TVec& p : DrawPts) {
    double sx, sy;
    GLTransPt(p.x, p.y, sx, sy);
    if (!PolyPts.empty()) total += std::sqrt((sx - px) * (sx - px) + (sy - py) * (sy - py));
    PolyPts.push_back({static_cast<float>(sx), static_cast<float>(sy)});
    px = sx;
    py = sy;
  }
  if (total <= DrawMinTen) {
    PolyPts.clear();
    GTen(px, py);
    return 0;
  }
  if (fill) {
    GSolid();
  } else {
    GPolyline();
  }
  PolyPts.clear();
  return SizeClass(total);
}

int TGraph::GLSolid() {
  if (DrawPtsN() <= 2) return -2;
  const TVec first = DrawPts.front();
  if (!SamePoint(first.x, first.y, DrawPts.back().x, DrawPts.back().y)) DrawPts.push_back(first);
  const int n = DrawPtsN();
  if (AllInside(View(), DrawPts)) return DrawInside(true);
  if (CommonOutCode(View(), DrawPts) != 0) return -1;

  double total = 0;
  bool anyEdge = false;
  double lastEndX = 0, lastEndY = 0;
  double dotX = 0, dotY = 0;
  for (int i = 1; i < n; ++i) {
    double x1 = DrawPts[i - 1].x, y1 = DrawPts[i - 1].y, x2 = DrawPts[i].x, y2 = DrawPts[i].y;
    const int r = WindowClip(View(), x1, y1, x2, y2);
    lastEndX = x2;
    lastEndY = y2;
    if (r == 2) continue;
    anyEdge = true;
    double sx1, sy1;
    GLTransPt(x1, y1, sx1, sy1);
    GLTransPt(x2, y2, dotX, dotY);
    total += std::sqrt((dotX - sx1) * (dotX - sx1) + (dotY - sy1) * (dotY - sy1));
  }
  int result;
  if (!anyEdge) {
    // No edge crosses the window: the solid either misses it or covers it
    // whole, and then the window must be filled (a zoomed-in floor area).
    const double cx = (View().DspMinX + View().DspMaxX) / 2;
    const double cy = (View().DspMinY + View().DspMaxY) / 2;
    if (!PtInPolygon(cx, cy, DrawPts)) return 0;
    result = 3;
  } else {
    if (total <= DrawMinTen) {
      if (WindowOutCode(View(), lastEndX, lastEndY) == 0) GTen(dotX, dotY);
      return 0;
    }
    result = SizeClass(total);
  }
  CutFarCorners(View(), DrawPts);
  PolyPts.clear();
  for (const TVec& p : DrawPts) {
    double sx, sy;
    GLTransPt(p.x, p.y, sx, sy);
    PolyPts.push_back({static_cast<float>(sx), static_cast<float>(sy)});
  }
  GSolid();
  PolyPts.clear();
  return result;
}

int TGraph::GLSolidCircle(double cx, double cy, double r) {
  if (r * View().DspScale <= DrawMinTen) {
    RotView(cx, cy);
    if (!Inside(View(), cx, cy)) return -1;  // also a NaN centre
    double sx, sy;
    GLTransPt(cx, cy, sx, sy);
    GTen(sx, sy);
    return 0;
  }
  DrawPts.clear();
  for (const TVec& cosSinT : WholeTurn()) DrawPts.push_back({cx + r * cosSinT.x, cy + r * cosSinT.y});
  GLRotTpd();
  const int result = GLSolid();
  DrawPts.clear();
  return result;
}

int TGraph::GLSolidArc(int sty, double cx, double cy, double r, double h, double a, double sa, double da, double zf) {
  auto is = [](double value, double target) { return std::fabs(value - target) <= 1e-14; };
  auto addPoint = [&](double rr, double hh, double t) {
    double x, y;
    EllipsePoint(cx, cy, rr, hh, a, t, x, y);
    DrawPts.push_back({x, y});
  };
  auto addFull = [&] {
    for (const TVec& cosSinT : WholeTurn()) {
      double x, y;
      EllipsePoint(cx, cy, r, h, a, cosSinT, x, y);
      DrawPts.push_back({x, y});
    }
  };
  auto addArc = [&](double rr, double hh, double start, double step) {
    double t = start;
    for (int k = 0; k <= kEllipseChords; ++k) {
      addPoint(rr, hh, t);
      t += step;
    }
  };
  const double step = da / kEllipseChords;

  DrawPts.clear();
  bool outline = false;
  if (sty == kArcSolid) {
    if (is(zf, 100)) {
      addFull();
    } else if (is(zf, 0)) {
      DrawPts.push_back({cx, cy});
      addArc(r, h, sa, step);
      DrawPts.push_back({cx, cy});
    } else if (is(zf, 5)) {
      addArc(r, h, sa, step);
      DrawPts.push_back(DrawPts.front());
    } else {
      double sx, sy, ex, ey, tx, ty;
      EllipseArcPoints(cx, cy, r, h, sa, da, a, sx, sy, ex, ey, tx, ty);
      DrawPts.push_back({tx, ty});
      addArc(r, h, sa, step);
      DrawPts.push_back({tx, ty});
    }
  } else if (sty == kRingSolid1 || sty == kRingSolid2) {
    // 106 keeps the band equally wide on both axes. An inner radius of 0
    // collapses the inner edge to the centre whatever its flatness.
    double innerH = h;
    if (sty == kRingSolid2 && !is(zf, 0)) innerH = (r * h - r) / zf + 1;
    addArc(r, h, sa, step);
    addArc(zf, innerH, sa + da, -step);
    DrawPts.push_back(DrawPts.front());
  } else if (sty == kCircumferenceSolid) {
    outline = true;
    if (is(zf, 100)) {
      addFull();
    } else {
      addArc(r, h, sa, step);
    }
  } else {
    return -2;
  }
  GLRotTpd();
  const int result = outline ? GLPolyline() : GLSolid();
  DrawPts.clear();
  return result;
}
