// Outlines of characters per font family and style, taken once from Qt's
// text layout (which applies font substitution and fallback) and kept for
// the life of the process: drawing a character then costs a look-up and a
// copy of its outline, not a text layout.
#pragma once

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRawFont>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "render/qt/coverage_raster.h"

// Shift of the second copy of an outline that thickens a family without a
// bold face, in em.
constexpr double kSyntheticBoldShift = 0.04;

// How an outline continues: a move starts a subpath at one point, a line
// runs to one point, a cubic curve takes two control points and its end.
enum class TOutlineOp : std::uint8_t { Move, Line, Cubic };

// An outline in em units: x to the right, y downwards, the origin on the
// base line at the left of the character.
struct TGlyphOutline {
  QPainterPath path;
  double advance = 0;
  // The same outline as plain arrays, which masks read without a call per
  // element.
  std::vector<TOutlineOp> ops;
  std::vector<QPointF> points;
  // The direction the outline runs in (the sign of its area): underlines
  // and strike-outs run the same way, so that where they cross the ink they
  // add to it instead of cutting it out under the winding rule.
  bool clockwise = false;
};

// A character as coverage (0..255 per pixel) for drawing straight into a
// raster: origin is the pixel of the outline's origin in its box of width
// by height pixels. Only the inked pixels are kept, as runs along the rows
// in row order: a run of full cover takes the colour, any other is blended
// by its cover bytes, which follow one another in cover, run after run.
// Most of a character's box is empty, and most of its strokes full.
struct TGlyphMask {
  struct TRun {
    std::uint16_t y = 0, x = 0, length = 0;
    bool full = false;
  };
  int width = 0;
  int height = 0;
  QPoint origin;
  double advance = 0;  // of the character, in em
  // Kept by the cache; none when the character has no ink.
  const TRun* runs = nullptr;
  int runCount = 0;
  const std::uint8_t* cover = nullptr;
};

// What a mask is made from, copied out of the cache so that it can be
// made without holding the cache's mutex.
struct TMaskSource {
  std::vector<TOutlineOp> ops;
  std::vector<QPointF> points;
  double advance = 0;
  bool clockwise = false;
  bool syntheticBold = false;
  double lineWidth = 0, underlinePos = 0, strikeOutPos = 0;
};

// A mask made outside the cache, with runs and cover of its own.
struct TMadeMask {
  TGlyphMask mask;  // without runs and cover: Mask() points them here
  std::vector<TGlyphMask::TRun> runs;
  std::vector<std::uint8_t> cover;
  TGlyphMask Mask() const {
    TGlyphMask m = mask;
    m.runs = runs.data();
    m.runCount = static_cast<int>(runs.size());
    m.cover = cover.data();
    return m;
  }
};

// A character under one linear map from em units to pixels (entries in
// quarter pixels per em) with its underline and strike-out bits.
struct TGlyphMaskKey {
  char32_t ch = 0;
  int style = 0;
  int l11 = 0, l12 = 0, l21 = 0, l22 = 0;
  friend bool operator==(const TGlyphMaskKey&, const TGlyphMaskKey&) = default;
};

inline std::size_t qHash(const TGlyphMaskKey& k, std::size_t seed = 0) {
  return qHashMulti(seed, static_cast<std::uint32_t>(k.ch), k.style, k.l11, k.l12, k.l21, k.l22);
}

// A mutex held for a few look-ups at a time by the threads of a render's
// bands: a thread that finds it taken tries again for a moment before it
// sleeps, which costs two switches of thread.
class TBriefMutex {
 public:
  void lock() {
    for (int i = 0; i < kTries; ++i) {
      if (mutex_.try_lock()) return;
      std::this_thread::yield();
    }
    mutex_.lock();
  }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  static constexpr int kTries = 64;
  std::mutex mutex_;
};

// Metrics of a font in em units.
struct TFontFace {
  QFont font;
  // The font Qt chose first for the face: most characters are taken from
  // it directly, without the cost of a text layout.
  QRawFont raw;
  double ascent = 0;
  double underlinePos = 0;  // below the base line
  double strikeOutPos = 0;  // above the base line
  double lineWidth = 0;
  bool syntheticBold = false;  // the family has no bold face: thicken
  std::unordered_map<char32_t, TGlyphOutline> glyphs;
  QHash<TGlyphMaskKey, TGlyphMask> masks;
};

// One thread for Qt's font work (faces, metrics, outlines, text layouts),
// which lives as long as the cache: Qt keeps FreeType's faces per thread
// and frees them when the thread ends, so a face made on a thread that
// draws one band of one picture would be gone while others draw with it.
class TFontThread {
 public:
  TFontThread() = default;
  TFontThread(const TFontThread&) = delete;
  TFontThread& operator=(const TFontThread&) = delete;
  ~TFontThread();
  // Runs task on the font thread and returns once it is done.
  void Run(const std::function<void()>& task);

 private:
  void Loop();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void()>* task_ = nullptr;
  bool quit_ = false;
  std::thread thread_;
};

class TGlyphCache {
 public:
  TGlyphCache() = default;
  TGlyphCache(const TGlyphCache&) = delete;
  TGlyphCache& operator=(const TGlyphCache&) = delete;
  // Qt's font objects are let go of on the font thread too.
  ~TGlyphCache();
  // The face for a family and style bits (1 bold, 2 italic; others ignored).
  TFontFace& Face(std::u16string_view family, int style);
  // The outline of the character (one code point) in that face.
  const TGlyphOutline& Glyph(TFontFace& face, char32_t ch);
  // The outlines of the text's characters, those missing taken from the
  // fonts at once: each trip to the font thread costs two thread switches.
  void LoadGlyphs(TFontFace& face, std::u32string_view text);
  // The character rendered for the key's map, if it has been.
  const TGlyphMask* FindMask(const TFontFace& face, const TGlyphMaskKey& key) const;
  // What the character's mask is made from.
  TMaskSource MaskSource(TFontFace& face, char32_t ch);
  // Renders the character for the key's map (without runs when it has no
  // ink), in box as scratch space; needs no lock.
  static void MakeMask(const TMaskSource& source, const TGlyphMaskKey& key, TCoverageRaster& raster,
                       std::vector<std::uint8_t>& box, TMadeMask& made);
  // Keeps a copy of the made mask for the key, unless there is one.
  void StoreMask(TFontFace& face, const TGlyphMaskKey& key, const TMadeMask& made);
  // Drops the masks when they have grown beyond their budget, then holds
  // the store of the masks there are and of those Mask makes until the
  // next call: what their runs point to lives as long as the hold, so they
  // can be blended after the mutex is let go.
  std::shared_ptr<const void> HoldMasks();
  // Guards Face and Glyph and every face they return.
  TBriefMutex& Mutex() { return mutex_; }
  // Changes whenever the cache starts again: faces taken before are gone.
  unsigned Generation() const { return generation_; }

 private:
  // Keeps the character's outline, unpacked.
  const TGlyphOutline& Keep(TFontFace& face, char32_t ch, TGlyphOutline glyph);
  // Room for n bytes, aligned for the runs of a mask.
  std::uint8_t* MaskSpace(std::size_t n);
  void DropMasks();

  // Destroyed last: the faces are let go of on it first.
  TFontThread fontThread_;
  TBriefMutex mutex_;
  std::unordered_map<std::u16string, std::unique_ptr<TFontFace>> faces_;
  std::size_t glyphCount_ = 0;
  // The runs and cover of all masks, packed in large blocks: tens of
  // thousands of small masks cost no allocation each, and a text's masks
  // lie close together.
  struct TMaskStore {
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
    std::size_t blockUsed = 0;
    std::size_t bytes = 0;
  };
  std::shared_ptr<TMaskStore> store_ = std::make_shared<TMaskStore>();
  unsigned generation_ = 0;
};

// The cache shared by every Qt canvas of the process.
TGlyphCache& SharedGlyphCache();
