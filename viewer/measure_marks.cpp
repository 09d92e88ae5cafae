// What a redraw shows of a measurement: its prompt and its picked points.
#include <cmath>

#include "render/graph.h"
#include "viewer/measure.h"

namespace {

constexpr std::uint32_t kMarkRed = 0xFFFF0000u;
constexpr int kSolidPen = 0;
constexpr double kMarkPenPixels = 3;
constexpr double kPromptPixels = 14;
constexpr double kCrossHalfPixels = 10;
constexpr std::u16string_view kPromptFont = u"MS Gothic";

}  // namespace

void DrawMeasureMarks(TGraph& g, std::u16string_view prompt, std::span<const TVec> points) {
  const TDspView& v = g.View();
  if (!(v.DspScale > 0)) return;
  if (!prompt.empty()) {
    const double h = kPromptPixels / v.DspScale;
    // The window is the turned view's: turned back, the prompt stays on the
    // top edge of the screen at any view rotation.
    double x1 = v.DspMinX, y1 = v.DspMaxY - h;
    double x2 = v.DspMaxX, y2 = v.DspMaxY - h;
    if (std::fabs(g.AxisAn) > 1e-10) {
      RotPoint(x1, y1, x1, y1, g.AxisOx, g.AxisOy, -g.AxisAn);
      RotPoint(x2, y2, x2, y2, g.AxisOx, g.AxisOy, -g.AxisAn);
    }
    g.GPenSet(kMarkRed, kSolidPen, kMarkPenPixels);
    g.GLAText3(x1, y1, x2, y2, h, h, 0, 0, kPromptFont, prompt);
  }
  const double d = kCrossHalfPixels / v.DspScale;
  g.GPenSet(kMarkRed, kSolidPen, kMarkPenPixels);
  for (const TVec p : points) {
    g.GLLine(p.x - d, p.y - d, p.x + d, p.y + d);
    g.GLLine(p.x - d, p.y + d, p.x + d, p.y - d);
  }
}
