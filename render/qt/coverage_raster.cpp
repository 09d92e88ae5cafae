#include "render/qt/coverage_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

void TCoverageRaster::Begin(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  stride_ = width_ + 2;
  area_.assign(static_cast<std::size_t>(stride_) * height_, 0.0f);
}

// Within one row, an edge running down by dy from x = a to x = b (a <= b
// after ordering) leaves each pixel covered to the right of it by a share
// of dy. The cells hold the differences of those shares from one pixel to
// the next, so that the row's running sum is the coverage; the sum of what
// an edge adds to a row is its signed dy.
void TCoverageRaster::AddEdge(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || y0 == y1) return;
  float dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  const double dxdy = (x1 - x0) / (y1 - y0);
  if (y0 < 0) {
    x0 -= y0 * dxdy;
    y0 = 0;
  }
  y1 = std::min(y1, static_cast<double>(height_));
  if (y0 >= y1) return;
  // Mask coordinates stay within a few hundred pixels: floats are exact
  // enough and quicker.
  const auto top = static_cast<float>(y0), bottom = static_cast<float>(y1), slope = static_cast<float>(dxdy);
  const auto right = static_cast<float>(width_);
  auto x = static_cast<float>(x0);
  int y = static_cast<int>(top);
  int last = static_cast<int>(bottom);
  if (static_cast<float>(last) < bottom) ++last;
  last = std::min(last, height_);
  for (; y < last; ++y) {
    const float dy = std::min(y + 1.0f, bottom) - std::max(static_cast<float>(y), top);
    const float xNext = x + slope * dy;
    const float d = dy * dir;
    const float a = std::clamp(std::min(x, xNext), 0.0f, right);
    const float b = std::clamp(std::max(x, xNext), 0.0f, right);
    x = xNext;
    float* row = area_.data() + static_cast<std::size_t>(y) * stride_;
    const int ia = static_cast<int>(a);
    int ib = static_cast<int>(b);
    if (static_cast<float>(ib) < b) ++ib;
    if (ib <= ia + 1) {
      // Within one pixel: the share left of the edge's mean position stays
      // uncovered there.
      const float mid = 0.5f * (a + b) - static_cast<float>(ia);
      row[ia] += d * (1 - mid);
      row[ia + 1] += d * mid;
      continue;
    }
    // Across pixels: triangles in the first and the last, a steady share
    // per pixel between them.
    const float s = 1 / (b - a);
    const float fa = a - static_cast<float>(ia);
    const float fb = b - static_cast<float>(ib - 1);
    const float first = 0.5f * s * (1 - fa) * (1 - fa);
    const float lastShare = 0.5f * s * fb * fb;
    row[ia] += d * first;
    if (ib == ia + 2) {
      row[ia + 1] += d * (1 - first - lastShare);
    } else {
      const float second = s * (1.5f - fa);
      row[ia + 1] += d * (second - first);
      for (int i = ia + 2; i < ib - 1; ++i) row[i] += d * s;
      const float beforeLast = second + static_cast<float>(ib - ia - 3) * s;
      row[ib - 1] += d * (1 - beforeLast - lastShare);
    }
    row[ib] += d * lastShare;
  }
}

void TCoverageRaster::Finish(std::uint8_t* cover) {
  for (int y = 0; y < height_; ++y) {
    const float* row = area_.data() + static_cast<std::size_t>(y) * stride_;
    std::uint8_t* out = cover + static_cast<std::size_t>(y) * width_;
    float sum = 0;
    for (int x = 0; x < width_; ++x) {
      sum += row[x];
      out[x] = static_cast<std::uint8_t>(std::min(std::fabs(sum), 1.0f) * 255 + 0.5f);
    }
  }
}
