// The pixels of a band that elements drawn later cover, for the pass that
// finds the elements a picture shows (TCanvas::BeginShowPass). Counts of
// open pixels per tile of 8 x 8 pixels, and of open tiles per block of
// 8 x 8 tiles, let a shape that lies on covered tiles only be passed over
// without a look at its pixels: in a dense drawing most of the picture is
// covered long before the pass reaches its first elements.
#pragma once

#include <cstdint>
#include <vector>

class TCoverMap {
 public:
  // Every pixel of width x height open.
  void Begin(int width, int height);
  // Covers pixel (x, y) of the map; true when it was open.
  bool Cover(int x, int y) {
    std::uint8_t& p = covered_[static_cast<std::size_t>(y) * width_ + x];
    if (p != 0) return false;
    p = 1;
    const int tx = x / kTile, ty = y / kTile;
    if (--openInTile_[static_cast<std::size_t>(ty) * tilesX_ + tx] == 0) {
      --openInBlock_[static_cast<std::size_t>(ty / kTile) * blocksX_ + tx / kTile];
    }
    return true;
  }
  bool Open(int x, int y) const { return covered_[static_cast<std::size_t>(y) * width_ + x] == 0; }
  // True only when every pixel of the map within columns [x0, x1] and rows
  // [y0, y1] is covered (also when none lies within); told by whole tiles,
  // so an open pixel in a tile the box touches makes it false.
  bool Covered(double x0, double y0, double x1, double y1) const;

 private:
  static constexpr int kTile = 8;  // pixels of a tile, tiles of a block, per side
  int width_ = 0;
  int height_ = 0;
  int tilesX_ = 0;
  int blocksX_ = 0;
  std::vector<std::uint8_t> covered_;
  std::vector<std::uint8_t> openInTile_;
  std::vector<std::uint8_t> openInBlock_;
};
