#include "render/render_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "foundation/geometry.h"
#include "model/model_globals.h"
#include "render/draw_dispatch.h"
#include "render/graph.h"
#include "render/render_globals.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kPaperFrameBlue = 0xFF0000FFu;
constexpr int kPaperFrameDash = 1;
constexpr double kPaperFramePixels = 3;
// Print mode turns pens that are pure white (invisible on paper) black.
constexpr int kPrintWhiteThreshold = 0;

void CentreWindow(double cx, double cy, double scale) {
  DspScale = scale;
  DspMinX = cx - DspWidth / 2.0 / scale;
  DspMaxX = cx + DspWidth / 2.0 / scale;
  DspMinY = cy - DspHeight / 2.0 / scale;
  DspMaxY = cy + DspHeight / 2.0 / scale;
}

// dispZoomPap: the paper with 5 % to spare, centred on the paper centre
// (the rotation axis, so the paper stays centred at any angle).
void FitPaper() {
  const double s =
      std::min(DspHeight / std::max(1.05 * PaperHeight, 0.001), DspWidth / std::max(1.05 * PaperWidth, 0.001));
  CentreWindow(PaperCenterX, PaperCenterY, s);
}

// dispBai(0, 0, 1): the extents with 10 % to spare. The window lies in the
// rotated frame, so the extents are turned about the paper centre first.
void FitExtents(double angle) {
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
  const double s = std::min(DspWidth / std::max(std::fabs(maxX - minX), 1e-14) * 0.9,
                            DspHeight / std::max(std::fabs(maxY - minY), 1e-14) * 0.9);
  CentreWindow((minX + maxX) / 2, (minY + maxY) / 2, s);
}

double AxisAngle(const TRenderOptions& o) { return o.rotateDeg / 180 * kPi; }

// The attribute settings of print mode, put back when the render ends.
class PrintSettings {
 public:
  explicit PrintSettings(bool print) {
    if (!print || !GraAtt) return;
    saved_ = *GraAtt;
    GraAtt->SetBackColor(0);
    GraAtt->SetPrintMode(true, -1, kPrintWhiteThreshold, kPrintWhiteThreshold);
    GraAtt->SetDispHojo(0);
  }
  ~PrintSettings() {
    if (saved_ && GraAtt) *GraAtt = std::move(*saved_);
  }
  PrintSettings(const PrintSettings&) = delete;
  PrintSettings& operator=(const PrintSettings&) = delete;

 private:
  std::optional<TgraAttribute> saved_;
};

}  // namespace

void SetRenderView(const TRenderOptions& o) {
  DspWidth = std::max(o.width, 1);
  DspHeight = std::max(o.height, 1);
  if (o.fit == TRenderFit::Drawing) {
    FitExtents(AxisAngle(o));
  } else {
    FitPaper();
  }
}

void RenderScene(TJwData& jw, TCanvas& canvas, const TRenderOptions& o) {
  const bool print = o.mode == TRenderMode::Print;
  const PrintSettings printSettings(print);
  SetRenderView(o);
  Gra = std::make_unique<TGraph>(&canvas);
  Gra->GCls(GraAtt ? GraAtt->GetBackColor() : kWhite);
  Gra->AxisOx = PaperCenterX;
  Gra->AxisOy = PaperCenterY;
  Gra->AxisAn = AxisAngle(o);
  if (GraAtt) {
    if (!print) {
      Gra->GPenSet(kPaperFrameBlue, kPaperFrameDash, kPaperFramePixels);
      Gra->GLBox(PaperCenterX - PaperWidth / 2, PaperCenterY - PaperHeight / 2, PaperCenterX + PaperWidth / 2,
                 PaperCenterY + PaperHeight / 2);
    }
    GLDrawALL(jw);
  }
  canvas.Flush();
  Gra.reset();
}
