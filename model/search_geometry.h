// The hit and snap tests of the searches: each takes an element's geometry
// and the cursor with its catch distance, all in drawing coordinates. An arc
// whose sweep is 0 or 2pi is the whole ellipse.
#pragma once

#include "formats/jww/jww_records.h"
#include "foundation/geometry.h"
#include "model/affine.h"

struct TSearchCursor {
  double x = 0;
  double y = 0;
  double t = 0;  // catch distance
};

bool HitLine(const TSearchCursor& c, double x1, double y1, double x2, double y2);
bool HitArc(const TSearchCursor& c, const TArcShape& a);
bool HitTen(const TSearchCursor& c, double x, double y);
bool HitMoji(const TSearchCursor& c, const TEntJwwMoji& e);
bool HitSolid(const TSearchCursor& c, const TEntJwwSolid& e);

// Each yields the first characteristic point within reach of the cursor.
bool SnapLine(const TSearchCursor& c, double x1, double y1, double x2, double y2, TVec& p);
bool SnapArc(const TSearchCursor& c, const TArcShape& a, TVec& p);
bool SnapTen(const TSearchCursor& c, double x, double y, TVec& p);
bool SnapMoji(const TSearchCursor& c, const TEntJwwMoji& e, TVec& p);
bool SnapSolid(const TSearchCursor& c, const TEntJwwSolid& e, TVec& p);

// The arc of an arc element: a full circle or ellipse sweeps 2pi from 0.
TArcShape ArcOf(const TEntJwwEnko& e);

// Width, height and direction (radians) of the box a text covers from its
// start point. False when the text cannot be picked: nothing but spaces and
// control characters, an image reference without a file name, or one of the
// settings texts whose start and end coincide.
bool MojiBox(const TEntJwwMoji& e, double& w, double& h, double& a);

// A filled arc of a solid (style above 100): the outer arc and the solid's
// kind code (the integer part of DPoint3_y; the inner radius for rings).
struct TSolidArc {
  TArcShape arc;
  int style = 0;
  int code = 0;
  double innerR = 0;
  double innerF = 1;
};
TSolidArc SolidArcOf(const TEntJwwSolid& e);
// Codes of style 101: a whole ellipse, an arc closed by its chord, a
// sector; any other closes the arc at the corner where its end tangents meet.
constexpr int kCodeEllipse = 100;
constexpr int kCodeSegment = 5;
constexpr int kCodeSector = 0;
