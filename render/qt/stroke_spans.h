// The pixels of aliased strokes wider than one pixel with round caps, row
// by row: a pixel is drawn when its centre lies within the shape, as
// QPainter draws without antialiasing. A segment is every point within half
// the pen's width of it; a polyline is its segments and, at each corner,
// the miter between the outer edges, cut off at twice the pen's width from
// the corner as QPainter cuts it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/geometry.h"

// The shapes are convex and say, for the fill loop:
//   Rows(first, last)        the rows [first, last] the shape may reach;
//   Span(row, left, right)   the columns [left, right] of the pixel centres
//                            of the row within it, false when there are none.

// A segment with round ends.
class TCapsuleSpans {
 public:
  TCapsuleSpans(double x1, double y1, double x2, double y2, double width);
  void Rows(int& first, int& last) const;
  bool Span(int row, int& left, int& right) const;

 private:
  double x1_, y1_, x2_, y2_;
  double half_;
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
// false when the corner is straight or turns right back.
bool MiterSpans(double x, double y, double ax, double ay, double bx, double by, double width, TPolygonSpans& miter);

// The span of a row is inlined into the fill loop: strokes of a drawing
// are short, so it runs for almost every pixel row they cover.
namespace stroke_spans {

// The columns whose centres lie in (lo, hi].
inline bool Columns(double lo, double hi, int& left, int& right) {
  if (!(lo <= hi)) return false;
  const double l = std::floor(lo - 0.5) + 1, r = std::floor(hi - 0.5);
  if (!(l <= r)) return false;
  // Far beyond any device: the caller clips to its width.
  constexpr double kFar = 1 << 30;
  left = static_cast<int>(std::max(l, -kFar));
  right = static_cast<int>(std::min(r, kFar));
  return true;
}

}  // namespace stroke_spans

inline bool TCapsuleSpans::Span(int row, int& left, int& right) const {
  const double yc = row + 0.5;
  double lo = INFINITY, hi = -INFINITY;
  const auto disc = [&](double cx, double cy) {
    const double dy = yc - cy;
    if (std::fabs(dy) > half_) return;
    const double dx = std::sqrt(half_ * half_ - dy * dy);
    lo = std::min(lo, cx - dx);
    hi = std::max(hi, cx + dx);
  };
  disc(x1_, y1_);
  disc(x2_, y2_);
  // The band between the ends: x - x1 within both ranges, each moving
  // along the row by its slope.
  if (length_ > 0) {
    const double d = yc - y1_;
    double a = -INFINITY, b = INFINITY;
    if (ux_ != 0) {
      a = d * alongSlope_ + alongLo_;
      b = d * alongSlope_ + alongHi_;
    } else if (d * uy_ < 0 || d * uy_ > length_) {
      b = -INFINITY;
    }
    if (uy_ != 0) {
      a = std::max(a, d * acrossSlope_ - acrossHalf_);
      b = std::min(b, d * acrossSlope_ + acrossHalf_);
    } else if (std::fabs(d * ux_) > half_) {
      b = -INFINITY;
    }
    if (a <= b) {
      lo = std::min(lo, x1_ + a);
      hi = std::max(hi, x1_ + b);
    }
  }
  return stroke_spans::Columns(lo, hi, left, right);
}
