// Outlines of characters per font family and style, taken once from Qt's
// text layout (which applies font substitution and fallback) and kept for
// the life of the process: drawing a character then costs a look-up and a
// copy of its outline, not a text layout.
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// An outline in em units: x to the right, y downwards, the origin on the
// base line at the left of the character.
struct TGlyphOutline {
  QPainterPath path;
  double advance = 0;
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
};

class TGlyphCache {
 public:
  // The face for a family and style bits (1 bold, 2 italic; others ignored).
  TFontFace& Face(std::u16string_view family, int style);
  // The outline of the character (one code point) in that face.
  const TGlyphOutline& Glyph(TFontFace& face, char32_t ch);
  // Guards Face and Glyph and every face they return.
  std::mutex& Mutex() { return mutex_; }
  // Changes whenever the cache starts again: faces taken before are gone.
  unsigned Generation() const { return generation_; }

 private:
  std::mutex mutex_;
  std::unordered_map<std::u16string, std::unique_ptr<TFontFace>> faces_;
  std::size_t glyphCount_ = 0;
  unsigned generation_ = 0;
};

// The cache shared by every Qt canvas of the process.
TGlyphCache& SharedGlyphCache();
