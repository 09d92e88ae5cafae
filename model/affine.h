// Carrying block-definition geometry through the placement of one instance:
// points, ellipse arcs, point markers, texts and dimension texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/geometry.h"

// Placement of one block instance: a definition point (X, Y) lands at
// (tx + a11*X + a12*Y, ty + a21*X + a22*Y).
struct TBlkPlacement {
  double tx = 0;
  double ty = 0;
  double a11 = 1;
  double a12 = 0;
  double a21 = 0;
  double a22 = 1;
};

// True when the linear part is the identity (the translation is free).
bool IsIdentityPlacement(const TBlkPlacement& p);
// The placed point, divided by d.
TVec AffineMap(const TBlkPlacement& p, double x, double y, double d = 1.0);

// Both end points through the placement, divided by d.
void AffinePt(double& x1, double& y1, double& x2, double& y2, double d, const TBlkPlacement& p);

// An ellipse arc: centre, major radius r, flatness f (minor / major), start
// and sweep as ellipse parameters and the tilt of the major axis, in radians.
struct TArcShape {
  double cx = 0;
  double cy = 0;
  double r = 0;
  double f = 1;
  double start = 0;
  double sweep = 0;
  double tilt = 0;
};
// The image ellipse under the placement. A full ellipse keeps its start and
// sweep; an arc gets the parameters of its mapped ends with a positive sweep.
TArcShape AffineArc(const TArcShape& a, bool full, const TBlkPlacement& p);

// A point and its marker values.
struct TTenShape {
  double x = 0;
  double y = 0;
  double angle = 0;  // marker rotation, radians
  double scale = 1;
  std::uint32_t code = 0;
};
// A special marker (style 100) turns with the placement; any other point
// loses its marker values.
TTenShape AffineTen(const TTenShape& t, int style, double d, const TBlkPlacement& p);

// A text's base line, character width and height, spacing and kind code.
struct TMojiShape {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double sizeX = 0;
  double sizeY = 0;
  double spacing = 0;
  std::uint32_t kind = 0;
};
struct TMojiAffine {
  TMojiShape shape;  // placed, sizes rounded to 4 decimals
  double sizeX = 0;  // unrounded
  double sizeY = 0;
  double spacing = 0;
};
// Sizes are measured along the placed base line; a mirrored text has its
// ends exchanged so that it still reads from start to end, and its kind
// keeps only the thousands (the style).
TMojiAffine AffineMoji(const TMojiShape& m, double d, const TBlkPlacement& p);
// As AffineMoji; outside an identity placement the new text is centred on
// the placed base line.
TMojiAffine AffineSunpoMoji(const TMojiShape& m, std::u16string_view text, double d, const TBlkPlacement& p);

// Sizes of placed texts: 4 decimals, half away from zero.
double RoundSize(double v);
// A placed character or image size: rounded as RoundSize, at least 0.0001.
double PlacedSize(double v);
