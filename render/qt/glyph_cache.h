// Outlines of characters per font family and style, taken once from Qt's
// text layout (which applies font substitution and fallback) and kept for
// the life of the process: drawing a character then costs a look-up and a
// copy of its outline, not a text layout.
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/qt/coverage_raster.h"

// Shift of the second copy of an outline that thickens a family without a
// bold face, in em.
constexpr double kSyntheticBoldShift = 0.04;

// An outline in em units: x to the right, y downwards, the origin on the
// base line at the left of the character.
struct TGlyphOutline {
  QPainterPath path;
  double advance = 0;
  // The outline with its curves flattened, for coverage masks: made once
  // rather than for every size and angle the character is drawn at. Closed
  // polygons one after another, each ending on its first point; flatEnds
  // holds one past the last point of each.
  bool flattened = false;
  std::vector<QPointF> flat;
  std::vector<std::size_t> flatEnds;
  // The direction the outlines run in (the sign of their area): underlines
  // and strike-outs run the same way, so that where they cross the ink they
  // add to it instead of cutting it out under the winding rule.
  bool clockwise = false;
};

// A character as coverage (0..255 per pixel, rows of width) for drawing
// straight into a raster: origin is the pixel of the outline's origin.
struct TGlyphMask {
  int width = 0;
  int height = 0;
  QPoint origin;
  double advance = 0;  // of the character, in em
  std::vector<std::uint8_t> cover;
};

// Working space for making masks, kept from one mask to the next so that
// making one allocates nothing but the mask. One per canvas (masks are made
// under the cache's lock, but the space is not shared).
struct TMaskScratch {
  TCoverageRaster raster;
  std::vector<QPointF> points;  // the outlines in pixels, as TGlyphOutline::flat
  std::vector<std::size_t> ends;
};

// A character under one linear map from em units to pixels (entries in
// quarter pixels per em) with its underline and strike-out bits.
struct TGlyphMaskKey {
  char32_t ch = 0;
  int style = 0;
  int l11 = 0, l12 = 0, l21 = 0, l22 = 0;
  friend bool operator==(const TGlyphMaskKey&, const TGlyphMaskKey&) = default;
};

struct TGlyphMaskKeyHash {
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
  std::size_t operator()(const TGlyphMaskKey& k) const {
    const auto u = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)); };
    const std::uint64_t a = (static_cast<std::uint64_t>(k.ch) << 32) | u(k.style);
    const std::uint64_t b = (u(k.l11) << 32) | u(k.l12);
    const std::uint64_t c = (u(k.l21) << 32) | u(k.l22);
    return Mix(a ^ Mix(b ^ Mix(c)));
  }
};

// Metrics of a font in em units.
struct TFontFace {
  QFont font;
  double ascent = 0;
  double underlinePos = 0;  // below the base line
  double strikeOutPos = 0;  // above the base line
  double lineWidth = 0;
  bool syntheticBold = false;  // the family has no bold face: thicken
  std::unordered_map<char32_t, TGlyphOutline> glyphs;
  std::unordered_map<TGlyphMaskKey, TGlyphMask, TGlyphMaskKeyHash> masks;
};

class TGlyphCache {
 public:
  // The face for a family and style bits (1 bold, 2 italic; others ignored).
  TFontFace& Face(std::u16string_view family, int style);
  // The outline of the character (one code point) in that face.
  const TGlyphOutline& Glyph(TFontFace& face, char32_t ch);
  // The character rendered for the key's map; empty when it has no ink.
  const TGlyphMask& Mask(TFontFace& face, const TGlyphMaskKey& key, TMaskScratch& scratch);
  // Guards Face and Glyph and every face they return.
  std::mutex& Mutex() { return mutex_; }
  // Changes whenever the cache starts again: faces taken before are gone.
  unsigned Generation() const { return generation_; }

 private:
  TGlyphOutline& Entry(TFontFace& face, char32_t ch);

  std::mutex mutex_;
  std::unordered_map<std::u16string, std::unique_ptr<TFontFace>> faces_;
  std::size_t glyphCount_ = 0;
  std::size_t maskPixels_ = 0;
  unsigned generation_ = 0;
};

// The cache shared by every Qt canvas of the process.
TGlyphCache& SharedGlyphCache();
