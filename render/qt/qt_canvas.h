// The canvas on a QPainter: a QImage, or any other paint device (PDF, SVG).
//
// Calls are batched where the picture cannot tell: consecutive lines of one
// stroke are drawn in one call (joined into polylines where they meet),
// dots of the same colour go with them, and consecutive characters of one
// colour are filled together from cached outlines. Any call of another
// colour or kind draws what is held back first, so the picture is painted
// in the order of the calls.
//
// On a QImage painted without transform or clipping, dots are set as
// single pixels, thin solid lines are rasterised (antialiased or not) and
// characters of up to kMaxMaskPixels are blended from cached coverage
// masks, straight into the image, without QPainter's cost per call: this is
// what keeps a drawing of a hundred thousand elements well under a second.
// The painter's transform and clipping must not change while the canvas is
// in use.
//
// Pictures are decoded once per file for the life of the canvas (one
// render).
//
// A picture may be drawn in bands of rows, each by a canvas of its own on a
// device of the picture's size: the pixels of the band's rows are exactly
// those of the whole picture, the others are left in any state. (QPainter
// draws some shapes on a smaller or clipped device with other pixels, as it
// cuts them to the device or clip first.)
#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>

#include <string>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"
#include "render/qt/cover_map.h"
#include "render/qt/glyph_cache.h"
#include "render/qt/stroke_spans.h"

// The rows [top, top + rows) of its device that a canvas draws right; every
// row when rows is 0.
struct TPictureBand {
  int top = 0;
  int rows = 0;
};

class TQtCanvas : public TCanvas {
 public:
  // painter must be active on its device and outlive the canvas.
  explicit TQtCanvas(QPainter* painter, bool antialias = true, TPictureBand band = {});
  ~TQtCanvas() override;
  TQtCanvas(const TQtCanvas&) = delete;
  TQtCanvas& operator=(const TQtCanvas&) = delete;

  void Clear(std::uint32_t color) override;
  void DrawLine(const TStroke& s, double x1, double y1, double x2, double y2) override;
  void DrawDashes(const TStroke& s, std::span<const TSegment> segments) override;
  void DrawRect(const TStroke& s, double x1, double y1, double x2, double y2, double rx, double ry) override;
  void DrawEllipse(const TStroke& s, double x1, double y1, double x2, double y2) override;
  void DrawArc(const TStroke& s, double cx, double cy, double rx, double ry, double startDeg,
               double sweepDeg) override;
  void DrawPolyline(const TStroke& s, std::span<const TPolyPt> pts) override;
  void DrawPolygon(const TStroke& s, std::span<const TPolyPt> pts) override;
  void FillPolygon(std::uint32_t color, std::span<const TPolyPt> pts) override;
  void FillText(std::uint32_t color, const TFontSpec& font, std::u16string_view text, const TRectD& box,
                const TAffine& m) override;
  bool ImageSize(const std::u16string& path, int& width, int& height) override;
  bool DrawImage(const std::u16string& path, const TRectD& src, const TRectD& dst, const TAffine& m) override;
  void Flush() override;
  // On a raster without antialiasing (the screen's look).
  bool BeginShowPass() override;
  bool Shows() override;
  bool Covered(double x0, double y0, double x1, double y1) const override;
  void EndShowPass() override;

  // Characters larger than this many pixels per em are filled as outlines.
  static constexpr double kMaxMaskPixels = 256;

  // Texts as the device's text, not as filled outlines: a PDF then holds
  // text that can be selected and searched, its fonts embedded.
  void SetTextAsText(bool on) { textAsText_ = on; }

 private:
  enum class Held { None, Lines, Glyphs };

  void FlushLines();
  void FlushGlyphs();
  void HoldLines(const TStroke& s);
  void HoldGlyphs(std::uint32_t color, bool mirrored);
  void UseStroke(const TStroke& s);
  void UseFill(std::uint32_t color);
  void AddRun(std::span<const QPointF> pts);
  void AddGlyph(const TGlyphOutline& glyph, double x, double baseline, double size, double shift, const TAffine& m);
  void AddBar(double x, double y, double width, double height, const TAffine& m);
  void BlendMask(const TGlyphMask& mask, double x, double y, std::uint32_t color);
  // Straight into the raster: makes way for it, then draws.
  bool Direct(const TStroke& s) const;
  void PrepareDirect(std::uint32_t color);
  // capped: round caps reach half a pixel beyond the ends; flat ones end
  // there, and without antialiasing the line covers the pixels whose
  // centres lie from its start up to (not including) its end, as a screen
  // draws dashes.
  void RasterLine(double x1, double y1, double x2, double y2, std::uint32_t color, bool capped);
  void RasterDashes(std::span<const TSegment> dashes, std::uint32_t color, bool capped);
  // Aliased opaque solid strokes of round caps wider than a pixel, straight
  // into the raster too.
  bool DirectWide(const TStroke& s) const;
  template <class Shape>
  void FillSpans(const Shape& shape, std::uint32_t color);
  const QImage& Image(const std::u16string& path);
  // In the show pass: whether the stroke's reach is covered (see Covered),
  // and the pixel (x, row of the raster) covered or looked at.
  bool HiddenStroke(const TStroke& s, double x1, double y1, double x2, double y2) const;
  void CoverPixel(int x, int row) {
    if (cover_.Cover(x, row)) shown_ = true;
  }
  void SeePixel(int x, int row) {
    if (cover_.Open(x, row)) shown_ = true;
  }
  void CoverMask(const TGlyphMask& mask, double x, double y);
  // What the raster cannot tell: it shows.
  bool ShownAnyway();

  QPainter* p_;
  bool antialias_;
  Held held_ = Held::None;

  // The raster of a QImage painted without transform or clipping (32-bit
  // pixels), or nullptr.
  uchar* raster_ = nullptr;
  qsizetype rasterStride_ = 0;
  int rasterWidth_ = 0;
  int rasterHeight_ = 0;
  // The band drawn; the raster holds its rows, from the device's row
  // rasterTop_ on, of pictureHeight_.
  TPictureBand band_;
  int rasterTop_ = 0;
  int pictureHeight_ = 0;

  // Lines held back, all in heldColor_ and lineStroke_: runs of connected
  // points.
  std::uint32_t heldColor_ = 0;
  TStroke lineStroke_;
  std::vector<QPointF> linePts_;
  std::vector<std::size_t> runStarts_;
  std::vector<QLineF> segments_;
  std::vector<QPointF> scratch_;

  // Characters held back, in heldColor_; glyphMirrored_ tells the
  // orientation of their outlines (a mirrored outline runs the other way and
  // would cut holes into others under the winding rule).
  bool glyphMirrored_ = false;
  QPainterPath glyphPath_;
  QPainterPath barPath_;  // underlines and strike-outs

  // Painter state last set, to skip repeated settings.
  bool strokeSet_ = false;
  TStroke painterStroke_;
  bool fillSet_ = false;
  std::uint32_t painterFill_ = 0;

  TGlyphCache& glyphs_;
  TCoverageRaster maskRaster_;
  // The masks of the text being drawn and where they go; made is 1 + the
  // index of the missing mask it was made as, or 0.
  struct TPlacedMask {
    TGlyphMask mask;
    QPointF at;
    std::size_t made = 0;
  };
  std::vector<TPlacedMask> placed_;
  // The masks the text being drawn found missing (the first ones of the
  // vector; the others are room kept from earlier texts).
  struct TMissingMask {
    TGlyphMaskKey key;
    TMaskSource source;
    TMadeMask made;
  };
  std::vector<TMissingMask> missing_;
  std::vector<std::uint8_t> maskBox_;
  TFontFace* face_ = nullptr;
  std::u16string faceFamily_;
  int faceStyle_ = -1;
  unsigned faceGeneration_ = 0;

  std::unordered_map<std::u16string, QImage> images_;

  // The show pass: on while it runs; shown_ once what is being drawn sets a
  // pixel that nothing drawn before covers.
  bool showPass_ = false;
  bool shown_ = false;
  TCoverMap cover_;

  bool textAsText_ = false;
};
