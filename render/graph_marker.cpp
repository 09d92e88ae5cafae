// Point elements: dots sized from the pen-colour table and the special
// markers (arrowheads, squares, circles, crosses, stars).
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "foundation/geometry.h"
#include "render/graph.h"

namespace {

// Smallest radius of a point dot, in pixels.
constexpr double kMinDotPixels = 2.1;
// On screen a point is a dot of this radius plus its pen's width, in screen
// pixels, and a temporary point a ring of this radius: Jw_cad's 5-pixel
// dots and rings at every zoom.
constexpr double kScreenDotPixels = 1.5;
constexpr double kTemporaryRingPixels = 2;

// The result of a marker made of several strokes: the first that drew
// something, or -1 when none did.
int FirstDrawn(std::initializer_list<int> results) {
  for (int r : results) {
    if (r >= 0) return r;
  }
  return -1;
}

}  // namespace

int TGraph::GLTenMarker(double x, double y, int kf, int pc, double a, double ba, int lay, int col, int wd,
                        std::uint32_t dcol) {
  if (ba < 1e-10) return -2;
  const TgraAttribute& att = Attributes();
  const double pixel = PixelRatio / View().DspScale;  // one screen pixel in drawing units
  if (kf == 1) {
    // A ring this small is drawn whole: chords of a fraction of a pixel
    // would leave a notch where they meet.
    GLPenSet(lay, col, 1, 0, dcol);
    double cx = x, cy = y;
    RotView(cx, cy);
    if (!std::isfinite(cx) || !std::isfinite(cy) || OutCode(cx, cy) != 0) return -1;
    double sx, sy;
    GLTransPt(cx, cy, sx, sy);
    const double r = kTemporaryRingPixels * PixelRatio;
    C->DrawEllipse(Stroke, sx - r, sy - r, sx + r, sy + r);
    return SizeClass(2 * r);
  }
  const double wid = wd != 0 ? wd * 0.01 : att.GetAttrColwid(col);
  GLPenSet(lay, col, 1, wid, dcol);
  const double b = ba <= 1e-8 ? 1 : ba;
  const double s = 1.25 * b;
  const double sq2 = std::sqrt(2.0) * s;
  const double cosA = std::cos(a), sinA = std::sin(a);

  // Marker frame: rotated by a about the point and moved to it.
  auto at = [&](double lx, double ly) { return TVec{x + lx * cosA - ly * sinA, y + lx * sinA + ly * cosA}; };
  auto polar = [&](double r, double deg) { return at(r * std::cos(DegToRad(deg)), r * std::sin(DegToRad(deg))); };
  auto line = [&](TVec p, TVec q) { return GLLine(p.x, p.y, q.x, q.y); };
  // Hollow markers are filled with the background; the outline comes first
  // and the fill covers its inner half.
  auto polygon = [&](std::initializer_list<TVec> local, bool fill, bool hollow) {
    DrawPts.clear();
    for (const TVec& p : local) DrawPts.push_back(at(p.x, p.y));
    DrawPts.push_back(DrawPts.front());
    GLRotTpd();
    const int r = GLPolyline();
    if (fill) {
      if (hollow) FillColor = att.GetBackColor();
      GLSolid();
      if (hollow) FillColor = Stroke.color;
    }
    DrawPts.clear();
    return r;
  };
  auto circle = [&](bool fill, bool hollow) {
    const int r = GLEllipse(x, y, s, 1, 0);
    if (fill) {
      if (hollow) FillColor = att.GetBackColor();
      GLSolidCircle(x, y, s);
      if (hollow) FillColor = Stroke.color;
    }
    return r;
  };
  auto dot = [&](double radius) { return GLSolidCircle(x, y, std::max(radius, kMinDotPixels / View().DspScale)); };
  auto plainDot = [&] {
    GLPenSet(0.0);
    if (att.ScreenLook) return dot((kScreenDotPixels + wid) * pixel);
    return dot(att.GetAttrColten(col) + wid / 2);
  };
  const std::initializer_list<TVec> arrow = {{0, 0}, {-7.5 * b, s}, {-7.5 * b, -s}};
  const std::initializer_list<TVec> square = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};

  switch (pc) {
    case 0: return plainDot();
    case 1: return polygon(arrow, true, true);
    case 2: return polygon(square, true, true);
    case 3: return circle(true, true);
    case 4:
    case -2: return circle(false, false);
    case 5: return polygon(square, true, false);
    case 6: return polygon(arrow, true, false);
    case 8: {
      const TVec c1 = at(sq2, 0);
      const TVec c2 = at(-sq2, 0);
      return FirstDrawn({GLEllipseArc(c1.x, c1.y, sq2, 1, a, DegToRad(90), DegToRad(90)),
                         GLEllipseArc(c2.x, c2.y, sq2, 1, a, DegToRad(270), DegToRad(90))});
    }
    case 9: return FirstDrawn({line(at(0, 0), at(-7.5 * b, s)), line(at(0, 0), at(-7.5 * b, -s))});
    case 10: return line(polar(2.5 * b, 45), polar(2.5 * b, 225));
    case 11: return polygon(arrow, false, false);
    case -1:
      return FirstDrawn(
          {line(at(0, s), at(0, -s)), line(polar(s, 30), polar(s, 210)), line(polar(s, 150), polar(s, 330))});
    case -3: GLPenSet(att.GetAttrColwid(col)); return dot(att.GetAttrColwid(col) * b);
    case -4: return FirstDrawn({line(at(0, s), at(0, -s)), line(at(-s, 0), at(s, 0))});
    case -5:
      return FirstDrawn({line(at(-s, -s), at(s, -s)), line(at(s, -s), at(s, s)), line(at(s, s), at(-s, s)),
                         line(at(-s, s), at(-s, -s))});
    case -6: {
      const double r = 5.0 / 3.0 * b;
      const TVec p0 = polar(r, 90), p1 = polar(r, 210), p2 = polar(r, 330);
      return FirstDrawn({line(p0, p1), line(p1, p2), line(p2, p0)});
    }
    case -7: return FirstDrawn({line(polar(s, 45), polar(s, 225)), line(polar(s, 135), polar(s, 315))});
    default: return circle(true, false);
  }
}
