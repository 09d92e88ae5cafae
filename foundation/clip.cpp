#include "foundation/clip.h"

#include <cmath>

namespace {

constexpr double kTol = 1e-10;

// Where edge lies between a and b, as a parameter from 0 at a to 1 at b.
// With std::lerp for the point there, halving before subtracting keeps the
// clipped end finite for ends near the largest double, whose differences
// and products overflow.
double Param(double edge, double a, double b) { return (0.5 * edge - 0.5 * a) / (0.5 * b - 0.5 * a); }

// Moves one end of the segment onto the window edges its outcode names. The
// new position always comes from the unclipped ends (x0, y0) and (x3, y3),
// so both ends are cut along the same line.
void ClipEnd(double& x, double& y, double x0, double y0, double x3, double y3, double xmin, double ymin,
             double xmax, double ymax) {
  const double dx = x3 - x0;
  const double dy = y3 - y0;
  int code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  if ((code & 1) != 0 && std::fabs(dx) > kTol) {
    x = xmin;
    y = std::lerp(y0, y3, Param(xmin, x0, x3));
    code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  }
  if ((code & 2) != 0 && std::fabs(dx) > kTol) {
    x = xmax;
    y = std::lerp(y0, y3, Param(xmax, x0, x3));
    code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  }
  if ((code & 4) != 0 && std::fabs(dy) > kTol) {
    y = ymin;
    x = std::lerp(x0, x3, Param(ymin, y0, y3));
    code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  }
  if ((code & 8) != 0 && std::fabs(dy) > kTol) {
    y = ymax;
    x = std::lerp(x0, x3, Param(ymax, y0, y3));
  }
}

}  // namespace

int ClipOutCode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
  int code = 0;
  if (y - ymax > -kTol) code |= 8;
  if (y - ymin < kTol) code |= 4;
  if (x - xmax > -kTol) code |= 2;
  if (x - xmin < kTol) code |= 1;
  return code;
}

int ClipPointCode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
  return ClipOutCode(x, y, xmin, ymin, xmax, ymax) == 0 ? 0 : 2;
}

int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax) {
  const int c1 = ClipOutCode(x1, y1, xmin, ymin, xmax, ymax);
  const int c2 = ClipOutCode(x2, y2, xmin, ymin, xmax, ymax);
  if (c1 == 0 && c2 == 0) return 0;
  if ((c1 & c2) != 0) return 2;

  const double x0 = x1, y0 = y1, x3 = x2, y3 = y2;
  ClipEnd(x1, y1, x0, y0, x3, y3, xmin, ymin, xmax, ymax);
  ClipEnd(x2, y2, x0, y0, x3, y3, xmin, ymin, xmax, ymax);
  if (std::fabs(x2 - x1) < kTol && std::fabs(y2 - y1) < kTol) return 2;
  return 1;
}

int ClipLineCode(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax, double ymax) {
  return ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
}

void ClipPolygon(std::vector<TVec>& pts, double xmin, double ymin, double xmax, double ymax) {
  std::vector<TVec> kept;
  for (int edge = 0; edge < 4 && !pts.empty(); ++edge) {
    const bool vertical = edge < 2;
    const double at = edge == 0 ? xmin : edge == 1 ? xmax : edge == 2 ? ymin : ymax;
    const auto inside = [&](const TVec& p) {
      const double v = vertical ? p.x : p.y;
      return (edge % 2 == 0) ? v >= at : v <= at;
    };
    const auto cut = [&](const TVec& a, const TVec& b) {
      return vertical ? TVec{at, std::lerp(a.y, b.y, Param(at, a.x, b.x))}
                      : TVec{std::lerp(a.x, b.x, Param(at, a.y, b.y)), at};
    };
    kept.clear();
    TVec prev = pts.back();
    for (const TVec& p : pts) {
      if (inside(p) != inside(prev)) kept.push_back(cut(prev, p));
      if (inside(p)) kept.push_back(p);
      prev = p;
    }
    pts.swap(kept);
  }
}
