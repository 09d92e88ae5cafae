// Crossings of two ellipses, found numerically: the distance of a point of
// ellipse 1 from ellipse 2 is scanned coarsely and every local minimum is
// refined by ever finer scans until it reaches zero or disappears.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/curves.h"

namespace {

constexpr double kTol = 1e-10;
constexpr double kZeroTol = 1e-14;
constexpr double kRadPerDeg = 3.141592653589793 / 180;
constexpr double kCoarseStep = 0.08726646259971647;  // 5 degrees
// Each refinement narrows the step tenfold; after 14 levels the step is far
// below what a double resolves at these parameters.
constexpr int kMaxLevel = 14;
// Noise near the bottom of a minimum can split it into many; this bounds the
// work for any input.
constexpr size_t kMaxRefined = 5001;
constexpr int kMaxPoints = 4;

struct Candidate {
  int level;
  double u;
  double value;
  bool refined = false;
};

bool SameTilt(double t1, double t2) {
  const double d = std::fabs(t1 - t2);
  return d <= kZeroTol || std::fabs(d - kTwoPi) <= kZeroTol || std::fabs(d - 2 * kTwoPi) <= kZeroTol;
}

// Local minima of samples taken at u0 + i * step, i = 0 .. count - 1.
void AddMinima(const TEllipse& e1, const TEllipse& e2, double u0, double step, int count, int level,
               std::vector<Candidate>& out) {
  std::vector<double> u(static_cast<size_t>(count));
  std::vector<double> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    u[i] = u0 + i * step;
    v[i] = EllipsePtDist(u[i], e1, e2);
  }
  for (int i = 1; i + 1 < count; ++i) {
    if (v[i] < v[i - 1] && v[i] < v[i + 1]) out.push_back({level, u[i], v[i]});
  }
}

}  // namespace

double EllipsePtDist(double u, const TEllipse& e1, const TEllipse& e2) {
  double px = 0;
  double py = 0;
  EllipsePoint(e1.cx, e1.cy, e1.r, e1.f, e1.tilt, u, px, py);
  if (std::fabs(e2.tilt) > kZeroTol) RotPoint(px, py, px, py, e2.cx, e2.cy, -e2.tilt);
  const double qx = px - e2.cx;
  const double qy = py - e2.cy;
  const double phi = GetAngle(qx, qy / e2.f);
  return GetDist(qx, qy, e2.r * std::cos(phi), e2.r * e2.f * std::sin(phi));
}

int EllipseCross(const TEllipse& e1, const TEllipse& e2, TVec (&pts)[4]) {
  std::fill(std::begin(pts), std::end(pts), TVec{});
  const double large1 = std::max(e1.r, e1.r * e1.f);
  const double small1 = std::min(e1.r, e1.r * e1.f);
  const double large2 = std::max(e2.r, e2.r * e2.f);
  const double small2 = std::min(e2.r, e2.r * e2.f);
  const double t = GetDist(e1.cx, e1.cy, e2.cx, e2.cy);

  if (t > large1 + large2 + kTol) return 0;
  if (t <= kTol) {
    const bool circles = std::fabs(e1.f - 1) <= kTol && std::fabs(e2.f - 1) <= kTol;
    const bool same_shape = std::fabs(e1.f - e2.f) <= kTol && SameTilt(e1.tilt, e2.tilt);
    if (circles || same_shape) return 0;
  }
  if (small2 > large1 && t < small2 - large1 - kTol) return 0;
  if (small1 > large2 && t < small1 - large2 - kTol) return 0;

  TEllipse a = e1;
  TEllipse b = e2;
  if (b.r > a.r) std::swap(a, b);

  std::vector<Candidate> cands;
  AddMinima(a, b, -kCoarseStep, kCoarseStep, 74, 0, cands);  // -5 to 360 degrees
  for (size_t i = 0; i < cands.size() && i < kMaxRefined; ++i) {
    if (cands[i].level >= kMaxLevel) continue;
    const Candidate c = cands[i];
    const double step = 10 * kRadPerDeg * std::pow(0.1, c.level + 1);
    cands[i].refined = true;
    AddMinima(a, b, c.u - 6 * step, step, 13, c.level + 1, cands);
  }

  int n = 0;
  for (const Candidate& c : cands) {
    if (c.refined || !(c.value < kTol)) continue;
    double x = 0;
    double y = 0;
    EllipsePoint(a.cx, a.cy, a.r, a.f, a.tilt, c.u, x, y);
    const bool known =
        std::any_of(pts, pts + n, [&](const TVec& p) { return SamePointTol(7, p.x, p.y, x, y); });
    if (known) continue;
    pts[n++] = {x, y};
    if (n == kMaxPoints) break;
  }
  return n;
}
