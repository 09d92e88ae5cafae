// Extents, intersections of lines, circles and ellipses, and polygons.
// An ellipse is (centre, r, f, tilt): r the major radius along the tilted
// x axis, f the minor/major ratio.
#pragma once

#include <span>

#include "foundation/geometry.h"

// Points beyond +-5e11 are ignored; the box stays within +-1e8.
void MinMaxInit(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double d);
void MinMaxAdd(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double d);
void MinMaxAddAffine(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double tx,
                     double ty, double a11, double a12, double a21, double a22, double d);

double PtLineDist(double x1, double y1, double x2, double y2, double px, double py);
bool SegmentProject(double x1, double y1, double x2, double y2, double px, double py, double& off);
// 0 parallel, 1 intersection on both segments, 2 intersection outside a segment.
int LineCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
              double& x, double& y);
// Number of points 0, 1 or 2 (the infinite line, the whole circle).
int LineCircleCross(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                    double& x1, double& y1, double& x2, double& y2);
int CircleCross(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                double& x1, double& y1, double& x2, double& y2);
int LineEllipseCross(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, double f,
                     double tilt, double& x1, double& y1, double& x2, double& y2);

struct TEllipse {
  double cx = 0;
  double cy = 0;
  double r = 0;
  double f = 1;
  double tilt = 0;
};
double EllipsePtDist(double u, const TEllipse& e1, const TEllipse& e2);
// 0 to 4 points.
int EllipseCross(const TEllipse& e1, const TEllipse& e2, TVec (&pts)[4]);

// pts holds the polygon with its last point equal to the first. True when
// strictly inside.
bool PtInPolygon(double px, double py, std::span<const TVec> pts);
