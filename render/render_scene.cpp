#include "render/render_scene.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "model/model_globals.h"
#include "render/view_state.h"
#include "render/attributes.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kPaperFrameBlue = 0xFF0000FFu;
constexpr int kPaperFrameDash = 1;
constexpr double kPaperFramePixels = 3;
// Print mode turns pens that are pure white (invisible on paper) black.
constexpr int kPrintWhiteThreshold = 0;

void CentreWindow(TDspView& v, double cx, double cy, double scale) {
  v.DspScale = scale;
  v.DspMinX = cx - v.DspWidth / 2.0 / scale;
  v.DspMaxX = cx + v.DspWidth / 2.0 / scale;
  v.DspMinY = cy - v.DspHeight / 2.0 / scale;
  v.DspMaxY = cy + v.DspHeight / 2.0 / scale;
}

// dispZoomPap: the paper with 5 % to spare, centred on the paper centre
// (the rotation axis, so the paper stays centred at any angle).
void FitPaper(TDspView& v) {
  const double s =
      std::min(v.DspHeight / std::max(1.05 * PaperHeight, 0.001), v.DspWidth / std::max(1.05 * PaperWidth, 0.001));
  CentreWindow(v, PaperCenterX, PaperCenterY, s);
}

// dispBai(0, 0, 1): the extents with 10 % to spare. The window lies in the
// rotated frame, so the extents are turned about the paper centre first.
void FitExtents(TDspView& v, double angle) {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const double x : {ZahyoMinX, ZahyoMaxX}) {
    for (const double y : {ZahyoMinY, ZahyoMaxY}) {
      double rx = x, ry = y;
      if (std::fabs(angle) > 1e-10) RotPoint(rx, ry, x, y, PaperCenterX, PaperCenterY, angle);
      minX = first ? rx : std::min(minX, rx);
      maxX = first ? rx : std::max(maxX, rx);
      minY = first ? ry : std::min(minY, ry);
      maxY = first ? ry : std::max(maxY, ry);
      first = false;
    }
  }
  const double s = std::min(v.DspWidth / std::max(std::fabs(maxX - minX), 1e-14) * 0.9,
                            v.DspHeight / std::max(std::fabs(maxY - minY), 1e-14) * 0.9);
  CentreWindow(v, (minX + maxX) / 2, (minY + maxY) / 2, s);
}

double Radians(double deg) { return deg / 180 * kPi; }

// Grid dots this close on screen or closer are left out, and a view shows
// at most this many: a grid finer than the eye would see is no grid.
constexpr double kMinGridPixels = 2;
constexpr long kMaxGridDots = 250000;

// The drawing's display grid: a dot of the foreground colour at every grid
// point in the window, while the points lie far enough apart.
void DrawGrid(TGraph& g, const TJwGrid& grid, std::uint32_t colour) {
  if (grid.mode == 0 || !(grid.dx > 0) || !(grid.dy > 0)) return;
  const TDspView& v = g.View();
  const double apart = std::min(grid.dx, grid.dy) * v.DspScale / g.PixelRatio;
  if (!(apart >= std::max(grid.minPixels, kMinGridPixels))) return;
  // The window's corners in drawing coordinates: the grid lies in the
  // drawing, the window in the turned frame.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const double x : {v.DspMinX, v.DspMaxX}) {
    for (const double y : {v.DspMinY, v.DspMaxY}) {
      double dx = x, dy = y;
      if (std::fabs(g.AxisAn) > 1e-10) RotPoint(dx, dy, x, y, g.AxisOx, g.AxisOy, -g.AxisAn);
      minX = first ? dx : std::min(minX, dx);
      maxX = first ? dx : std::max(maxX, dx);
      minY = first ? dy : std::min(minY, dy);
      maxY = first ? dy : std::max(maxY, dy);
      first = false;
    }
  }
  const double i0 = std::ceil((minX - grid.ox) / grid.dx), i1 = std::floor((maxX - grid.ox) / grid.dx);
  const double j0 = std::ceil((minY - grid.oy) / grid.dy), j1 = std::floor((maxY - grid.oy) / grid.dy);
  // The negated test also refuses counts that are not numbers (an origin
  // at infinity).
  const double columnCount = i1 - i0 + 1, rowCount = j1 - j0 + 1;
  if (!(columnCount >= 1 && rowCount >= 1 && columnCount * rowCount <= kMaxGridDots)) return;
  // Counted in whole steps from the first: far from the grid's origin a
  // double that is stepped by one may no longer change.
  const auto columns = static_cast<long>(columnCount), rows = static_cast<long>(rowCount);
  g.GPenSet(colour, 0, 1);
  for (long i = 0; i < columns; ++i) {
    for (long j = 0; j < rows; ++j) {
      double x = grid.ox + (i0 + static_cast<double>(i)) * grid.dx;
      double y = grid.oy + (j0 + static_cast<double>(j)) * grid.dy;
      if (std::fabs(g.AxisAn) > 1e-10) RotPoint(x, y, x, y, g.AxisOx, g.AxisOy, g.AxisAn);
      double sx, sy;
      g.GLTransPt(x, y, sx, sy);
      g.GTen(sx, sy);
    }
  }
}

// The attribute settings of print mode; thresholds the caller set (a black
// print) are kept.
TgraAttribute PrintAttributes(const TgraAttribute& screen) {
  TgraAttribute a = screen;
  a.SetBackColor(0);
  int sk0 = 0, sk1 = 0, sk2 = 0;
  if (!a.GetPrintMode(sk0, sk1, sk2)) a.SetPrintMode(true, -1, kPrintWhiteThreshold, kPrintWhiteThreshold);
  a.SetDispHojo(0);
  return a;
}

}  // namespace

TDspView FittedView(const TRenderOptions& o) {
  TDspView v;
  v.DspWidth = std::max(o.width, 1);
  v.DspHeight = std::max(o.height, 1);
  if (o.fit == TRenderFit::Drawing) {
    FitExtents(v, Radians(o.rotateDeg));
  } else {
    FitPaper(v);
  }
  return v;
}

void SetRenderView(const TRenderOptions& o) { DspView = FittedView(o); }

void RenderSceneView(const TJwData& jw, TCanvas& canvas, const TRenderContext& context, double rotateDeg,
                     TRenderMode mode, TDrawResults& edf) {
  const bool print = mode == TRenderMode::Print;
  // The live layer states with the look's pens and line types.
  TgraAttribute look = print ? PrintAttributes(*context.attributes) : *context.attributes;
  if (!print) TakeLook(look, jw.ScreenAtt);
  TRenderContext c = context;
  c.attributes = &look;
  TGraph g(&canvas, c);
  g.GCls(look.GetBackColor());
  g.AxisOx = PaperCenterX;
  g.AxisOy = PaperCenterY;
  g.AxisAn = Radians(rotateDeg);
  if (!print) {
    DrawGrid(g, jw.Grid, look.GetForeColor());
    g.GPenSet(kPaperFrameBlue, kPaperFrameDash, kPaperFramePixels * g.PixelRatio);
    g.GLBox(PaperCenterX - PaperWidth / 2, PaperCenterY - PaperHeight / 2, PaperCenterX + PaperWidth / 2,
            PaperCenterY + PaperHeight / 2);
  }
  GLDrawALL(jw, g, edf);
  canvas.Flush();
}

void RenderScene(TJwData& jw, TCanvas& canvas, const TRenderOptions& o) {
  SetRenderView(o);
  TDrawResults edf(jw.EntNo.size(), -1);
  if (GraAtt) {
    const TRenderContext context{DspView, GraAtt.get(), &jw.RefList};
    RenderSceneView(jw, canvas, context, o.rotateDeg, o.mode, edf);
  } else {
    canvas.Clear(kWhite);
    canvas.Flush();
  }
  for (std::size_t i = 0; i < jw.EntNo.size(); ++i) jw.EntNo[i].edf = edf[i];
}
