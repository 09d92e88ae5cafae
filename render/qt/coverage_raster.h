// Antialiased coverage of closed outlines made of straight edges, for the
// small masks characters are blended from. Each edge adds the signed area it
// sweeps to the cells it crosses, and a running sum along each row turns that
// into the winding-weighted area of every pixel: the exact area covered,
// clipped to one, as QPainter's own antialiased fill computes it, at a
// fraction of its cost per call (no paint engine, no threads, no allocation
// once the buffer has grown).
#pragma once

#include <cstdint>
#include <vector>

class TCoverageRaster {
 public:
  // Starts a clear mask of width x height pixels.
  void Begin(int width, int height);
  // Adds the edge from (x0, y0) to (x1, y1) in pixels of the mask (pixel
  // (i, j) covers [i, i + 1) x [j, j + 1)). Outlines must be closed; parts
  // beyond the mask are pressed onto its border.
  void AddEdge(double x0, double y0, double x1, double y1);
  // Coverage 0..255 per pixel, row by row, width * height bytes.
  void Finish(std::uint8_t* cover);

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;  // width + 2: an edge on the right border reaches a cell beyond it
  std::vector<float> area_;
};
