#include "render/qt/cover_map.h"

#include <algorithm>
#include <cmath>

namespace {

// Parts of size of a length of n, rounded up.
int Parts(int n, int size) { return (n + size - 1) / size; }

}  // namespace

void TCoverMap::Begin(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  tilesX_ = Parts(width_, kTile);
  blocksX_ = Parts(tilesX_, kTile);
  const int tilesY = Parts(height_, kTile), blocksY = Parts(tilesY, kTile);
  covered_.assign(static_cast<std::size_t>(width_) * height_, 0);
  openInTile_.resize(static_cast<std::size_t>(tilesX_) * tilesY);
  for (int ty = 0; ty < tilesY; ++ty) {
    const int rows = std::min(kTile, height_ - ty * kTile);
    for (int tx = 0; tx < tilesX_; ++tx) {
      const int columns = std::min(kTile, width_ - tx * kTile);
      openInTile_[static_cast<std::size_t>(ty) * tilesX_ + tx] = static_cast<std::uint8_t>(rows * columns);
    }
  }
  openInBlock_.resize(static_cast<std::size_t>(blocksX_) * blocksY);
  for (int by = 0; by < blocksY; ++by) {
    const int rows = std::min(kTile, tilesY - by * kTile);
    for (int bx = 0; bx < blocksX_; ++bx) {
      const int columns = std::min(kTile, tilesX_ - bx * kTile);
      openInBlock_[static_cast<std::size_t>(by) * blocksX_ + bx] = static_cast<std::uint8_t>(rows * columns);
    }
  }
}

bool TCoverMap::Covered(double x0, double y0, double x1, double y1) const {
  // The negated tests also take NaN for a box that reaches everywhere.
  const int left = !(x0 > 0) ? 0 : x0 >= width_ ? width_ : static_cast<int>(x0);
  const int top = !(y0 > 0) ? 0 : y0 >= height_ ? height_ : static_cast<int>(y0);
  const int right = !(x1 < width_ - 1) ? width_ - 1 : x1 < 0 ? -1 : static_cast<int>(std::ceil(x1));
  const int bottom = !(y1 < height_ - 1) ? height_ - 1 : y1 < 0 ? -1 : static_cast<int>(std::ceil(y1));
  if (left > right || top > bottom) return true;
  const int tx0 = left / kTile, tx1 = right / kTile, ty0 = top / kTile, ty1 = bottom / kTile;
  // Whole blocks first: in a covered part of the picture one look at each
  // tells.
  bool blocksCovered = true;
  for (int by = ty0 / kTile; by <= ty1 / kTile && blocksCovered; ++by) {
    for (int bx = tx0 / kTile; bx <= tx1 / kTile; ++bx) {
      if (openInBlock_[static_cast<std::size_t>(by) * blocksX_ + bx] != 0) {
        blocksCovered = false;
        break;
      }
    }
  }
  if (blocksCovered) return true;
  for (int ty = ty0; ty <= ty1; ++ty) {
    for (int tx = tx0; tx <= tx1; ++tx) {
      if (openInTile_[static_cast<std::size_t>(ty) * tilesX_ + tx] != 0) return false;
    }
  }
  return true;
}
