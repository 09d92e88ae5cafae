// Opens a drawing of any of the four formats from arbitrary bytes through
// the viewer's opener and draws it as the view does after opening, fitted
// to the paper straight and to the drawing turned: reading, importing,
// flattening and drawing must never crash or hang, and nothing that is not
// a finite number may reach the canvas. A small canvas and two views keep
// an input to a few milliseconds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "model/file_opener.h"
#include "model/model_globals.h"
#include "render/canvas.h"
#include "render/render_scene.h"

namespace {

void RequireFinite(std::initializer_list<double> values) {
  for (const double v : values)
    if (!std::isfinite(v)) std::abort();
}

void RequireFinite(std::span<const TPolyPt> pts) {
  for (const TPolyPt& p : pts) RequireFinite({p.x, p.y});
}

// Draws nothing; every picture file measures 64 x 32 pixels, so that image
// placement runs too.
class CheckingCanvas : public TCanvas {
 public:
  void Clear(std::uint32_t) override {}
  void DrawLine(const TStroke& s, double x1, double y1, double x2, double y2) override {
    RequireFinite({s.thickness, x1, y1, x2, y2});
  }
  void DrawRect(const TStroke& s, double x1, double y1, double x2, double y2, double rx, double ry) override {
    RequireFinite({s.thickness, x1, y1, x2, y2, rx, ry});
  }
  void DrawEllipse(const TStroke& s, double x1, double y1, double x2, double y2) override {
    RequireFinite({s.thickness, x1, y1, x2, y2});
  }
  void DrawArc(const TStroke& s, double cx, double cy, double rx, double ry, double a, double sweep) override {
    RequireFinite({s.thickness, cx, cy, rx, ry, a, sweep});
  }
  void DrawPolyline(const TStroke& s, std::span<const TPolyPt> pts) override {
    RequireFinite({s.thickness});
    RequireFinite(pts);
  }
  void DrawPolygon(const TStroke& s, std::span<const TPolyPt> pts) override {
    RequireFinite({s.thickness});
    RequireFinite(pts);
  }
  void FillPolygon(std::uint32_t, std::span<const TPolyPt> pts) override { RequireFinite(pts); }
  void FillText(std::uint32_t, const TFontSpec& f, std::u16string_view, const TRectD& b, const TAffine& m) override {
    RequireFinite({f.size, b.left, b.top, b.width, b.height, m.m11, m.m12, m.m21, m.m22, m.dx, m.dy});
  }
  bool ImageSize(const std::u16string&, int& width, int& height) override {
    width = 64;
    height = 32;
    return true;
  }
  bool DrawImage(const std::u16string&, const TRectD& s, const TRectD& d, const TAffine& m) override {
    RequireFinite({s.left, s.top, s.width, s.height, d.left, d.top, d.width, d.height});
    RequireFinite({m.m11, m.m12, m.m21, m.m22, m.dx, m.dy});
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty model keeps the extents it found: each input starts afresh.
  ZahyoMinX = ZahyoMinY = ZahyoMaxX = ZahyoMaxY = 0;
  // Without an image folder the images are listed, never written.
  TJwFileOpener opener(u"");
  if (opener.OpenBytes(std::span<const std::uint8_t>(data, size)).JWtype == 0) return 0;

  CheckingCanvas canvas;
  TRenderOptions o;
  o.width = 160;
  o.height = 120;
  for (const auto& [fit, turn] : {std::pair(TRenderFit::Paper, 0.0), std::pair(TRenderFit::Drawing, 30.0)}) {
    o.fit = fit;
    o.rotateDeg = turn;
    RenderScene(opener.JW, canvas, o);
  }
  return 0;
}
