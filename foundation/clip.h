// Clipping of points, segments and polygons against an axis-parallel window.
#pragma once

#include <vector>

#include "foundation/geometry.h"

// Outcode bits: 1 left, 2 right, 4 below, 8 above. A point on an edge, or
// within 1e-10 inside it, counts as outside that edge.
int ClipOutCode(double x, double y, double xmin, double ymin, double xmax, double ymax);
// 0 inside, 2 outside.
int ClipPointCode(double x, double y, double xmin, double ymin, double xmax, double ymax);
// One clipping pass: 0 inside, 1 clipped (ends replaced), 2 outside.
int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax);
int ClipLineCode(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax, double ymax);
// Cuts a polygon (closed or not) to the window edge by edge: what remains
// covers the same part of the window; a polygon wholly outside becomes
// empty.
void ClipPolygon(std::vector<TVec>& pts, double xmin, double ymin, double xmax, double ymax);
