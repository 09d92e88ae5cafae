#include "render/draw_candidates.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "render/graph.h"

namespace {

// Screen pixels that drawing adds around an element beyond its pens and
// waves: a point's dot of 1.5 pixels and a temporary point's ring of 2, and
// device pixels of antialiasing, round caps and dots placed at a pixel.
constexpr double kReachScreenPixels = 3;
constexpr double kReachDevicePixels = 2;

// What g draws: its window, cut to its band of rows, widened by margin, in
// drawing coordinates (the window lies in the frame turned by the view).
TIndexBox DrawnBox(const TGraph& g, double margin) {
  const TDspView& v = g.View();
  double minY = v.DspMinY, maxY = v.DspMaxY;
  int firstRow, lastRow;
  if (g.Band(firstRow, lastRow)) {
    minY = std::max(minY, v.DspMinY + (v.DspHeight - lastRow) / v.DspScale);
    maxY = std::min(maxY, v.DspMinY + (v.DspHeight - firstRow) / v.DspScale);
  }
  TIndexBox box{v.DspMinX - margin, minY - margin, v.DspMaxX + margin, maxY + margin};
  if (!(std::fabs(g.AxisAn) > 1e-10)) return box;
  TIndexBox turned{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const double x : {box.minX, box.maxX}) {
    for (const double y : {box.minY, box.maxY}) {
      double dx, dy;
      RotPoint(dx, dy, x, y, g.AxisOx, g.AxisOy, -g.AxisAn);
      turned.minX = std::min(turned.minX, dx);
      turned.minY = std::min(turned.minY, dy);
      turned.maxX = std::max(turned.maxX, dx);
      turned.maxY = std::max(turned.maxY, dy);
    }
  }
  return turned;
}

void VisitAll(std::size_t entries, TEntryBits& visit) {
  visit.assign((entries + 63) / 64, ~std::uint64_t{0});
  if (entries % 64 != 0) visit.back() = (std::uint64_t{1} << (entries % 64)) - 1;
}

}  // namespace

// The widest pen of the colour table (a miter reaches up to twice its width
// beyond a corner), the largest point dot and line-type wave, each in
// drawing units or in screen pixels as g's look has it.
double DrawnReach(const TJwData& jw, TGraph& g) {
  const TgraAttribute& a = g.Attributes();
  double pen = 0, dot = 0, wave = 0;
  for (int n = -1; n < a.jwvColN(); ++n) {
    pen = std::max(pen, std::fabs(a.GetAttrColwid_(n)));
    dot = std::max(dot, std::fabs(a.GetAttrColten_(n)));
  }
  for (int n = -1; n < a.jwvTypN(); ++n) wave = std::max(wave, std::fabs(a.GetAttrTypamp_(n)));
  const TStroke kept = g.Stroke;
  g.GLPenSet(pen);
  const double penPixels = g.Stroke.thickness;
  g.Stroke = kept;
  // Dots of a pen's width grow with their marker's scale, whatever the look.
  double drawing = dot + pen * jw.Index.PenDotScale();
  double screen = kReachScreenPixels;
  if (a.ScreenLook) {
    screen += pen;  // a point's dot
  } else {
    drawing += 2 * pen;
  }
  if (a.LtypePixels) {
    screen += wave;
  } else {
    drawing += wave;
  }
  const double pixels = 2 * penPixels + screen * g.PixelRatio + kReachDevicePixels;
  return drawing + pixels / g.View().DspScale;
}

void DrawCandidates(const TJwData& jw, TGraph& g, TEntryBits& visit) {
  if (!jw.Index.Covers(jw)) {
    VisitAll(jw.EntNo.size(), visit);
    return;
  }
  const TIndexBox box = DrawnBox(g, DrawnReach(jw, g));
  if (!(std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) && std::isfinite(box.maxY))) {
    VisitAll(jw.EntNo.size(), visit);
    return;
  }
  jw.Index.Query(box, visit);
}
