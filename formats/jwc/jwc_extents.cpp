/*
 * Widens a bounding box by the points of JWC arcs and grows a degenerate box to a visible size.
 * Angles are first brought into 0 to 360 by Norm360, the sweep is measured from the start, and
 * each of the four axis points is added only when the sweep reaches it.
 */
#include "formats/jwc/jwc_extents.h"

#include <cmath>

#include "foundation/curves.h"
#include "foundation/geometry.h"

namespace {

constexpr double kFullSweepTol = 1e-14;
constexpr double kPointBoxMargin = 10.0;

// fmod keeps the sign, so -90 gives -90 and then 270. A tiny negative remainder can round up to
// exactly 360 after the addition, which the last line maps back to 0.
double Norm360(double a) {
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;
}

}  // namespace

void AddJwcArcExtents(const TEntJwcArc2& a, double d, double& minX, double& minY, double& maxX, double& maxY) {
  const auto add = [&](double angDeg) {
    double x = 0;
    double y = 0;
    EllipsePoint(a.x, a.y, a.r, a.h, DegToRad(a.tt), DegToRad(angDeg), x, y);
    MinMaxAdd(minX, minY, maxX, maxY, x, y, d);
  };
  const double s = Norm360(a.st);
  // The sweep is counterclockwise from start to end. For example, st 350 and et 10 give s 350 and
  // w = Norm360(-340) = 20.
  const double w = Norm360(a.et - s);
  // w is below 360, so both a zero sweep and one just short of 360 within the tolerance count as a
  // full ellipse.
  if (std::fabs(w) < kFullSweepTol || std::fabs(w - 360.0) < kFullSweepTol) {
    for (double axis : {0.0, 90.0, 180.0, 270.0}) add(axis);
    return;
  }
  add(s);
  add(a.et);
  for (double axis : {0.0, 90.0, 180.0, 270.0}) {
    // Sweep needed from the start to reach this axis point.
    double need = axis - s;
    // With s 350, the 0° axis needs 10 degrees of sweep. The 20-degree arc reaches it, but not
    // 90°, which needs 100. When s is 0, the need is 360, so the loop never adds it and add(s)
    // covers that point.
    if (axis == 0.0) need = 360.0 - s;
    else if (need < 0) need += 360.0;
    if (w >= need) add(axis);
  }
}

// Only a box that is degenerate in both directions is widened. A box that is flat in one direction
// only is left as it is.
void WidenPointBox(double& minX, double& minY, double& maxX, double& maxY) {
  if (minX != maxX || minY != maxY) return;
  minX -= kPointBoxMargin;
  minY -= kPointBoxMargin;
  maxX += kPointBoxMargin;
  maxY += kPointBoxMargin;
}
