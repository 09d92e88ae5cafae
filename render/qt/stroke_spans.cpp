#include "render/qt/stroke_spans.h"

#include <algorithm>
#include <cmath>

namespace {

// QPainter's miter reaches at most this many pen widths from the corner.
constexpr double kMiterLimit = 2;

// A pixel whose centre lies on the shape's edge belongs to it on the edge
// to the right or below, as QPainter has it: centres in (lo, hi].

// The columns whose centres lie in (lo, hi].
bool Columns(double lo, double hi, int& left, int& right) {
  if (!(lo <= hi)) return false;
  const double l = std::floor(lo - 0.5) + 1, r = std::floor(hi - 0.5);
  if (!(l <= r)) return false;
  // Far beyond any device: the caller clips to its width.
  constexpr double kFar = 1 << 30;
  left = static_cast<int>(std::max(l, -kFar));
  right = static_cast<int>(std::min(r, kFar));
  return true;
}

// Rows whose centres lie in (lo, hi].
void RowsWithin(double lo, double hi, int& first, int& last) {
  constexpr double kFar = 1 << 30;
  first = static_cast<int>(std::clamp(std::floor(lo - 0.5) + 1, -kFar, kFar));
  last = static_cast<int>(std::clamp(std::floor(hi - 0.5), -kFar, kFar));
}

}  // namespace

TCapsuleSpans::TCapsuleSpans(double x1, double y1, double x2, double y2, double width, bool startCovered)
    : x1_(x1), y1_(y1), x2_(x2), y2_(y2), half_(width / 2), startCovered_(startCovered) {
  length_ = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (!(length_ > 0)) return;
  ux_ = (x2 - x1) / length_;
  uy_ = (y2 - y1) / length_;
  if (ux_ != 0) {
    alongSlope_ = -uy_ / ux_;
    alongLo_ = std::min(0.0, length_ / ux_);
    alongHi_ = std::max(0.0, length_ / ux_);
  }
  if (uy_ != 0) {
    acrossSlope_ = ux_ / uy_;
    acrossHalf_ = std::fabs(half_ / uy_);
  }
}

void TCapsuleSpans::Rows(int& first, int& last) const {
  RowsWithin(std::min(y1_, y2_) - half_, std::max(y1_, y2_) + half_, first, last);
}

bool TCapsuleSpans::Span(int row, int& left, int& right) const {
  const double yc = row + 0.5;
  double lo = INFINITY, hi = -INFINITY;
  const auto disc = [&](double cx, double cy) {
    const double dy = yc - cy;
    if (std::fabs(dy) > half_) return;
    const double dx = std::sqrt(half_ * half_ - dy * dy);
    lo = std::min(lo, cx - dx);
    hi = std::max(hi, cx + dx);
  };
  if (!startCovered_) disc(x1_, y1_);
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
  return Columns(lo, hi, left, right);
}

void TPolygonSpans::Add(double x, double y) {
  if (n_ < static_cast<int>(pts_.size())) pts_[static_cast<std::size_t>(n_++)] = {x, y};
}

void TPolygonSpans::Rows(int& first, int& last) const {
  double lo = INFINITY, hi = -INFINITY;
  for (int i = 0; i < n_; ++i) {
    lo = std::min(lo, pts_[static_cast<std::size_t>(i)].y);
    hi = std::max(hi, pts_[static_cast<std::size_t>(i)].y);
  }
  RowsWithin(lo, hi, first, last);
}

bool TPolygonSpans::Span(int row, int& left, int& right) const {
  const double yc = row + 0.5;
  double lo = INFINITY, hi = -INFINITY;
  for (int i = 0; i < n_; ++i) {
    const TVec& p = pts_[static_cast<std::size_t>(i)];
    const TVec& q = pts_[static_cast<std::size_t>((i + 1) % n_)];
    if (yc < std::min(p.y, q.y) || yc > std::max(p.y, q.y)) continue;
    if (p.y == q.y) {
      lo = std::min({lo, p.x, q.x});
      hi = std::max({hi, p.x, q.x});
      continue;
    }
    const double x = p.x + (q.x - p.x) * (yc - p.y) / (q.y - p.y);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return Columns(lo, hi, left, right);
}

bool MiterSpans(double x, double y, double ax, double ay, double bx, double by, double width, TPolygonSpans& miter) {
  const double cross = ax * by - ay * bx;
  const double dot = ax * bx + ay * by;
  if (std::fabs(cross) < 1e-12) return false;
  // The outer side is the one the corner turns away from.
  const double side = cross > 0 ? 1 : -1;
  const double nax = side * ay, nay = -side * ax, nbx = side * by, nby = -side * bx;
  const double h = width / 2;
  const double tx = x + (nax + nbx) * h / (1 + dot), ty = y + (nay + nby) * h / (1 + dot);
  // The outer edges of the arriving and the leaving segment end here.
  const double endAX = x + nax * h, endAY = y + nay * h, endBX = x + nbx * h, endBY = y + nby * h;
  // What the miter adds to the round ends lies between their arc and the
  // tip, within the box of the tip and the two outer edges' ends: a gentle
  // turn (a chord of an arc) leaves no pixel centre in it.
  const auto centreWithin = [](double a, double b, double c) {
    const double lo = std::min({a, b, c}), hi = std::max({a, b, c});
    return std::floor(hi - 0.5) >= lo - 0.5;
  };
  if (!centreWithin(endAX, endBX, tx) || !centreWithin(endAY, endBY, ty)) return false;
  miter.Add(x, y);
  miter.Add(endAX, endAY);
  const double reach = std::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y)), limit = kMiterLimit * width;
  if (reach <= limit) {
    miter.Add(tx, ty);
  } else {
    // Cut across the bisector at the limit: on each outer edge, the point
    // that far along the bisector.
    const double ex = (tx - x) / reach, ey = (ty - y) / reach;
    const auto cut = [&](double px, double py) {
      const double at = (px - x) * ex + (py - y) * ey;  // of the edge's start
      const double k = (limit - at) / (reach - at);
      miter.Add(px + (tx - px) * k, py + (ty - py) * k);
    };
    cut(endAX, endAY);
    cut(endBX, endBY);
  }
  miter.Add(endBX, endBY);
  return true;
}
