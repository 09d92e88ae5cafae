#include "foundation/clip.h"

#include <cmath>

namespace {

constexpr double kTol = 1e-10;

// Moves one end of the segment onto the window edges its outcode names. The
// new position always comes from the unclipped first end (x0, y0) and the
// unclipped deltas, so both ends are cut along the same line.
void ClipEnd(double& x, double& y, double x0, double y0, double dx, double dy, double xmin, double ymin,
             double xmax, double ymax) {
  int code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  if ((code & 1) != 0 && std::fabs(dx) > kTol) {
    x = xmin;
    y = y0 + (xmin - x0) * dy / dx;
    code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  }
  if ((code & 2) != 0 && std::fabs(dx) > kTol) {
    x = xmax;
    y = y0 + (xmax - x0) * dy / dx;
    code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  }
  if ((code & 4) != 0 && std::fabs(dy) > kTol) {
    y = ymin;
    x = x0 + (ymin - y0) * dx / dy;
    code = ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  }
  if ((code & 8) != 0 && std::fabs(dy) > kTol) {
    y = ymax;
    x = x0 + (ymax - y0) * dx / dy;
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

  const double x0 = x1;
  const double y0 = y1;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  ClipEnd(x1, y1, x0, y0, dx, dy, xmin, ymin, xmax, ymax);
  ClipEnd(x2, y2, x0, y0, dx, dy, xmin, ymin, xmax, ymax);
  if (std::fabs(x2 - x1) < kTol && std::fabs(y2 - y1) < kTol) return 2;
  return 1;
}

int ClipLineCode(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax, double ymax) {
  return ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
}
