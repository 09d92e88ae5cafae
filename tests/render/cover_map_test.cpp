// The map of covered pixels: a box is covered only when every pixel of the
// map within it is (told by whole tiles), at the edges of tiles, blocks and
// the map.
#include "render/qt/cover_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CoverMap, TellsABoxCoveredOnlyWhenEveryPixelWithinIs) {
  // 100 x 90 pixels: tiles and blocks cut at the right and bottom edges.
  TCoverMap map;
  map.Begin(100, 90);
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (!(x == 70 && y == 5)) {
        EXPECT_TRUE(map.Cover(x, y));
      }
    }
  }
  EXPECT_FALSE(map.Cover(3, 3));  // twice
  EXPECT_TRUE(map.Open(70, 5));
  const struct {
    double x0, y0, x1, y1;
    bool covered;
  } cases[] = {
      {0, 0, 99, 89, false},          // the whole map, one pixel open
      {70, 5, 70, 5, false},          // that pixel
      {69.5, 4.2, 70.9, 5.1, false},  // a box around it, not on pixel bounds
      {71, 0, 71, 7, false},          // beside it in its tile (64..71, 0..7)
      {72, 0, 99, 89, true},          // right of its tile
      {0, 8, 99, 89, true},           // below it
      {0, 0, 63, 89, true},           // left of it
      {-50, -50, 63, 200, true},      // reaching beyond the map
      {150, 0, 300, 10, true},        // beside the map: nothing within
      {0, -30, 99, -1, true},         // above it
      {NAN, 8, 10, 20, true},         // no left edge: from the map's
      {0, 0, INFINITY, 10, false},    // no right edge: to the map's, past the open one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << ", " << c.y0 << " - " << c.x1 << ", " << c.y1);
    EXPECT_EQ(map.Covered(c.x0, c.y0, c.x1, c.y1), c.covered);
  }
  EXPECT_TRUE(map.Cover(70, 5));
  EXPECT_TRUE(map.Covered(0, 0, 99, 89));
}

}  // namespace
