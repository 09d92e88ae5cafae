/*
 * Tests MendWindowLayout, which takes the saved settings with the count of lines read, the
 * screens' rectangles and kDesignSize, and returns the window's rectangle and the splitter sizes.
 * Each table row is checked under SCOPED_TRACE with its name. Sound saved values come back
 * unchanged. Missing, too small or negative sizes become the 638 x 398 design size, and oversized
 * windows are cut to their screen. A window that cannot be reached on any screen is centred on the
 * first one: 800 x 600 gives ((1920 - 800) / 2, (1040 - 600) / 2) = (560, 220).
 */
#include "viewer/window_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The primary screen with a task bar, and a second one to its right.
const std::vector<TWindowRect> kTwoScreens{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
// The same first screen with no second one, so the cases near x = 1920 have nothing to their
// right.
const std::vector<TWindowRect> kPrimaryOnly{{0, 0, 1920, 1040}};

// linesRead 8 marks every value as read; the cases pass 0, 1, 2, 5 and 7 to mark the later values
// as never read.
TLoadedSettings Saved(int left, int top, int width, int height, int linesRead = 8) {
  TLoadedSettings s;
  s.values = {left, top, width, height, -1, 168, u"", 200};
  s.linesRead = linesRead;
  return s;
}

// The design size centred on the primary screen.
constexpr TWindowRect kCentredDesign{641, 321, 638, 398};

// With fewer than two lines read, a saved left alone is no position, so the design size is
// centred: ((1920 - 638) / 2, (1040 - 398) / 2) = (641, 321).
TEST(MendWindowLayout, WindowGeometry) {
  const struct Case {
    const char* name;
    TLoadedSettings saved;
    std::vector<TWindowRect> screens;
    TWindowRect expected;
  } cases[] = {
      {"sound", Saved(100, 50, 800, 600), kTwoScreens, {100, 50, 800, 600}},
      {"sound, on the second screen", Saved(2500, 300, 640, 480), kTwoScreens, {2500, 300, 640, 480}},
      {"partly beyond the right edge but grabbable", Saved(1700, 10, 800, 600), kPrimaryOnly, {1700, 10, 800, 600}},
      {"no file", Saved(0, 0, 0, 0, 0), kTwoScreens, kCentredDesign},
      {"position only", Saved(30, 40, 0, 0, 2), kTwoScreens, {30, 40, 638, 398}},
      {"only left: never placed", Saved(30, 40, 0, 0, 1), kTwoScreens, kCentredDesign},
      {"zero size", Saved(100, 50, 0, 0), kTwoScreens, {100, 50, 638, 398}},
      {"negative size", Saved(100, 50, -800, -600), kTwoScreens, {100, 50, 638, 398}},
      {"tiny size", Saved(100, 50, 12, 8), kTwoScreens, {100, 50, 638, 398}},
      {"huge size is cut to its screen", Saved(10, 20, 100000, 90000), kTwoScreens, {10, 20, 1920, 1040}},
      {"huge size on the second screen", Saved(1920, 0, 5000, 5000), kTwoScreens, {1920, 0, 1280, 1024}},
      {"off every screen", Saved(5000, 5000, 800, 600), kTwoScreens, {560, 220, 800, 600}},
      {"below the second screen's bottom", Saved(2000, 1030, 800, 600), kTwoScreens, {560, 220, 800, 600}},
      {"title bar above the screen", Saved(100, -300, 800, 600), kTwoScreens, {560, 220, 800, 600}},
      {"only a sliver beside the screen", Saved(1900, 100, 800, 600), kPrimaryOnly, {560, 220, 800, 600}},
      {"only a sliver left of the screen", Saved(-790, 100, 800, 600), kPrimaryOnly, {560, 220, 800, 600}},
      {"32-bit extremes", Saved(INT_MAX, INT_MIN, INT_MAX, INT_MAX), kTwoScreens, {0, 0, 1920, 1040}},
      {"32-bit extremes, other signs", Saved(INT_MIN, INT_MAX, INT_MIN, INT_MIN), kTwoScreens, kCentredDesign},
      {"screen smaller than the design", Saved(0, 0, 0, 0, 0), {{0, 0, 600, 300}}, {0, 0, 600, 300}},
      {"screens without area are ignored",
       Saved(100, 50, 800, 600),
       {{0, 0, 0, 0}, {0, 0, 1024, 768}},
       {100, 50, 800, 600}},
      {"no screen at all: the design size", Saved(100, 50, 800, 600), {}, {100, 50, 638, 398}},
  };
  // Each field is compared on its own, so a failure names the exact coordinate that differs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the window part of the layout is checked here; the splitter values are checked in the
    // next test.
    const TWindowRect w = MendWindowLayout(c.saved, c.screens, kDesignSize).window;
    EXPECT_EQ(w.left, c.expected.left);
    EXPECT_EQ(w.top, c.expected.top);
    EXPECT_EQ(w.width, c.expected.width);
    EXPECT_EQ(w.height, c.expected.height);
  }
}

// The saved window is 800 x 600, and these cases show where each splitter value stops being
// accepted. A tree height of 600 or a list width of 800 is rejected, while 599 and 799 are kept.
// Zero, negative, NaN and infinite values fall back to the design values.
TEST(MendWindowLayout, SplitterSizes) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct Case {
    const char* name;
    double tree;
    double list;
    int linesRead;
    double expectedTree;
    double expectedList;
  } cases[] = {
      {"sound", 250.5, 320, 8, 250.5, 320},
      {"zero", 0, 0, 8, kDesignTreeHeight, kDesignListWidth},
      {"negative", -20, -1, 8, kDesignTreeHeight, kDesignListWidth},
      {"not a number", kNaN, kNaN, 8, kDesignTreeHeight, kDesignListWidth},
      {"infinite", kInf, kInf, 8, kDesignTreeHeight, kDesignListWidth},
      {"beyond the window", 600, 800, 8, kDesignTreeHeight, kDesignListWidth},
      {"just inside the window", 599, 799, 8, 599, 799},
      {"list width not read", 250, 320, 7, 250, kDesignListWidth},
      {"neither read", 250, 320, 5, kDesignTreeHeight, kDesignListWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seven lines read leave the list width unread, and five leave both values unread, so each
    // falls back independently.
    TLoadedSettings saved = Saved(100, 50, 800, 600, c.linesRead);
    saved.values.treeHeight = c.tree;
    saved.values.listWidth = c.list;
    const TWindowLayout layout = MendWindowLayout(saved, kTwoScreens, kDesignSize);
    // Exact equality on doubles: an accepted value such as 250.5 must pass through without
    // rounding.
    EXPECT_EQ(layout.treeHeight, c.expectedTree);
    EXPECT_EQ(layout.listWidth, c.expectedList);
  }
}

}  // namespace
