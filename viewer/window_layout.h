// The window's geometry and splitter sizes from the settings file, mended so
// that the window always opens at a usable size on a screen the user sees.
#pragma once

#include <span>

#include "viewer/settings.h"

// A rectangle in desktop pixels: a screen's available area, or the window
// (frame's top-left corner, client area's size).
struct TWindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct TWindowSize {
  int width = 0;
  int height = 0;
};

// The window's client area and splitter sizes as designed.
constexpr TWindowSize kDesignSize{638, 398};
constexpr double kDesignTreeHeight = 168;  // TreeView1
constexpr double kDesignListWidth = 200;   // ListBox1

struct TWindowLayout {
  TWindowRect window;
  double treeHeight = kDesignTreeHeight;
  double listWidth = kDesignListWidth;
};

// screens: the available areas, the primary screen first; design: the size
// the window has without settings. A saved size and
// position are kept when they are sound: the size at least 320 x 200 and
// within the screen, the top edge on a screen with enough of the window
// beside it to grab. A size that is missing, zero, negative or tiny becomes
// the design size; one larger than the screen is cut to it. A window off
// every screen (or never placed) is centred on the primary screen. A tree
// height or list width that is missing, not positive, not finite or not
// smaller than the window becomes the design value.
TWindowLayout MendWindowLayout(const TLoadedSettings& loaded, std::span<const TWindowRect> screens, TWindowSize design);
