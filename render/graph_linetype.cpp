// Jw_cad line types: dash patterns and wavy lines, with a pattern phase that
// continues across consecutive pieces of one element.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "foundation/clip.h"
#include "foundation/geometry.h"
#include "render/graph.h"

namespace {

// A pattern is walked along a line only while its pitch exceeds this share
// of the line's length. Taking a piece off the remaining length rounds by at
// most half a unit in the last place, so a pitch of at most kMaxSeg pieces
// still shortens it by more than half a pitch; beyond that (a line of 1e17
// with a pitch of 1, or one of infinite length) it could stop shrinking.
constexpr double kPatternPrecision = TjwvLtype::kMaxSeg * std::numeric_limits<double>::epsilon();

// Extent of the window projected on the direction (dirX, dirY) measured from
// (x0, y0): no point of the window lies outside [lo, hi] along it.
void WindowProjection(const TDspView& v, double x0, double y0, double dirX, double dirY, double& lo, double& hi) {
  const double xs[2] = {v.DspMinX, v.DspMaxX};
  const double ys[2] = {v.DspMinY, v.DspMaxY};
  lo = hi = (xs[0] - x0) * dirX + (ys[0] - y0) * dirY;
  for (double x : xs) {
    for (double y : ys) {
      const double t = (x - x0) * dirX + (y - y0) * dirY;
      lo = std::min(lo, t);
      hi = std::max(hi, t);
    }
  }
}

}  // namespace

// The dashes of one line on the device, clipped to the window as GLLine
// clips a line: a dash at most DrawMinTen long is a dot.
class TGraph::TDashes {
 public:
  // The line starts at (x, y), view rotation applied, and runs along the
  // unit vector (dirX, dirY); dashes are kept within the window v.
  TDashes(TGraph& g, const TDspView& v, double x, double y, double dirX, double dirY) : g_(g) {
    g.GLTransPt(x, y, x0_, y0_);
    stepX_ = dirX * v.DspScale;
    stepY_ = -dirY * v.DspScale;
    g.GLTransPt(v.DspMinX, v.DspMaxY, left_, top_);
    g.GLTransPt(v.DspMaxX, v.DspMinY, right_, bottom_);
    g.dashes_.clear();
  }

  // The dash from `from` to `to` drawing units along the line.
  void Add(double from, double to) {
    double x1 = x0_ + from * stepX_, y1 = y0_ + from * stepY_;
    double x2 = x0_ + to * stepX_, y2 = y0_ + to * stepY_;
    if (!(Inside(x1, y1) && Inside(x2, y2)) && ClipLine(x1, y1, x2, y2, left_, top_, right_, bottom_) == 2) return;
    if (std::fabs(x2 - x1) + std::fabs(y2 - y1) <= g_.DrawMinTen) {
      Draw();
      g_.GTen(x1, y1);
      return;
    }
    g_.dashes_.push_back({x1, y1, x2, y2});
  }

  void Draw() {
    if (!g_.dashes_.empty()) g_.C->DrawDashes(g_.Stroke, g_.dashes_);
    g_.dashes_.clear();
  }

 private:
  bool Inside(double x, double y) const {
    return x - left_ >= 1e-10 && x - right_ <= -1e-10 && y - top_ >= 1e-10 && y - bottom_ <= -1e-10;
  }

  TGraph& g_;
  double x0_ = 0, y0_ = 0, stepX_ = 0, stepY_ = 0;
  double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// The window a band's dashes are placed in: the view's, narrowed to the
// band's rows and a margin where a dash beyond them, drawn as a dot or
// with the widest pen, still cannot reach into them.
TDspView TGraph::DashWindow() const {
  TDspView window = View();
  int first, last;
  if (!Band(first, last) || !(window.DspScale > 0)) return window;
  const double margin = Stroke.thickness / 2 + DrawMinTen + 2;
  const auto rowY = [&](double row) { return window.DspMinY + (window.DspHeight - row) / window.DspScale; };
  window.DspMinY = std::max(window.DspMinY, rowY(last + margin));
  window.DspMaxY = std::min(window.DspMaxY, rowY(first - margin));
  return window;
}

void TGraph::GLSetDT() {
  LastLay = -1;
  LastTyp = -1;
  LastX = 0;
  LastY = 0;
  LastSeg = 0;
  LastLen = 0;
}

// The pattern of line type typ in drawing units for a line (or an arc's
// chords) of length total. Patterns in screen pixels are stretched to
// repeat a whole number of times along it, as Jw_cad's screen draws them.
// False when it is drawn solid.
bool TGraph::LinePattern(int typ, double total, TLinePattern& p) const {
  const TgraAttribute& att = Attributes();
  p.seg = att.GetAttrTypseg(typ);
  if (p.seg == 0) return false;
  att.GetAttrTyppat(typ, p.pa);
  p.amp = att.GetAttrTypamp(typ);
  p.pit = att.GetAttrTyppit(typ);
  const double s = View().DspScale;
  if (att.LtypePixels) {
    double unit = PixelRatio / s;
    const double repeats = std::floor(total / (p.pit * unit));
    if (repeats >= 1 && std::isfinite(repeats)) unit *= total / (repeats * p.pit * unit);
    for (int i = 0; i < p.seg; ++i) p.pa[i] *= unit;
    p.pit *= unit;
    p.amp *= PixelRatio / s;
  }
  // The negated tests also send NaN pitches to the solid line.
  if (!(p.pit * s > DrawMinTen)) return false;
  double gap = 0;
  if (std::fabs(p.amp) >= 1e-10) {
    gap = std::fabs(p.amp);
  } else {
    for (int i = 0; i < p.seg; ++i) {
      if (p.pa[i] < 0) gap = std::max(gap, -p.pa[i]);
    }
  }
  if (!(gap * s >= 0.5)) return false;
  // On screen a pen at least as wide as the widest gap closes every gap
  // with its round ends: the line shows solid.
  if (att.ScreenLook && std::fabs(p.amp) < 1e-10 && gap * s <= Stroke.thickness) return false;
  return Placeable(p, total);
}

// A pattern finer than a line's length can place is drawn solid.
bool TGraph::Placeable(const TLinePattern& p, double total) { return p.pit > kPatternPrecision * total; }

int TGraph::GLLineDT(int lay, int typ, double x1, double y1, double x2, double y2) {
  const double total = GetDist(x1, y1, x2, y2);
  TLinePattern pattern;
  if (!LinePattern(typ, total, pattern)) return GLLine(x1, y1, x2, y2);
  return DashLine(lay, typ, pattern, total, x1, y1, x2, y2);
}

int TGraph::DashLine(int lay, int typ, const TLinePattern& pattern, double total, double x1, double y1, double x2,
                     double y2) {
  const int seg = pattern.seg;
  const std::array<double, TjwvLtype::kMaxSeg>& pa = pattern.pa;
  const double pit = pattern.pit;
  const double amp = pattern.amp;
  const bool wave = std::fabs(amp) >= 1e-10;

  // Visibility and size of the whole segment.
  double rx1 = x1, ry1 = y1, rx2 = x2, ry2 = y2;
  RotView(rx1, ry1);
  RotView(rx2, ry2);
  if (!(std::isfinite(rx1) && std::isfinite(ry1) && std::isfinite(rx2) && std::isfinite(ry2))) return -1;
  double cx1 = rx1, cy1 = ry1, cx2 = rx2, cy2 = ry2;
  const TDspView& view = View();
  if (ClipLine(cx1, cy1, cx2, cy2, view.DspMinX, view.DspMinY, view.DspMaxX, view.DspMaxY) == 2) return -1;
  double sx1, sy1, sx2, sy2;
  GLTransPt(cx1, cy1, sx1, sy1);
  GLTransPt(cx2, cy2, sx2, sy2);
  const double len = std::fabs(sx2 - sx1) + std::fabs(sy2 - sy1);
  if (len <= DrawMinTen) {
    GTen(sx1, sy1);
    return 0;
  }
  const int result = SizeClass(len);

  // Phase: continue the previous line when this one starts at its end.
  int A = 0;
  double B = 0;
  if (lay == LastLay && typ == LastTyp && std::fabs(LastX - x1) <= 1e-10 && std::fabs(LastY - y1) <= 1e-10) {
    A = LastSeg;
    B = LastLen;
  }
  if (A >= seg || A < 0) {
    A = 0;
    B = 0;
  }

  double v = total;
  // Cosine and sine of the line's angle c, straight from its run and rise
  // (a line too short for an angle runs along x, as GetAngle has it).
  const bool point = SamePoint(x1, y1, x2, y2);
  const double cosC = point ? 1 : (x2 - x1) / total;
  const double sinC = point ? 0 : (y2 - y1) / total;
  double px = x1, py = y1;
  double wx = x1, wy = y1;  // previous wave vertex
  // The wave's sides: amp along c + pi/2 and along c - pi/2.
  const double upX = -amp * sinC, upY = amp * cosC;
  const double downX = amp * sinC, downY = -amp * cosC;

  // Pieces beyond the window's extent along the line are never visible, and
  // a whole pitch leaves the phase as it was: such stretches are skipped by
  // whole pitches, so a long line costs what its visible part costs.
  const double dirX = (rx2 - rx1) / (total > 0 ? total : 1), dirY = (ry2 - ry1) / (total > 0 ? total : 1);
  const TDspView window = DashWindow();
  double visLo, visHi;
  WindowProjection(window, rx1, ry1, dirX, dirY, visLo, visHi);
  auto skip = [&](double walked) {
    double shift = 0;
    if (walked + 2 * pit < visLo) {
      shift = std::floor((visLo - pit - walked) / pit) * pit;
    } else if (walked > visHi + pit && v > 2 * pit) {
      shift = std::floor((v - pit) / pit) * pit;
    }
    if (shift <= 0) return;
    px += shift * cosC;
    py += shift * sinC;
    wx += shift * cosC;
    wy += shift * sinC;
    v -= shift;
  };

  // Dashes are placed on the device directly, the line's start and its
  // step per drawing unit mapped once, and drawn in one call.
  TDashes dashes(*this, window, rx1, ry1, dirX, dirY);
  for (;;) {
    const double D = std::min(std::fabs(pa[A]) - B, v);
    if (!wave) {
      if (pa[A] >= 0) dashes.Add(total - v, total - v + D);
    } else {
      // A wave is drawn in drawing units, vertex after vertex.
      px += D * cosC;
      py += D * sinC;
      double vx = px, vy = py;
      if (v - D > 1e-10) {
        if (pa[A] > 0) {
          vx += upX;
          vy += upY;
        } else if (pa[A] < 0) {
          vx += downX;
          vy += downY;
        }
      }
      GLLine(wx, wy, vx, vy);
      wx = vx;
      wy = vy;
    }
    v -= D;
    if (v <= 1e-10) {
      B += D;
      break;
    }
    B = 0;
    if (++A >= seg) A = 0;
    skip(total - v);
  }
  dashes.Draw();

  LastLay = lay;
  LastTyp = typ;
  LastX = x2;
  LastY = y2;
  LastSeg = A;
  LastLen = B;
  return result;
}

int TGraph::GLEllipseArcDT(int lay, int typ, double cx, double cy, double r, double h, double a, double sa, double da) {
  double e = std::fabs(r * da);
  if (h > 1) e *= h;
  TLinePattern pattern;
  if (!LinePattern(typ, e, pattern)) return GLEllipseArc(cx, cy, r, h, a, sa, da);
  const double s = e * View().DspScale;
  if (s <= DrawMinTen) {
    RotView(cx, cy);
    if (!std::isfinite(cx) || !std::isfinite(cy) || OutCode(cx, cy) != 0) {
      return -1;
    }
    double sx, sy;
    GLTransPt(cx, cy, sx, sy);
    GTen(sx, sy);
    return 0;
  }
  const int result = SizeClass(s);
  int n = 72;
  if (s / 72 < 2) n = std::max(2, static_cast<int>(std::nearbyint(s / 2)));
  TTurnSteps t(sa, da / n);
  double px = 0, py = 0;
  bool anyDrawn = false;
  // The chords share the arc's pattern, its phase running on from chord to
  // chord.
  for (int k = 0; k <= n; ++k) {
    double x, y;
    EllipsePoint(cx, cy, r, h, a, t.Current(), x, y);
    if (k > 0) {
      const double chord = GetDist(px, py, x, y);
      const int drawn =
          Placeable(pattern, chord) ? DashLine(lay, typ, pattern, chord, px, py, x, y) : GLLine(px, py, x, y);
      if (drawn >= 0) anyDrawn = true;
    }
    px = x;
    py = y;
    t.Next();
  }
  return anyDrawn ? result : -1;
}
