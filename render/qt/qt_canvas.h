// The canvas on a QPainter: a QImage, or any other paint device (PDF, SVG).
//
// Calls are batched where the picture cannot tell: consecutive lines of one
// stroke are drawn in one call (joined into polylines where they meet), and
// consecutive characters of one colour are filled as one path of cached
// outlines. Any other call draws what is held back first, so the order of
// the picture is the order of the calls. Pictures are decoded once per file
// for the life of the canvas (one render).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>

#include <string>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"
#include "render/qt/glyph_cache.h"

class TQtCanvas : public TCanvas {
 public:
  // painter must be active on its device and outlive the canvas.
  explicit TQtCanvas(QPainter* painter, bool antialias = true);
  ~TQtCanvas() override;
  TQtCanvas(const TQtCanvas&) = delete;
  TQtCanvas& operator=(const TQtCanvas&) = delete;

  void Clear(std::uint32_t color) override;
  void DrawLine(const TStroke& s, double x1, double y1, double x2, double y2) override;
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

 private:
  enum class Held { None, Lines, Glyphs };

  void FlushLines();
  void FlushGlyphs();
  void UseStroke(const TStroke& s);
  void UseFill(std::uint32_t color);
  void AddRun(std::span<const QPointF> pts);
  void AddGlyph(const TGlyphOutline& glyph, double x, double baseline, double size, double shift, const TAffine& m);
  void AddBar(double x, double y, double width, double height, const TAffine& m);
  const QImage& Image(const std::u16string& path);

  QPainter* p_;
  bool antialias_;
  Held held_ = Held::None;

  // Lines held back: runs of connected points, all in lineStroke_.
  TStroke lineStroke_;
  std::vector<QPointF> linePts_;
  std::vector<std::size_t> runStarts_;
  std::vector<QLineF> segments_;
  std::vector<QPointF> scratch_;

  // Characters held back: one path in glyphColor_; glyphMirrored_ tells the
  // orientation of its outlines (a mirrored outline runs the other way and
  // would cut holes into others under the winding rule).
  std::uint32_t glyphColor_ = 0;
  bool glyphMirrored_ = false;
  QPainterPath glyphPath_;
  QPainterPath barPath_;  // underlines and strike-outs

  // Painter state last set, to skip repeated settings.
  bool strokeSet_ = false;
  TStroke painterStroke_;
  bool fillSet_ = false;
  std::uint32_t painterFill_ = 0;

  TGlyphCache& glyphs_;
  TFontFace* face_ = nullptr;
  std::u16string faceFamily_;
  int faceStyle_ = -1;
  unsigned faceGeneration_ = 0;

  std::unordered_map<std::u16string, QImage> images_;
};
