#include "viewer/window_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Smaller than this the file grid and the layer strip cannot be used; such a
// size comes from a damaged file rather than from the user.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 200;
// Pixels of the window's top edge that must lie on a screen for the user to
// grab the title bar and drag the window.
constexpr std::int64_t kGrip = 40;

// Lines of the settings file that carry each value.
constexpr int kTopLine = 2;
constexpr int kWidthLine = 3;
constexpr int kHeightLine = 4;
constexpr int kTreeHeightLine = 6;
constexpr int kListWidthLine = 8;

int MendExtent(bool read, int saved, int min, int design, int screen) {
  return std::min(read && saved >= min ? saved : design, screen);
}

// Screen extents are added in 64 bits: saved positions can be anywhere in
// the 32-bit range.
bool Grabbable(const TWindowRect& w, const TWindowRect& s) {
  const std::int64_t screenBottom = std::int64_t{s.top} + s.height;
  if (w.top < s.top || w.top + kGrip > screenBottom) return false;
  const std::int64_t left = std::max(w.left, s.left);
  const std::int64_t right = std::min(std::int64_t{w.left} + w.width, std::int64_t{s.left} + s.width);
  return right - left >= std::min<std::int64_t>(kGrip, w.width);
}

double MendSplit(bool read, double saved, double design, int window) {
  return read && std::isfinite(saved) && saved > 0 && saved < window ? saved : design;
}

}  // namespace

TWindowLayout MendWindowLayout(const TLoadedSettings& loaded, std::span<const TWindowRect> screens,
                               TWindowSize design) {
  std::vector<TWindowRect> usable;
  std::copy_if(screens.begin(), screens.end(), std::back_inserter(usable),
               [](const TWindowRect& s) { return s.width > 0 && s.height > 0; });
  // Without a screen to go by, the design size stands in for one.
  if (usable.empty()) usable.push_back({0, 0, design.width, design.height});

  const TSettings& s = loaded.values;
  const auto sized = [&](const TWindowRect& screen) {
    return TWindowSize{MendExtent(loaded.linesRead >= kWidthLine, s.width, kMinWidth, design.width, screen.width),
                       MendExtent(loaded.linesRead >= kHeightLine, s.height, kMinHeight, design.height, screen.height)};
  };

  TWindowLayout layout;
  bool placed = false;
  if (loaded.linesRead >= kTopLine) {
    for (const TWindowRect& screen : usable) {
      const TWindowSize size = sized(screen);
      const TWindowRect w{s.left, s.top, size.width, size.height};
      if (Grabbable(w, screen)) {
        layout.window = w;
        placed = true;
        break;
      }
    }
  }
  if (!placed) {
    const TWindowRect& primary = usable.front();
    const TWindowSize size = sized(primary);
    layout.window = {primary.left + (primary.width - size.width) / 2, primary.top + (primary.height - size.height) / 2,
                     size.width, size.height};
  }
  layout.treeHeight =
      MendSplit(loaded.linesRead >= kTreeHeightLine, s.treeHeight, kDesignTreeHeight, layout.window.height);
  layout.listWidth = MendSplit(loaded.linesRead >= kListWidthLine, s.listWidth, kDesignListWidth, layout.window.width);
  return layout;
}
