// The pixels of aliased strokes wider than one pixel with round caps, row
// by row: a pixel is drawn when its centre lies within the shape, as
// QPainter draws without antialiasing. A segment is every point within half
// the pen's width of it; a polyline is its segments and, at each corner,
// the miter between the outer edges, cut off at twice the pen's width from
// the corner as QPainter cuts it.
#pragma once

#include <array>

#include "foundation/geometry.h"

// The shapes are convex and say, for the fill loop:
//   Rows(first, last)        the rows [first, last] the shape may reach;
//   Span(row, left, right)   the columns [left, right] of the pixel centres
//                            of the row within it, false when there are none.

// A segment with round ends. A segment that continues a polyline leaves
// out the round end at its start: the previous segment's end covers it.
class TCapsuleSpans {
 public:
  TCapsuleSpans(double x1, double y1, double x2, double y2, double width, bool startCovered = false);
  void Rows(int& first, int& last) const;
  bool Span(int row, int& left, int& right) const;

 private:
  double x1_, y1_, x2_, y2_;
  double half_;
  bool startCovered_;
  double ux_ = 1, uy_ = 0, length_ = 0;  // unit direction and length
  // Along the segment, 0 <= (x - x1) ux + d uy <= length for d = yc - y1:
  // x - x1 within d alongSlope_ + [alongLo_, alongHi_] (when ux is not 0).
  double alongSlope_ = 0, alongLo_ = 0, alongHi_ = 0;
  // Across it, |d ux - (x - x1) uy| <= half: x - x1 within
  // d acrossSlope_ -+ acrossHalf_ (when uy is not 0).
  double acrossSlope_ = 0, acrossHalf_ = 0;
};

// A convex polygon of up to five corners, in either direction.
class TPolygonSpans {
 public:
  void Add(double x, double y);
  void Rows(int& first, int& last) const;
  bool Span(int row, int& left, int& right) const;

 private:
  std::array<TVec, 5> pts_{};
  int n_ = 0;
};

// The miter at the corner (x, y) between a segment arriving in unit
// direction (ax, ay) and one leaving in (bx, by), for a pen of the width;
// false when the corner is straight or turns right back, or when the miter
// holds no pixel centre beyond the round ends that meet there.
bool MiterSpans(double x, double y, double ax, double ay, double bx, double by, double width, TPolygonSpans& miter);
