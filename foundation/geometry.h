// Plane geometry: rotation, angles, distances with the fixed tolerances of
// the drawing formats, decimal rounding, rectangle base points, the circle
// through three points, ellipse points and small vector helpers.
#pragma once

#include <numbers>

// Jw_cad's degree factor sits slightly below pi/180; results that files and
// screens show depend on this exact value.
constexpr double kDegToRad = 0.017453292519943278;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double RadToDeg(double rad) { return rad * 180.0 / kPi; }
constexpr double DegToRad(double deg) { return deg * kDegToRad; }

bool IsValidReal(double x);
double RoundDigit(double value, int digits, int mode);
void SwapReal(double& a, double& b);

double RotX(double x, double y, double cx, double cy, double ang);
double RotY(double x, double y, double cx, double cy, double ang);
void RotPoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang);
void RotPointDeg(double& ox, double& oy, double x, double y, double cx, double cy, double angDeg);

// Direction of (dx, dy) in [0, 2pi); 0 for a zero vector.
double GetAngle(double dx, double dy);
double NormAngleDeg(double a);
bool InArcAngle(double ang, double start, double sweep);
double GetDist(double x1, double y1, double x2, double y2);
bool SamePoint(double x1, double y1, double x2, double y2);
bool SamePointTol(int digits, double x1, double y1, double x2, double y2);

// Base-point kinds 0..8 of a rectangle (bottom-left .. top-right); any other
// kind counts as 0.
void BasePtToOrigin(int kind, double x, double y, double w, double h, double angDeg, double& ox, double& oy);
void BasePtConvert(int fromKind, int toKind, double x, double y, double w, double h, double angDeg,
                   double& ox, double& oy);

// 1 with the circle through the three points, 0 when none exists. The arc
// from sa counter-clockwise to ea passes through p2; first tells whether it
// starts at p1.
int Circle3Pt(double x1, double y1, double x2, double y2, double x3, double y3,
              double& cx, double& cy, double& r, double& sa, double& ea, bool& first);

// Point of parameter t on the ellipse of major radius r, minor/major ratio,
// tilted by tilt about its centre.
void EllipsePoint(double cx, double cy, double r, double ratio, double tilt, double t, double& x, double& y);
// Ends of an elliptic arc and the corner where the tangents at its ends meet.
void EllipseArcPoints(double cx, double cy, double r, double ratio, double sa, double da, double tilt,
                      double& sx, double& sy, double& ex, double& ey, double& tx, double& ty);

struct TVec {
  double x = 0;
  double y = 0;
};
// Cosine and sine of start, start + step, start + 2 step, ...: each one the
// last turned by step, so that the points of an arc cost a multiplication
// rather than a sine and a cosine each. After a few hundred steps they
// differ from the library's by a few units in the last place.
class TTurnSteps {
 public:
  TTurnSteps(double start, double step);
  TVec Current() const { return {c_, s_}; }
  void Next();

 private:
  double c_, s_, stepC_, stepS_;
};
TVec VecMake(double x, double y);
TVec VecSub(TVec u, TVec v);
TVec VecScale(double k, TVec u);
TVec VecFromTo(double x1, double y1, double x2, double y2);
double VecAngleDeg(TVec u);
double VecBetween(TVec u, TVec v);
double VecBetweenDeg(TVec u, TVec v);
// 0 not on the segment a-b, 1 at a, 2 strictly between, 3 at b.
int PtOnSegment(TVec p, TVec a, TVec b);
// u = p - a, v = p - b: true when p lies on or left of the edge a->b.
bool IsLeftTurn(TVec u, TVec v);
double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);
