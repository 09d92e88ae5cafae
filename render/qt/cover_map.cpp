#include "render/qt/cover_map.h"

#include <algorithm>
#include <cmath>

namespace {

// Parts of size of a length of n, rounded up.
int Parts(int n, int size) { return (n + size - 1) / size; }

// The cells in each square of size x size of a grid of columns x rows
// cells, row by row of squares.
std::vector<std::uint8_t> CellsPerSquare(int columns, int rows, int size) {
  const int across = Parts(columns, size), down = Parts(rows, size);
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(across) * down);
  for (int y = 0; y < down; ++y) {
    for (int x = 0; x < across; ++x) {
      const int n = std::min(size, rows - y * size) * std::min(size, columns - x * size);
      cells[static_cast<std::size_t>(y) * across + x] = static_cast<std::uint8_t>(n);
    }
  }
  return cells;
}

}  // namespace

void TCoverMap::Begin(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  tilesX_ = Parts(width_, kTile);
  blocksX_ = Parts(tilesX_, kTile);
  covered_.assign(static_cast<std::size_t>(width_) * height_, 0);
  openInTile_ = CellsPerSquare(width_, height_, kTile);
  openInBlock_ = CellsPerSquare(tilesX_, Parts(height_, kTile), kTile);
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
